// The single-instance handshake on a recording platform: first and later copies, the
// error levels, the messages and what the unit's end undoes.
#include <gtest/gtest.h>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "FakeInstancePlatform.h"
#include "menu/InstanceControl.h"
#include "menu/MainForm.h"

using Calls = std::vector<std::string>;

class InstanceControl : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    InstallInstancePlatform(&platform);
  }
  void TearDown() override {
    InstanceUnitEnd();
    MainForm.reset();
    InstallInstancePlatform(nullptr);
    InstallApplication(nullptr);
  }
  // Starts the unit, then makes the main window as the start-up would.
  void Start() {
    InstanceUnitStart();
    MainForm = std::make_unique<TMainForm>(window);
  }
  // The calls the unit's end makes.
  Calls End() {
    platform.Calls.clear();
    InstanceUnitEnd();
    return platform.Calls;
  }
  void Deliver(std::uint32_t kind, std::uint64_t window = 0, InstancePeer from = 7, std::string token = {}) {
    platform.Receiver->InstanceWndProc({kind, window, std::move(token)}, from);
  }

  FakeApplication app;
  FakeInstancePlatform platform;
  FakeForm window;
};

TEST_F(InstanceControl, FirstCopyHoldsTheMarkerListensAndShowsItsWindow) {
  Start();
  EXPECT_EQ(platform.Calls, (Calls{"Hook", "CreateMarker", "Listen"}));
  EXPECT_EQ(GetInstanceError(), 0);
  EXPECT_TRUE(platform.Broadcasts.empty());
  ShowMainFormAtStart();
  EXPECT_TRUE(window.IsVisible);
  EXPECT_EQ(End(), (Calls{"Unhook", "ReleaseMarker"}));
}

TEST_F(InstanceControl, LaterCopyAsksTheRunningOneAndKeepsItsWindowHidden) {
  platform.Marker = MarkerResult::HeldByAnother;
  platform.Token = "token-from-the-desktop";
  Start();
  EXPECT_EQ(platform.Calls, (Calls{"Hook", "CreateMarker", "Broadcast"}));
  ASSERT_EQ(platform.Broadcasts.size(), 1u);
  EXPECT_EQ(platform.Broadcasts[0].Kind, InstanceRequest);
  EXPECT_EQ(platform.Broadcasts[0].Token, "token-from-the-desktop");
  EXPECT_EQ(GetInstanceError(), 0);
  ShowMainFormAtStart();
  EXPECT_FALSE(window.IsVisible);
  EXPECT_FALSE(HandedOver());

  Deliver(InstanceReply, 0x4c00003);
  EXPECT_EQ(platform.Foregrounds, (std::vector<std::uint64_t>{0x4c00003}));
  EXPECT_TRUE(app.TerminateRequested);
  EXPECT_FALSE(window.IsVisible);
  EXPECT_EQ(End(), (Calls{"Unhook"}));  // it never held the marker
  EXPECT_TRUE(HandedOver());  // told to the program's end, after the unit's
}

TEST_F(InstanceControl, ErrorLevelsAccumulateAndTheEndUndoesOnlyWhatWasDone) {
  const struct {
    bool hook;
    MarkerResult marker;
    bool listen;
    int level;
    Calls start, end;
  } cases[] = {
      {true, MarkerResult::Created, false, 1, {"Hook", "CreateMarker", "Listen"}, {"Unhook", "ReleaseMarker"}},
      {false, MarkerResult::Created, true, 1, {"Hook", "CreateMarker"}, {"ReleaseMarker"}},
      {true, MarkerResult::Failed, true, 2, {"Hook", "CreateMarker"}, {"Unhook"}},
      {false, MarkerResult::Failed, true, 3, {"Hook", "CreateMarker"}, {}},
      {false, MarkerResult::HeldByAnother, true, 1, {"Hook", "CreateMarker", "Broadcast"}, {}},
      {true, MarkerResult::HeldByAnother, true, 0, {"Hook", "CreateMarker", "Broadcast"}, {"Unhook"}},
  };
  for (const auto& c : cases) {
    platform.Calls.clear();
    platform.HookWorks = c.hook;
    platform.Marker = c.marker;
    platform.ListenWorks = c.listen;
    InstanceUnitStart();
    EXPECT_EQ(GetInstanceError(), c.level) << c.level;
    EXPECT_EQ(platform.Calls, c.start) << c.level;
    EXPECT_EQ(End(), c.end) << c.level;
    EXPECT_EQ(GetInstanceError(), 0) << "the end resets the level";
  }
}

TEST_F(InstanceControl, RunningCopyRestoresItselfOnlyWhenMinimisedAndRepliesWithItsWindow) {
  for (const bool minimised : {true, false}) {
    Start();
    platform.Calls.clear();
    platform.Posts.clear();
    platform.Minimised = minimised;
    Deliver(InstanceRequest, 0, 42);
    EXPECT_EQ(platform.Calls, minimised ? Calls{"Restore"} : Calls{}) << minimised;
    ASSERT_EQ(platform.Posts.size(), 1u);
    EXPECT_EQ(platform.Posts[0].first, 42u);
    EXPECT_EQ(platform.Posts[0].second.Kind, InstanceReply);
    EXPECT_EQ(platform.Posts[0].second.Window, platform.Handle);
    EXPECT_FALSE(app.TerminateRequested);
    EXPECT_EQ(platform.TokensUsed, (std::vector<std::string>{""}));
    platform.TokensUsed.clear();
    InstanceUnitEnd();
  }
}

TEST_F(InstanceControl, RunningCopyUsesAPassedTokenAndAnswersEvenWithoutAWindow) {
  InstanceUnitStart();  // a request can come before the main window exists
  Deliver(InstanceRequest);
  ASSERT_EQ(platform.Posts.size(), 1u);
  EXPECT_EQ(platform.Posts[0].second.Window, 0u);

  MainForm = std::make_unique<TMainForm>(window);
  Deliver(InstanceRequest, 0, 8, "wayland-token");
  EXPECT_EQ(platform.TokensUsed, (std::vector<std::string>{"wayland-token"}));
}

TEST_F(InstanceControl, OtherKindsAndUnaskedRepliesChangeNothing) {
  platform.Minimised = true;
  Start();
  for (const std::uint32_t kind : {0u, 3u, 0xFFFFFFFFu, static_cast<std::uint32_t>(InstanceReply)}) {
    Deliver(kind, 0x123);
  }
  EXPECT_EQ(platform.Calls, (Calls{"Hook", "CreateMarker", "Listen"}));
  EXPECT_TRUE(platform.Posts.empty());
  EXPECT_TRUE(platform.Foregrounds.empty());
  EXPECT_FALSE(app.TerminateRequested);
}

TEST_F(InstanceControl, LaterCopyWithoutAnAnswerCarriesOnAsAnOrdinaryLauncher) {
  platform.Marker = MarkerResult::HeldByAnother;

  // No answer before the window is due: it shows when due.
  Start();
  platform.Receiver->NoAnswer();
  EXPECT_FALSE(window.IsVisible);
  ShowMainFormAtStart();
  EXPECT_TRUE(window.IsVisible);
  InstanceUnitEnd();

  // No answer after: it shows then, and becomes the copy that answers; holding the marker
  // once it is free, it releases it at the end.
  window.IsVisible = false;
  Start();
  ShowMainFormAtStart();
  EXPECT_FALSE(window.IsVisible);
  platform.Calls.clear();
  platform.Receiver->NoAnswer();
  EXPECT_TRUE(window.IsVisible);
  EXPECT_EQ(platform.Calls, (Calls{"TakeOver"}));
  platform.Receiver->NoAnswer();  // once only
  EXPECT_EQ(platform.Calls, (Calls{"TakeOver"}));
  Deliver(InstanceReply, 0x77);  // a reply too late is not its to act on any more
  EXPECT_FALSE(app.TerminateRequested);
  EXPECT_FALSE(HandedOver());
  platform.Receiver->MarkerTaken();
  EXPECT_EQ(End(), (Calls{"Unhook", "ReleaseMarker"}));

  // A start-up that failed never reaches the window: it stays hidden.
  window.IsVisible = false;
  Start();
  platform.Receiver->NoAnswer();
  EXPECT_FALSE(window.IsVisible);
}
