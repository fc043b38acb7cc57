// An application whose clock moves only when the code waits or the test steps it: a Delay of
// two seconds takes no time, and a test decides what happens inside a wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/Application.h"

namespace zarn {

class SteppedClock : public Application {
 public:
  std::int64_t Now = 0;  // milliseconds
  bool TerminateRequested = false;
  int Beeps = 0;
  std::vector<std::string> Informations;  // "caption|text" of each information box
  ScreenGeometry Geometry{1920, 1080, 1080, 1920, 1080};
  // Runs each time the code lets events in (inside every wait): press or type here.
  std::function<void()> OnEvents;

  void Step(int milliseconds) { Now += milliseconds; }

  void ProcessMessages() override;
  void WaitForEvents(int maxMs) override { Now += maxMs; }
  std::int64_t MonotonicMs() override { return Now; }
  void Terminate() override { TerminateRequested = true; }
  bool Terminated() const override { return TerminateRequested; }
  void MessageBeep() override { ++Beeps; }
  void ShowInformation(const std::string& caption, const std::string& text) override;
  ScreenGeometry Screen() override { return Geometry; }
};

}  // namespace zarn
