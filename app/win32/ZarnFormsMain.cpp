// zarn-forms on Windows: the same command; the forms come from the framework's factories,
// as the programs that show them get them.
#include "app/zarn_forms/FormsMain.h"
#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"
#include "dialogs/ZarnListForm.h"
#include "platform/win32/ui/Win32Forms.h"
#include "platform/win32/file/Win32Utf8.h"

using namespace zarn;

namespace {

template <typename T>
std::unique_ptr<T> Make(const FormFactory<T>& factory, const char* what) {
  std::unique_ptr<T> form = factory.Create(nullptr);
  if (!form) throw FormsShowError(std::string("this build has no ") + what + " on Windows yet");
  return form;
}

FormClosed Show(const FormsCommand& command, const std::optional<std::string>& listing) {
  switch (command.kind) {
    case FormKind::Berth: {
      auto dialog = Make(BerthInputFactory, "berth input");
      dialog->SetItems(command.berths);
      if (command.preset) dialog->SetText(*command.preset);
      const int result = dialog->ShowModal();
      return {result, dialog->Text()};
    }
    case FormKind::Query: {
      auto dialog = Make(QueryDialogFactory, "query dialog");
      dialog->SetPrompt(command.prompt);
      dialog->SetLeftCaption(command.left);
      dialog->SetRightCaption(command.right);
      return {dialog->ShowModal(), {}};
    }
    case FormKind::List: {
      auto form = Make(ZarnListFormFactory, "list form");
      if (listing) form->SetListing(ListingText(*listing));
      if (command.heading) form->SetHeading(*command.heading);
      return {form->ShowModal(), {}};
    }
  }
  return {};
}

}  // namespace

int main() {
  InstallWin32FormFactories();
  // The command line as UTF-8, as the option parser and the file calls take it: the ANSI
  // arguments would lose the characters outside the code page.
  std::vector<std::string> args = Utf8CommandLine();
  if (!args.empty()) args.erase(args.begin());
  const int status = RunFormsMain(
      args,
      [](const FormsCommand& command, const std::optional<std::string>& listing) {
        try {
          return Show(command, listing);
        } catch (const FormsShowError&) {
          throw;
        } catch (const std::runtime_error& e) {
          // A window that cannot be made: no desktop to show it on.
          throw FormsShowError(e.what());
        }
      });
  RemoveWin32FormFactories();
  return status;
}
