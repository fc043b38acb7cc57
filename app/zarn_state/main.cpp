// zarn-state: shows saved simulation states as JSON and makes them from JSON.
#include <iostream>
#include <iterator>
#include <string>

#include "app/zarn_state/StateCommand.h"
#include "app/zarn_state/StateJson.h"
#include "platform/file/FileStream.h"
#include "tonegen/FileExport.h"

namespace {

int Fail(const std::string& what, const std::string& why) {
  std::cerr << "zarn-state: " << what << ": " << why << "\n";
  return 1;
}

int Dump(const StateCommand& command) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadWholeFile(command.file);
  } catch (const EStreamError& e) {
    return Fail("dump", e.what());
  }
  try {
    const StateDump dump = DumpState(bytes, command.layout);
    for (const auto& note : dump.notes) std::cerr << "zarn-state: note: " << command.file << ": " << note << "\n";
    std::cout << dump.json << std::flush;
    return std::cout ? 0 : Fail("dump", "cannot write to standard output");
  } catch (const StateError& e) {
    return Fail("dump: " + command.file + " does not match the layout", e.what());
  }
}

int Make(const StateCommand& command) {
  const std::string json{std::istreambuf_iterator<char>(std::cin), {}};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = MakeState(json, command.layout);
  } catch (const StateError& e) {
    return Fail("make", e.what());
  }
  // The same careful replacement as the tone files: a failed save never destroys the old one.
  std::string why;
  if (!WriteFileReplacing(command.file, bytes.data(), bytes.size(), &why)) return Fail("make: " + command.file, why);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  StateCommand command;
  try {
    command = ParseStateOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const StateUsageError& e) {
    std::cerr << "zarn-state: " << e.what() << "\nTry \"zarn-state --help\".\n";
    return 2;
  }
  switch (command.action) {
    case StateCommand::Action::Help:
      std::cout << StateHelpText();
      return 0;
    case StateCommand::Action::Dump:
      return Dump(command);
    case StateCommand::Action::Make:
      return Make(command);
  }
  return 1;
}
