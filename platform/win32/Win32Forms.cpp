/*
 * Installs the Windows factories for two forms, and later clears both by installing null in their
 * place.
 */
#include "platform/win32/Win32Forms.h"

#include "platform/win32/Win32BerthInput.h"
#include "platform/win32/Win32UserMsgDialog.h"

void InstallWin32FormFactories() {
  InstallWin32UserMsgFactory();
  InstallWin32BerthInputFactory();
}

void RemoveWin32FormFactories() {
  InstallUserMsgFactory(nullptr);
  BerthInputFactory.Install(nullptr);
}
