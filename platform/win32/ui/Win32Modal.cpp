/*
 * Clamps a window to its monitor's work area, and holds the calling thread in a nested message
 * loop while a form shows. The loop disables the owner before the form appears and enables it
 * again before the form is hidden, since with a disabled owner Windows could activate another
 * program's window.
 */
#include "platform/win32/ui/Win32Modal.h"

#include <algorithm>

namespace zarn {

void MoveIntoWorkArea(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  // The work area's left edge wins over its right one, so a window too wide for it still shows its
  // left side. In a work area of 0 to 1920, a frame from 1800 to 2100 moves to 1620.
  const LONG left = std::max(std::min(frame.left, work.right - (frame.right - frame.left)), work.left);
  const LONG top = std::max(std::min(frame.top, work.bottom - (frame.bottom - frame.top)), work.top);
  if (left != frame.left || top != frame.top)
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RunModalLoop(HWND form, HWND owner, const std::function<void()>& shown, const std::function<bool()>& ended) {
  // An owner that was already disabled stays so afterwards.
  const bool ownerEnabled = owner && IsWindowEnabled(owner);
  if (ownerEnabled) EnableWindow(owner, FALSE);
  ShowWindow(form, SW_SHOWNORMAL);
  SetForegroundWindow(form);
  if (shown) shown();
  MSG message{};
  bool quit = false;
  while (!ended()) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      quit = got == 0;
      break;
    }
    if (IsDialogMessageA(form, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  if (ownerEnabled) EnableWindow(owner, TRUE);
  ShowWindow(form, SW_HIDE);
  if (owner && IsWindowVisible(owner)) SetActiveWindow(owner);
  if (quit) PostQuitMessage(static_cast<int>(message.wParam));
}

}  // namespace zarn
