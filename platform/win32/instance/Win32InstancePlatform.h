// The single-instance control on the Windows API: a named mutex marks a running copy, and
// copies exchange a registered window message through a hidden top-level window of each. A
// new copy hands over before it creates any other window; only a copy that shows one answers.
#pragma once

#include <cstdint>
#include <string>

#include "menu/InstancePlatform.h"

namespace zarn {

struct Win32InstanceOptions {
  // The name of the mutex and of the registered message.
  std::string Name = "Pomeral multi instance control";
};

// The steps of the handshake, in the message's first parameter.
enum Win32InstanceStep : std::uint32_t {
  Win32InstanceRequest = 1,  // the asking copy's hidden window in the second parameter
  Win32InstanceReply = 2,    // the running copy's main window in the second parameter
};

class Win32InstancePlatform final : public InstanceHandOver, public InstancePlatform {
 public:
  explicit Win32InstancePlatform(Win32InstanceOptions options = {});
  ~Win32InstancePlatform() override;
  Win32InstancePlatform(const Win32InstancePlatform&) = delete;
  Win32InstancePlatform& operator=(const Win32InstancePlatform&) = delete;

  // Creates the mutex, or finds it made and asks the running copies, running this thread's
  // messages until one answers or the wait is over. A copy that got no answer keeps a handle
  // to the mutex, so that it stays while this copy stands in, and answers later copies.
  HandOverResult HandOver(const std::string& token, std::chrono::milliseconds wait) override;
  HandOverResult Outcome() override { return outcome_; }
  bool Hook(InstanceReceiver& receiver) override;
  void Unhook() override;
  bool IsMinimised(Form& window) override;
  void Restore(Form& window) override;
  void Activate(Form* window, const std::string& token) override;

  // The hidden window that receives the messages (an HWND), 0 before it is made.
  std::uint64_t MessageWindow() const { return window_; }
  // The registered message's number, 0 before the window is made.
  std::uint32_t Message() const { return message_; }
  // Handles one message of the hidden window; what its window procedure does.
  void Receive(std::uint64_t wParam, std::uint64_t lParam);

 private:
  bool MakeWindow();
  void ReleaseMarker();

  Win32InstanceOptions options_;
  HandOverResult outcome_ = HandOverResult::NoneRunning;
  InstanceReceiver* receiver_ = nullptr;
  std::uint32_t message_ = 0;
  std::uint64_t window_ = 0;
  void* mutex_ = nullptr;
  bool owned_ = false;      // this copy created the mutex and owns it
  bool listening_ = false;  // this copy answers requests
  bool waitingForReply_ = false;
  bool replied_ = false;
  std::uint64_t activated_ = 0;  // the main window named in the reply being answered
};

}  // namespace zarn
