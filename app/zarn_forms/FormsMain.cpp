/*
 * Carries the command from its arguments to an exit status. The options are parsed first, then the
 * listing is read, and only then is the caller's show function called, so bad input ends before a
 * form is made. A bad command line gives 2; a failed read or a form that cannot be shown gives 1.
 */
#include "app/zarn_forms/FormsMain.h"

#include <iostream>

#include "framework/Windows1252.h"
#include "platform/linux/file/BoundedRead.h"

using namespace zarn;

namespace {

// A listing is a page of text to read, not a data file: more than this is refused before it is
// read, rather than freezing the form.
constexpr std::size_t LargestListing = std::size_t{1} << 20;

std::optional<std::string> ReadListing(const std::string& path, std::string& error) {
  FileRead file = ReadRegularFile(path, LargestListing);
  // A member is not moved on return by itself: without std::move the bytes would be copied.
  if (file.outcome == FileRead::Outcome::Read) return std::move(file.bytes);
  error = file.why;
  // The size is spelled out here, so it must change together with LargestListing (1 << 20 =
  // 1048576 bytes).
  if (file.outcome == FileRead::Outcome::TooLarge) error += " (1 MiB), the most a listing may be";
  return std::nullopt;
}

}  // namespace

int RunFormsMain(const std::vector<std::string>& args, const ShowForm& show, const SystemFileName& fileName) {
  FormsCommand command;
  try {
    command = ParseFormsOptions(args);
  } catch (const FormsOptionError& e) {
    std::cerr << "zarn-forms: " << e.what() << "\nTry \"zarn-forms --help\".\n";
    return 2;
  }
  if (command.help) {
    std::cout << FormsHelpText();
    return 0;
  }
  std::optional<std::string> listing;
  if (command.file) {
    std::string error;
    listing = ReadListing(fileName ? fileName(*command.file) : *command.file, error);
    if (!listing) {
      std::cerr << "zarn-forms: cannot read " << *command.file << ": " << error << "\n";
      return 1;
    }
  }
  FormClosed closed;
  try {
    closed = show(command, listing);
  } catch (const FormsShowError& e) {
    std::cerr << "zarn-forms: cannot show the form: " << e.what() << "\n";
    return 1;
  }
  std::cout << FormsResultLine(command.kind, closed.modalResult, Windows1252ToUtf8(closed.text)) << std::endl;
  return 0;
}

// The bytes C3 A9 become the single byte E9; a lone E9 is not UTF-8 and stays as it is.
std::string ListingText(const std::string& bytes) { return IsUtf8(bytes) ? Windows1252FromUtf8(bytes) : bytes; }
