// An instance platform that records every call, answers as set up, and hands tests the
// receiver so that they can deliver later copies' requests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menu/InstancePlatform.h"

class FakeInstancePlatform : public InstancePlatform {
 public:
  HandOverResult Result = HandOverResult::NoneRunning;
  bool HookWorks = true;
  bool Minimised = false;
  std::string Detail;

  std::vector<std::string> Calls;
  InstanceReceiver* Receiver = nullptr;
  // Each Activate: whether it had a window to bring forward, and the token.
  std::vector<std::pair<bool, std::string>> Activations;

  HandOverResult Outcome() override { return Result; }
  std::string FailureDetail() override { return Detail; }
  bool Hook(InstanceReceiver& receiver) override {
    Calls.push_back("Hook");
    if (HookWorks) Receiver = &receiver;
    return HookWorks;
  }
  void Unhook() override { Calls.push_back("Unhook"); }
  bool IsMinimised(zarn::Form&) override { return Minimised; }
  void Restore(zarn::Form&) override {
    Calls.push_back("Restore");
    Minimised = false;
  }
  void Activate(zarn::Form* window, const std::string& token) override { Activations.emplace_back(window != nullptr, token); }
};
