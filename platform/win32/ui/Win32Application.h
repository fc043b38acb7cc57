// The application object on the Windows API: the message loop, waits, time, screens, beeps
// and the information box.
#pragma once

#include "framework/Application.h"

namespace zarn {

class Win32Application final : public Application {
 public:
  // Offers every cell screen made from now on to screen readers.
  Win32Application();
  // Runs the message loop until Terminate; returns at once when that was asked before.
  void Run();

  void ProcessMessages() override;
  void WaitForEvents(int maxMs) override;
  std::int64_t MonotonicMs() override;

  void Terminate() override;
  bool Terminated() const override { return terminated_; }

  void MessageBeep() override;
  void ShowInformation(const std::string& caption, const std::string& text) override;

  ScreenGeometry Screen() override;

 private:
  bool terminated_ = false;
  bool running_ = false;
};

}  // namespace zarn
