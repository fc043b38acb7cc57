// The cell screen offered to Windows screen readers through Microsoft Active Accessibility:
// the main window's client answers WM_GETOBJECT with an IAccessible whose simple children are
// the screen's text (1), the last announcement (2) and the named areas (3 on). MSAA rather
// than UI Automation: every screen reader reads it, it needs no provider tree, and Wine
// carries it between processes through oleacc. oleacc and the OLE libraries are loaded at the
// first request, so a start without a screen reader loads none of them.
#pragma once

#include <windows.h>

namespace zarn {

class AccessibleScreen;

// Installs the bridge: every system object made from now on offers its screen through it.
void InstallWin32Accessibility();

// The main window's procedure hands every message here first: WM_GETOBJECT and the bridge's
// own posted messages (presses, focus requests, flushes) are answered, the rest left.
bool AnswerAccessibilityMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
// The window is going: its accessible object answers nothing from now on.
void ForgetAccessibleWindow(HWND window);

}  // namespace zarn
