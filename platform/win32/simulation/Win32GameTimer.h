// The game timer on the window's message loop: a Windows timer that is killed as it fires and
// set again after every tick with the wait that tick asked for, so the pace follows the system
// object's tick delay as it changes. Its messages are handled wherever messages are taken,
// also in the waits and modal forms, where the host lets the tick pass.
#pragma once

#include <functional>

#include <windows.h>

#include "framework/System.h"

namespace zarn {

class Win32GameTimer final : public GameTimerControl {
 public:
  // window: the window whose queue carries the timer's messages. fired runs one tick and gives
  // the milliseconds to the next; firstWait gives the wait before the first tick once enabled.
  Win32GameTimer(HWND window, std::function<int()> fired, std::function<int()> firstWait);
  ~Win32GameTimer() override;
  Win32GameTimer(const Win32GameTimer&) = delete;
  Win32GameTimer& operator=(const Win32GameTimer&) = delete;

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;

 private:
  static void CALLBACK Fired(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Set(int milliseconds);
  void Kill();
  void Fire();

  HWND window_;
  std::function<int()> fired_;
  std::function<int()> firstWait_;
  bool enabled_ = false;
  bool set_ = false;
};

}  // namespace zarn
