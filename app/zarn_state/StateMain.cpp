#include "app/zarn_state/StateMain.h"

#include <iostream>
#include <new>
#include <string>

#include "app/zarn_state/StateCommand.h"
#include "app/zarn_state/StateJson.h"
#include "framework/ControlCharacters.h"
#include "framework/FileReplacement.h"
#include "platform/linux/file/BoundedRead.h"

using namespace zarn;

namespace {

// Every message names what the user gave (a file, a layout item): a control character in it
// would act on the terminal, so it is shown escaped.
void Say(const std::string& line) { std::cerr << EscapeControlCharacters("zarn-state: " + line) << "\n"; }

int Fail(const std::string& what, const std::string& why) {
  Say(what + ": " + why);
  return 1;
}

int Dump(const StateCommand& command) {
  // The layout fixes the file's size: one byte more already tells that it does not fit.
  const std::size_t size = LayoutSize(command.layout);
  const FileRead file = ReadRegularFile(command.file, size);
  if (file.outcome == FileRead::Outcome::TooLarge)
    return Fail("dump: " + command.file + " does not match the layout",
                "the file is longer than the layout's " + std::to_string(size) + " bytes");
  if (file.outcome != FileRead::Outcome::Read) return Fail("dump: " + command.file, file.why);
  try {
    const StateDump dump = DumpState({file.bytes.begin(), file.bytes.end()}, command.layout);
    for (const auto& note : dump.notes) Say("note: " + command.file + ": " + note);
    std::cout << dump.json << std::flush;
    return std::cout ? 0 : Fail("dump", "cannot write to standard output");
  } catch (const StateError& e) {
    return Fail("dump: " + command.file + " does not match the layout", e.what());
  }
}

int Make(const StateCommand& command) {
  const FileRead input = ReadStandardInput(kLargestStateJson);
  if (input.outcome == FileRead::Outcome::TooLarge)
    return Fail("make", "standard input holds more than " + std::to_string(kLargestStateJson) + " bytes of JSON");
  if (input.outcome != FileRead::Outcome::Read) return Fail("make", "cannot read standard input: " + input.why);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = MakeState(input.bytes, command.layout);
  } catch (const StateError& e) {
    return Fail("make", e.what());
  }
  // The same careful replacement as the tone files: a failed save never destroys the old one.
  std::string why;
  if (!WriteFileReplacing(command.file, bytes.data(), bytes.size(), &why)) return Fail("make: " + command.file, why);
  return 0;
}

int Run(const StateCommand& command) {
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

}  // namespace

int RunStateMain(int argc, char** argv) {
  int status = 1;
  try {
    status = Run(ParseStateOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const StateUsageError& e) {
    Say(e.what());
    std::cerr << "Try \"zarn-state --help\".\n";
    status = 2;
  } catch (const std::bad_alloc&) {
    // The limits keep this far off; a machine short of memory still gets a word, not an abort.
    status = Fail(argc > 1 ? argv[1] : "zarn-state", "out of memory");
  }
  return status;
}
