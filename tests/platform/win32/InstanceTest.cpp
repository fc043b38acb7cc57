// The instance control's system side: the named mutex and the registered message between
// two hidden windows. (A broadcast skips its own process, so a hand-over between two
// processes is the end-to-end tests' part: here a copy that finds the mutex gets no answer.)
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/instance/Win32InstancePlatform.h"

using namespace zarn;

namespace {

using namespace std::chrono_literals;

class Recorder final : public InstanceReceiver {
 public:
  void InstanceWndProc(const std::string& token) override { tokens.push_back(token); }
  std::vector<std::string> tokens;
};

// A name of this test process's own, so parallel runs do not meet.
Win32InstanceOptions Options() { return {"Pomeral instance test " + std::to_string(GetCurrentProcessId())}; }

void PumpFor(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG message;
  while (GetTickCount64() < end) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
}

// The mutex stays while any copy that found it runs: a copy standing in keeps it too.
TEST(Win32InstancePlatform, TheMarkerLastsAsLongAsACopyThatHasIt) {
  auto first = std::make_unique<Win32InstancePlatform>(Options());
  EXPECT_EQ(first->HandOver({}, 200ms), HandOverResult::NoneRunning);
  auto standIn = std::make_unique<Win32InstancePlatform>(Options());
  const ULONGLONG started = GetTickCount64();
  EXPECT_EQ(standIn->HandOver({}, 200ms), HandOverResult::NoAnswer);
  EXPECT_GE(GetTickCount64() - started, 150u);
  EXPECT_EQ(standIn->Outcome(), HandOverResult::NoAnswer);
  first.reset();
  {
    Win32InstancePlatform later(Options());
    EXPECT_EQ(later.HandOver({}, 100ms), HandOverResult::NoAnswer);
  }
  standIn.reset();
  Win32InstancePlatform alone(Options());
  EXPECT_EQ(alone.HandOver({}, 100ms), HandOverResult::NoneRunning);
}

TEST(Win32InstancePlatform, OnlyAHookedCopyAnswersAndOnlyARequestIsAStep) {
  Recorder running;
  Win32InstancePlatform first(Options()), asking(Options());
  ASSERT_EQ(first.HandOver({}, 100ms), HandOverResult::NoneRunning);
  ASSERT_EQ(asking.HandOver({}, 100ms), HandOverResult::NoAnswer);
  EXPECT_NE(first.Message(), 0u);
  EXPECT_EQ(first.Message(), asking.Message()) << "one number for one name";

  const HWND runningWindow = reinterpret_cast<HWND>(first.MessageWindow());
  const auto post = [&](WPARAM step) {
    PostMessageA(runningWindow, first.Message(), step, static_cast<LPARAM>(asking.MessageWindow()));
    PumpFor(100);
  };
  post(Win32InstanceRequest);
  EXPECT_TRUE(running.tokens.empty()) << "not hooked yet";

  ASSERT_TRUE(first.Hook(running));
  post(Win32InstanceRequest);
  post(7);  // no step of the handshake
  post(Win32InstanceReply);  // a reply nobody waits for
  EXPECT_EQ(running.tokens.size(), 1u);
  first.Unhook();
  post(Win32InstanceRequest);
  EXPECT_EQ(running.tokens.size(), 1u);
}

}  // namespace
