// The instance control's system side: the named mutex and the registered message between
// two hidden windows. (A broadcast skips its own process, so copies in two processes are the
// end-to-end tests' part.)
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/instance/Win32InstancePlatform.h"

namespace {

struct Received {
  std::uint32_t Kind;
  std::uint64_t Window;
  InstancePeer From;
};

class Recorder final : public InstanceReceiver {
 public:
  void InstanceWndProc(const InstanceMessage& message, InstancePeer from) override {
    received.push_back({message.Kind, message.Window, from});
  }
  void NoAnswer() override { ++noAnswers; }
  void MarkerTaken() override { ++markersTaken; }
  std::vector<Received> received;
  int noAnswers = 0;
  int markersTaken = 0;
};

// A name of this test process's own, so parallel runs do not meet.
Win32InstanceOptions Options(unsigned timeoutMs = 5000) {
  return {"Pomeral instance test " + std::to_string(GetCurrentProcessId()), timeoutMs};
}

void PumpFor(int milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG message;
  while (GetTickCount64() < end) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
}

TEST(Win32InstancePlatform, TheMarkerIsCreatedOnceAndFreeAgainWhenReleased) {
  Win32InstancePlatform first(Options()), second(Options());
  EXPECT_EQ(first.CreateMarker(), MarkerResult::Created);
  EXPECT_EQ(second.CreateMarker(), MarkerResult::HeldByAnother);
  first.ReleaseMarker();
  EXPECT_EQ(second.CreateMarker(), MarkerResult::Created);
}

TEST(Win32InstancePlatform, OnlyTheListeningCopyHearsRequestsAndOnlyAnAskingCopyReplies) {
  Recorder running, asking;
  Win32InstancePlatform first(Options()), later(Options(10000));
  ASSERT_TRUE(first.Hook(running));
  ASSERT_TRUE(later.Hook(asking));
  EXPECT_NE(first.Message(), 0u);
  EXPECT_EQ(first.Message(), later.Message()) << "one number for one name";

  const InstancePeer runningWindow = first.MessageWindow();
  later.Post(runningWindow, {InstanceRequest, later.MessageWindow(), {}});
  PumpFor(100);
  EXPECT_TRUE(running.received.empty()) << "not listening yet";

  ASSERT_TRUE(first.Listen());
  later.Post(runningWindow, {InstanceRequest, later.MessageWindow(), {}});
  later.Post(runningWindow, {7, 0, {}});  // no step of the handshake: handed on, ignored there
  PumpFor(100);
  ASSERT_EQ(running.received.size(), 2u);
  EXPECT_EQ(running.received[0].Kind, InstanceRequest);
  EXPECT_EQ(running.received[0].From, later.MessageWindow());
  EXPECT_EQ(running.received[1].Kind, 7u);

  first.Post(later.MessageWindow(), {InstanceReply, 0x1234, {}});
  PumpFor(100);
  EXPECT_TRUE(asking.received.empty()) << "a reply nobody asked for";
}

TEST(Win32InstancePlatform, ACopyWhoseRequestGoesUnansweredIsToldOnce) {
  Recorder asking;
  Win32InstancePlatform later(Options(200));
  ASSERT_TRUE(later.Hook(asking));
  later.Broadcast({InstanceRequest, 0, {}});
  PumpFor(600);
  EXPECT_EQ(asking.noAnswers, 1);
}

// A copy that got no answer owns the marker once the running copy lets go of it, listens, and
// holds it against later copies until it releases it; given up unowned, nothing is left behind.
TEST(Win32InstancePlatform, ACopyTakingOverGetsTheMarkerOnceItIsFree) {
  Recorder taking, later;
  Win32InstancePlatform running(Options()), successor(Options()), third(Options());
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(successor.Hook(taking));
  ASSERT_TRUE(third.Hook(later));
  ASSERT_EQ(successor.CreateMarker(), MarkerResult::HeldByAnother);
  successor.TakeOver();
  PumpFor(200);
  EXPECT_EQ(taking.markersTaken, 0) << "still held";

  running.ReleaseMarker();
  PumpFor(200);
  EXPECT_EQ(taking.markersTaken, 1);
  EXPECT_EQ(third.CreateMarker(), MarkerResult::HeldByAnother);
  third.Post(successor.MessageWindow(), {InstanceRequest, third.MessageWindow(), {}});
  PumpFor(100);
  EXPECT_EQ(taking.received.size(), 1u) << "the successor listens";

  successor.ReleaseMarker();
  EXPECT_EQ(third.CreateMarker(), MarkerResult::Created);
  third.TakeOver();  // holds the marker already: nothing to take
  third.ReleaseMarker();
  Win32InstancePlatform waiting(Options());
  ASSERT_TRUE(waiting.Hook(taking));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  waiting.TakeOver();
  waiting.ReleaseMarker();  // gives up waiting at once
  running.ReleaseMarker();
  EXPECT_EQ(third.CreateMarker(), MarkerResult::Created);
}

}  // namespace
