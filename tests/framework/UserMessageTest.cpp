/*
 * Checks the message form shown over the main window, with a RecordingMsg in place of the real
 * one. The installed factory creates it, and each message shown adds an entry to RecordingMsg::Log
 * with its text, its position and the flags as they were at that moment. The tests read the log
 * for what happened during the message, and the globals for what is left after it. WhileShown lets
 * a test throw from inside the message.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeUserMsg.h"
#include "SystemFixture.h"
#include "dialogs/UserMsg.h"
#include "framework/Exceptions.h"
#include "framework/ProgramValues.h"
#include "framework/MessageBeforeSystem.h"
#include "framework/UserMessages.h"
#include "framework/SystemInternals.h"

using namespace zarn;

class UserMessage : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    // The log is static and would otherwise still hold the messages of the test before.
    RecordingMsg::Log.clear();
    InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
    ReleaseYear = 2026;
    GameTitle = "ZARN: Windows menu";
  }
  void TearDown() override {
    // The factory is global too, so it is taken out before the fixture is torn down.
    InstallUserMsgFactory(nullptr);
    SystemFixture::TearDown();
  }
};

TEST_F(UserMessage, ShowsTheTextCentredOverTheOwnerAndCleansUp) {
  form.LeftPos = 100;
  form.TopPos = 50;
  // A click made before the message; no input may be left once the message has closed.
  system->RecordClick(10, 10, 0);
  ShowUserMessage("first\r\nsecond");
  ASSERT_EQ(RecordingMsg::Log.size(), 1u);
  const auto& shown = RecordingMsg::Log[0];
  EXPECT_EQ(shown.Text, "first\r\nsecond");
  EXPECT_EQ(shown.Title, "ZARN: Windows menu");
  EXPECT_EQ(shown.Caption.substr(shown.Caption.size() - 4), "2026");
  // The message form is 291 x 241, and its centre is put on the owner's centre. Whole division
  // makes the halves 145 and 120.
  EXPECT_EQ(shown.Left, 100 + form.Width() / 2 - 291 / 2);
  EXPECT_EQ(shown.Top, 50 + form.Height() / 2 - 241 / 2);
  EXPECT_TRUE(shown.WaitingUser);
  EXPECT_TRUE(shown.MessageShowing);
  EXPECT_TRUE(shown.FormHeld);
  EXPECT_EQ(app.Beeps, 1);

  EXPECT_FALSE(system->WaitingUser());
  EXPECT_FALSE(system->InputReceived());
  EXPECT_FALSE(MessageShowing);
  EXPECT_EQ(ZARNUserMsg, nullptr);
}

// A program whose grid cannot hold a system object still says so in the message form.
TEST_F(UserMessage, AStartUpFailureBeforeTheSystemObjectUsesTheMessageForm) {
  // With no system object the text, title and beep must still come through. The pointer is put
  // back straight after the call.
  TheSystem = nullptr;
  ShowMessageBeforeSystem(form, "Screen must be at least 1 x 8 chars\r\nTerminating....");
  TheSystem = system.get();
  ASSERT_EQ(RecordingMsg::Log.size(), 1u);
  EXPECT_EQ(RecordingMsg::Log[0].Text, "Screen must be at least 1 x 8 chars\r\nTerminating....");
  EXPECT_EQ(RecordingMsg::Log[0].Title, "ZARN: Windows menu");
  EXPECT_EQ(app.Beeps, 1);
  EXPECT_FALSE(MessageShowing);
}

TEST_F(UserMessage, AMessageOverAWindowAtTheLimitsStaysAtTheLimits) {
  // Adding half the window to INT_MAX would overflow, so the position stays at INT_MAX. From
  // INT_MIN the sum stays in range and the usual centring applies.
  const struct {
    int left, top, shownLeft, shownTop;
  } cases[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN, INT_MIN, INT_MIN + form.Width() / 2 - 291 / 2, INT_MIN + form.Height() / 2 - 241 / 2},
  };
  for (const auto& c : cases) {
    RecordingMsg::Log.clear();
    form.LeftPos = c.left;
    form.TopPos = c.top;
    ShowUserMessage("x");
    ASSERT_EQ(RecordingMsg::Log.size(), 1u);
    EXPECT_EQ(RecordingMsg::Log[0].Left, c.shownLeft) << c.left;
    EXPECT_EQ(RecordingMsg::Log[0].Top, c.shownTop) << c.top;
  }
}

TEST_F(UserMessage, ARunTimeExceptionIsReportedInASecondMessage) {
  // The first message ends by the exception, and its text is then shown in quotes by a second one.
  RecordingMsg::WhileShown = [] { throw EZarnRuntimeExcept("disk full"); };
  ShowUserMessage("hello");
  ASSERT_EQ(RecordingMsg::Log.size(), 2u);
  EXPECT_EQ(RecordingMsg::Log[1].Text, "An Exception has occurred:\r\n \"disk full\" ");
  EXPECT_EQ(ZARNUserMsg, nullptr);
  EXPECT_FALSE(system->WaitingUser());
}

TEST_F(UserMessage, OtherExceptionsReachTheCallerAfterTheCleanUp) {
  // A logic_error is not turned into a message: it passes through, but the form pointer and the
  // wait flag are cleared on the way.
  RecordingMsg::WhileShown = [] { throw std::logic_error("boom"); };
  EXPECT_THROW(ShowUserMessage("hello"), std::logic_error);
  EXPECT_EQ(ZARNUserMsg, nullptr);
  EXPECT_FALSE(system->WaitingUser());
  // Shared with the other tests, so it is set to false for the next one.
  MessageShowing = false;
}

TEST_F(UserMessage, AMessageRestartsTheLongDelay) {
  // Used up first, so that the 16 below shows a restart.
  SystemInternals::LongDelayTicks(*system) = 0;
  ShowUserMessage("x");
  EXPECT_EQ(SystemInternals::LongDelayTicks(*system), 16);
}
