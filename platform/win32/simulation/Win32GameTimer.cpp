#include "platform/win32/simulation/Win32GameTimer.h"

#include <algorithm>

namespace zarn {

Win32GameTimer::Win32GameTimer(HWND window, std::function<int()> fired, std::function<int()> firstWait)
    : window_(window), fired_(std::move(fired)), firstWait_(std::move(firstWait)) {}

Win32GameTimer::~Win32GameTimer() { Kill(); }

void Win32GameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) Set(firstWait_());
  else Kill();
}

// The timer's identifier on its window is the object itself, which the callback gets back.
void CALLBACK Win32GameTimer::Fired(HWND, UINT, UINT_PTR id, DWORD) { reinterpret_cast<Win32GameTimer*>(id)->Fire(); }

// Windows raises shorter waits to its least, USER_TIMER_MINIMUM.
void Win32GameTimer::Set(int milliseconds) {
  set_ = SetTimer(window_, reinterpret_cast<UINT_PTR>(this), static_cast<UINT>(std::max(milliseconds, 0)),
                  &Win32GameTimer::Fired) != 0;
}

void Win32GameTimer::Kill() {
  if (set_) KillTimer(window_, reinterpret_cast<UINT_PTR>(this));
  set_ = false;
}

// One shot per tick; a tick that turns the timer off and on again has set it already.
void Win32GameTimer::Fire() {
  Kill();
  const int next = fired_();
  if (enabled_ && !set_) Set(next);
}

}  // namespace zarn
