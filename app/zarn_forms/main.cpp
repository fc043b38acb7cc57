// zarn-forms: shows one of the framework's dialogs for a developer to try.
#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QStringDecoder>

#include "app/zarn_forms/FormsOptions.h"
#include "platform/file/BoundedRead.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtBerthInput.h"
#include "platform/qt/QtQueryDialog.h"
#include "platform/qt/QtZarnListForm.h"
#include "platform/qt/Win1252.h"

namespace {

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

int ShowBerth(const FormsCommand& command, std::string& text) {
  QtBerthInput dialog;
  dialog.SetItems(command.berths);
  if (command.preset) dialog.SetText(*command.preset);
  const int result = dialog.ShowModal();
  text = dialog.Text();
  return result;
}

int ShowQuery(const FormsCommand& command) {
  QtQueryDialog dialog;
  dialog.SetPrompt(command.prompt);
  dialog.SetLeftCaption(command.left);
  dialog.SetRightCaption(command.right);
  return dialog.ShowModal();
}

int ShowList(const FormsCommand& command, const std::optional<std::string>& listing) {
  QtZarnListForm form;
  if (listing) form.SetListingText(Decode(*listing));
  if (command.heading) form.SetHeading(*command.heading);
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

  PrepareQtPlatform();
  int qtArgc = 1;  // the command line is ours, not Qt's
  if (const std::string problem = DisplayProblem(qtArgc, argv); !problem.empty()) {
    std::cerr << "zarn-forms: cannot show the form: " << problem << "\n";
    return 1;
  }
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
