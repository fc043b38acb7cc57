/*
 * Fills the form factories with makers of Windows forms and empties them again. The query dialog
 * and berth input get their lazy kinds, while the list form is made directly; all three take the
 * owner as a window handle.
 */
#include "platform/win32/ui/Win32Forms.h"

#include "platform/win32/ui/Win32LazyForms.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32UserMsgDialog.h"
#include "platform/win32/ui/Win32ZarnListForm.h"

namespace zarn {

namespace {

// Null for no owner and for a form that isn't a Win32MainWindow; the dialog then has no owner
// window.
HWND OwnerWindow(Form* owner) {
  auto* window = dynamic_cast<Win32MainWindow*>(owner);
  return window ? window->Handle() : nullptr;
}

}  // namespace

void InstallWin32FormFactories() {
  InstallWin32UserMsgFactory();
  QueryDialogFactory.Install([](Form* owner) -> std::unique_ptr<TQueryDialog> {
    return std::make_unique<Win32LazyQueryDialog>(OwnerWindow(owner));
  });
  BerthInputFactory.Install([](Form* owner) -> std::unique_ptr<TBerthInput> {
    return std::make_unique<Win32LazyBerthInput>(OwnerWindow(owner));
  });
  ZarnListFormFactory.Install([](Form* owner) -> std::unique_ptr<TZarnListForm> {
    return std::make_unique<Win32ZarnListForm>(OwnerWindow(owner));
  });
}

void RemoveWin32FormFactories() {
  InstallUserMsgFactory(nullptr);
  QueryDialogFactory.Install(nullptr);
  BerthInputFactory.Install(nullptr);
  ZarnListFormFactory.Install(nullptr);
}

}  // namespace zarn
