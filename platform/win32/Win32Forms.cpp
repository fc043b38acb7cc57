#include "platform/win32/Win32Forms.h"

#include "platform/win32/Win32UserMsgDialog.h"

void InstallWin32FormFactories() { InstallWin32UserMsgFactory(); }

void RemoveWin32FormFactories() { InstallUserMsgFactory(nullptr); }
