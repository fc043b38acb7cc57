// zarn-forms: shows one of the framework's dialogs for a developer to try.
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QStringDecoder>

#include "app/zarn_forms/FormsOptions.h"
#include "platform/file/BoundedRead.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtBerthInput.h"
#include "platform/qt/QtQueryDialog.h"
#include "platform/qt/QtZarnListForm.h"
#include "platform/qt/Win1252.h"

namespace {

// Command-line texts come in the locale's encoding; the forms take the program's 8-bit texts.
std::string Local(const std::string& text) { return ToWindows1252(QString::fromLocal8Bit(text)); }

// UTF-8 when the file is valid UTF-8, Windows-1252 otherwise.
QString Decode(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return utf8.hasError() ? FromWindows1252(bytes) : text;
}

// A listing is a page of text to read, not a data file: more than this is refused before it is
// read, rather than freezing the form.
constexpr std::size_t LargestListing = std::size_t{1} << 20;

std::optional<std::string> ReadListing(const std::string& path, std::string& error) {
  FileRead file = ReadRegularFile(path, LargestListing);
  if (file.outcome == FileRead::Outcome::Read) return std::move(file.bytes);
  error = file.why;
  if (file.outcome == FileRead::Outcome::TooLarge) error += " (1 MiB), the most a listing may be";
  return std::nullopt;
}

// Qt ends the process without a word of ours when it finds no display.
bool DisplayAvailable() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (platform && *platform) return true;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

int ShowBerth(const FormsCommand& command, std::string& text) {
  QtBerthInput dialog;
  std::vector<std::string> berths;
  for (const std::string& berth : command.berths) berths.push_back(Local(berth));
  dialog.SetItems(berths);
  if (command.preset) dialog.SetText(Local(*command.preset));
  const int result = dialog.ShowModal();
  text = dialog.Text();
  return result;
}

int ShowQuery(const FormsCommand& command) {
  QtQueryDialog dialog;
  dialog.SetPrompt(Local(command.prompt));
  dialog.SetLeftCaption(Local(command.left));
  dialog.SetRightCaption(Local(command.right));
  return dialog.ShowModal();
}

int ShowList(const FormsCommand& command, const std::optional<std::string>& listing) {
  QtZarnListForm form;
  if (listing) form.SetListingText(Decode(*listing));
  if (command.heading) form.SetHeading(Local(*command.heading));
  return form.ShowModal();
}

}  // namespace

int main(int argc, char** argv) {
  FormsCommand command;
  try {
    command = ParseFormsOptions(std::vector<std::string>(argv + 1, argv + argc));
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
    listing = ReadListing(*command.file, error);
    if (!listing) {
      std::cerr << "zarn-forms: cannot read " << *command.file << ": " << error << "\n";
      return 1;
    }
  }

  if (!DisplayAvailable()) {
    std::cerr << "zarn-forms: cannot show the form: no display (DISPLAY is not set)\n";
    return 1;
  }
  PrepareQtPlatform();
  int qtArgc = 1;  // the command line is ours, not Qt's
  QApplication application(qtArgc, argv);
  std::string text;
  int result = 0;
  switch (command.kind) {
    case FormKind::Berth: result = ShowBerth(command, text); break;
    case FormKind::Query: result = ShowQuery(command); break;
    case FormKind::List: result = ShowList(command, listing); break;
  }
  std::cout << FormsResultLine(command.kind, result, FromWindows1252(text).toStdString()) << std::endl;
  return 0;
}
