// zarn-forms on Windows: the same command; the forms come from the framework's factories,
// as the programs that show them get them.
#include <windows.h>

#include <shellapi.h>

#include "app/zarn_forms/FormsMain.h"
#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"
#include "dialogs/ZarnListForm.h"
#include "platform/win32/Win32Forms.h"

namespace {

std::string Convert(const wchar_t* wide, UINT codePage) {
  const int size = WideCharToMultiByte(codePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(codePage, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

// The command line as UTF-8, as the option parser takes it: the ANSI arguments would lose
// the characters outside the code page, and their bytes would not be UTF-8.
std::vector<std::string> Utf8Arguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Convert(wide[i], CP_UTF8));
  LocalFree(wide);
  return args;
}

// File names go to the file calls in the ANSI code page.
std::string AnsiName(const std::string& utf8) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
  return Convert(wide.c_str(), CP_ACP);
}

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
  const int status = RunFormsMain(
      Utf8Arguments(),
      [](const FormsCommand& command, const std::optional<std::string>& listing) {
        try {
          return Show(command, listing);
        } catch (const FormsShowError&) {
          throw;
        } catch (const std::runtime_error& e) {
          // A window that cannot be made: no desktop to show it on.
          throw FormsShowError(e.what());
        }
      },
      AnsiName);
  RemoveWin32FormFactories();
  return status;
}
