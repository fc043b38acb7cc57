// zarn-forms: shows one of the framework's dialogs for a developer to try.
#include <QApplication>
#include <QStringDecoder>

#include "app/zarn_forms/FormsMain.h"
#include "platform/linux/ui/DisplayCheck.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtBerthInput.h"
#include "platform/linux/ui/QtQueryDialog.h"
#include "platform/linux/ui/QtZarnListForm.h"
#include "platform/linux/ui/Win1252.h"

using namespace zarn;

namespace {

// UTF-8 when the file is valid UTF-8, Windows-1252 otherwise.
QString Decode(const std::string& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The decoder's call returns a proxy that decodes when converted to QString. With auto, hasError
  // would be asked before anything was decoded.
  const QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return utf8.hasError() ? FromWindows1252(bytes) : text;
}

// The list goes in before the preset, which is to be completed from it. The text is read after the
// dialog closes but while it still exists.
FormClosed ShowBerth(const FormsCommand& command) {
  QtBerthInput dialog;
  dialog.SetItems(command.berths);
  if (command.preset) dialog.SetText(*command.preset);
  const int result = dialog.ShowModal();
  return {result, dialog.Text()};
}

// The parser has already filled in default captions. The text stays empty, as a query's result
// line does not print it.
FormClosed ShowQuery(const FormsCommand& command) {
  QtQueryDialog dialog;
  dialog.SetPrompt(command.prompt);
  dialog.SetLeftCaption(command.left);
  dialog.SetRightCaption(command.right);
  return {dialog.ShowModal(), {}};
}

// Without a file SetListingText is not called, so the form keeps its placeholder.
FormClosed ShowList(const FormsCommand& command, const std::optional<std::string>& listing) {
  QtZarnListForm form;
  if (listing) form.SetListingText(Decode(*listing));
  if (command.heading) form.SetHeading(*command.heading);
  return {form.ShowModal(), {}};
}

}  // namespace

int main(int argc, char** argv) {
  return RunFormsMain(std::vector<std::string>(argv + 1, argv + argc),
                      [argv](const FormsCommand& command, const std::optional<std::string>& listing) {
                        // Qt starts only inside this callback, so help, a bad command line or an
                        // unreadable file ends without needing a display.
                        PrepareQtPlatform();
                        // QApplication keeps a reference to this count, so it is declared first
                        // and outlives the application.
                        int qtArgc = 1;  // the command line is ours, not Qt's
                        // Asked before QApplication is made, because Qt ends the process itself
                        // when it cannot reach a display; the exception gives a message and status
                        // 1 instead.
                        if (const std::string problem = DisplayProblem(qtArgc, argv); !problem.empty())
                          throw FormsShowError(problem);
                        QApplication application(qtArgc, argv);
                        // Each form is a local of its function and so is destroyed before the
                        // application, as Qt widgets must be.
                        switch (command.kind) {
                          case FormKind::Berth: return ShowBerth(command);
                          case FormKind::Query: return ShowQuery(command);
                          case FormKind::List: return ShowList(command, listing);
                        }
                        return FormClosed{};
                      });
}
