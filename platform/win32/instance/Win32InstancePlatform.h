// The single-instance control on the Windows API: a named mutex, owned by the running copy,
// marks it, and copies exchange a registered window message through a hidden top-level window
// of each.
#pragma once

#include <cstdint>
#include <string>
#include <thread>

#include "menu/InstancePlatform.h"

struct Win32InstanceOptions {
  // The name of the mutex and of the registered message.
  std::string Name = "Pomeral multi instance control";
  // How long a new copy waits for the running copy's answer before it carries on alone.
  unsigned ReplyTimeoutMs = 5000;
};

class Win32InstancePlatform final : public InstancePlatform {
 public:
  explicit Win32InstancePlatform(Win32InstanceOptions options = {});
  ~Win32InstancePlatform() override;
  Win32InstancePlatform(const Win32InstancePlatform&) = delete;
  Win32InstancePlatform& operator=(const Win32InstancePlatform&) = delete;

  bool Hook(InstanceReceiver& receiver) override;
  void Unhook() override;
  MarkerResult CreateMarker() override;
  void ReleaseMarker() override;
  bool Listen() override;
  void Broadcast(const InstanceMessage& message) override;
  // A thread waits for the mutex (freed when the running copy releases it or ends, however it
  // ends) and keeps it owned; the hidden window then hears of it, and this copy listens.
  void TakeOver() override;
  void Post(InstancePeer to, const InstanceMessage& message) override;
  std::uint64_t WindowHandle(Form& window) override;
  bool IsMinimised(Form& window) override;
  void Restore(Form& window) override;
  void ActivateWithToken(Form&, const std::string&) override {}
  void SetForegroundWindow(std::uint64_t window) override;
  std::string ActivationToken() override { return {}; }

  // The hidden window that receives the messages (an HWND), 0 before Hook.
  std::uint64_t MessageWindow() const { return window_; }
  // The registered message's number, 0 before Hook.
  std::uint32_t Message() const { return message_; }
  // Hands one message of the hidden window to the receiver; what its window procedure does.
  void Receive(std::uint64_t wParam, std::uint64_t lParam);
  void ReplyTimedOut();
  // The take-over thread owns the mutex now.
  void MarkerFreed();

 private:
  Win32InstanceOptions options_;
  InstanceReceiver* receiver_ = nullptr;
  std::uint32_t message_ = 0;
  std::uint64_t window_ = 0;
  void* mutex_ = nullptr;
  bool listening_ = false;
  bool waitingForReply_ = false;
  // While taking over: the thread that waits for, then owns, the mutex, and the event that
  // tells it to give the mutex up and end.
  std::thread owner_;
  void* stopOwner_ = nullptr;
};
