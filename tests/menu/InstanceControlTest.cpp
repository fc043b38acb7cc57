// The single-instance control in the copy that shows a window, on a recording platform: the
// error levels, the answers to later copies, and what the unit's end undoes.
#include <gtest/gtest.h>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "FakeInstancePlatform.h"
#include "menu/InstanceControl.h"
#include "menu/MainForm.h"

using namespace zarn;

using Calls = std::vector<std::string>;
using Activations = std::vector<std::pair<bool, std::string>>;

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

  FakeApplication app;
  FakeInstancePlatform platform;
  FakeForm window;
};

TEST_F(InstanceControl, ErrorLevelsAccumulateAndTheEndUndoesOnlyWhatWasDone) {
  const struct {
    bool hook;
    HandOverResult result;
    int level;
    Calls end;
  } cases[] = {
      {true, HandOverResult::NoneRunning, 0, {"Unhook"}},
      {true, HandOverResult::NoAnswer, 0, {"Unhook"}},
      {false, HandOverResult::NoneRunning, 1, {}},
      {true, HandOverResult::Failed, 2, {"Unhook"}},
      {false, HandOverResult::Failed, 3, {}},
  };
  platform.Detail = "what went wrong";
  for (const auto& c : cases) {
    platform.Calls.clear();
    platform.HookWorks = c.hook;
    platform.Result = c.result;
    InstanceUnitStart();
    EXPECT_EQ(GetInstanceError(), c.level) << c.level;
    EXPECT_EQ(GetInstanceErrorDetail(), c.level ? "what went wrong" : "") << c.level;
    EXPECT_EQ(platform.Calls, Calls{"Hook"}) << c.level;
    platform.Calls.clear();
    InstanceUnitEnd();
    EXPECT_EQ(platform.Calls, c.end) << c.level;
    EXPECT_EQ(GetInstanceError(), 0) << "the end resets the level";
  }
}

// The running copy brings itself back: restored only when minimised, activated with the
// token the asking copy passed on, and the start-up shows the window.
TEST_F(InstanceControl, RunningCopyComesBackForALaterCopy) {
  for (const bool minimised : {true, false}) {
    Start();
    ShowMainFormAtStart();
    EXPECT_TRUE(window.IsVisible);
    platform.Calls.clear();
    platform.Activations.clear();
    platform.Minimised = minimised;
    platform.Receiver->InstanceWndProc("token-of-the-later-copy");
    EXPECT_EQ(platform.Calls, minimised ? Calls{"Restore"} : Calls{}) << minimised;
    EXPECT_EQ(platform.Activations, (Activations{{true, "token-of-the-later-copy"}}));
    EXPECT_FALSE(app.TerminateRequested);
    InstanceUnitEnd();
  }
}

// Before its window shows (a start-up error's message is up) there is nothing to restore or
// bring forward, but the later copy's start-up feedback still ends.
TEST_F(InstanceControl, WithoutAWindowShownOnlyTheFeedbackEnds) {
  platform.Minimised = true;
  InstanceUnitStart();
  platform.Receiver->InstanceWndProc("before-the-window");
  MainForm = std::make_unique<TMainForm>(window);
  platform.Receiver->InstanceWndProc("while-hidden");
  EXPECT_EQ(platform.Calls, Calls{"Hook"});
  EXPECT_EQ(platform.Activations, (Activations{{false, "before-the-window"}, {false, "while-hidden"}}));
}
