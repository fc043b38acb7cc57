// An application whose clock only moves when the code waits, so waits take no real time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Application.h"

namespace zarn {

class FakeApplication : public Application {
 public:
  std::int64_t Now = 1000;
  int ProcessCalls = 0;
  int Waits = 0;
  int Beeps = 0;
  bool TerminateRequested = false;
  ScreenGeometry Geometry{1920, 1080, 1080, 1920, 1080};
  std::vector<std::string> Informations;
  // Runs on every ProcessMessages, like an event handler would.
  std::function<void()> OnProcess;

  void ProcessMessages() override {
    ++ProcessCalls;
    // A copy runs, so that the handler may replace or clear itself.
    if (auto run = OnProcess) run();
  }
  void WaitForEvents(int maxMs) override {
    ++Waits;
    Now += maxMs;
  }
  std::int64_t MonotonicMs() override { return Now; }
  void Terminate() override { TerminateRequested = true; }
  bool Terminated() const override { return TerminateRequested; }
  void MessageBeep() override { ++Beeps; }
  void ShowInformation(const std::string& caption, const std::string& text) override {
    Informations.push_back(caption + "|" + text);
  }
  ScreenGeometry Screen() override { return Geometry; }
};

}  // namespace zarn
