// The Windows forms that every program creates at start-up but few ever show: the window and
// its controls are made at the first call, so that start-up does not wait for them.
#pragma once

#include <windows.h>

#include "dialogs/LazyDialogs.h"
#include "platform/win32/ui/Win32BerthInput.h"
#include "platform/win32/ui/Win32QueryDialog.h"

namespace zarn {

using Win32LazyBerthInput = LazyBerthInputOf<Win32BerthInput, HWND>;
using Win32LazyQueryDialog = LazyQueryDialogOf<Win32QueryDialog, HWND>;

}  // namespace zarn
