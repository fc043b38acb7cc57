// The application object on Qt: the event loop, waits, time, screens, beeps and the
// information box.
#pragma once

#include "framework/Application.h"

namespace zarn {

// Call before the QApplication is made. The cell grid is drawn pixel for pixel, so Qt's
// scaling by the desktop's DPI stays off unless the user asks for it; a Wayland session
// uses XWayland where it can.
void PrepareQtPlatform();

class QtApplication final : public Application {
 public:
  // Needs the QApplication. Only closing the main window or Terminate ends the loop,
  // not the closing of the last window shown (the start-up's message form may be that).
  QtApplication();

  // Runs the event loop until Terminate; returns at once when that was asked before.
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
