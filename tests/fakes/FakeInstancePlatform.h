// An instance platform that records every call, answers as set up, and hands tests the
// receiver so that they can deliver messages.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "menu/InstancePlatform.h"

class FakeInstancePlatform : public InstancePlatform {
 public:
  bool HookWorks = true;
  MarkerResult Marker = MarkerResult::Created;
  bool ListenWorks = true;
  bool Minimised = false;
  std::uint64_t Handle = 0x3a00007;
  std::string Token;

  std::vector<std::string> Calls;
  InstanceReceiver* Receiver = nullptr;
  std::vector<InstanceMessage> Broadcasts;
  std::vector<std::pair<InstancePeer, InstanceMessage>> Posts;
  std::vector<std::uint64_t> Foregrounds;
  std::vector<std::string> TokensUsed;

  bool Hook(InstanceReceiver& receiver) override {
    Calls.push_back("Hook");
    if (HookWorks) Receiver = &receiver;
    return HookWorks;
  }
  void Unhook() override { Calls.push_back("Unhook"); }
  MarkerResult CreateMarker() override {
    Calls.push_back("CreateMarker");
    return Marker;
  }
  void ReleaseMarker() override { Calls.push_back("ReleaseMarker"); }
  bool Listen() override {
    Calls.push_back("Listen");
    return ListenWorks;
  }
  void Broadcast(const InstanceMessage& message) override {
    Calls.push_back("Broadcast");
    Broadcasts.push_back(message);
  }
  void TakeOver() override { Calls.push_back("TakeOver"); }
  void Post(InstancePeer to, const InstanceMessage& message) override { Posts.emplace_back(to, message); }
  std::uint64_t WindowHandle(Form&) override { return Handle; }
  bool IsMinimised(Form&) override { return Minimised; }
  void Restore(Form&) override {
    Calls.push_back("Restore");
    Minimised = false;
  }
  void ActivateWithToken(Form&, const std::string& token) override { TokensUsed.push_back(token); }
  void SetForegroundWindow(std::uint64_t window) override { Foregrounds.push_back(window); }
  std::string ActivationToken() override { return Token; }
};
