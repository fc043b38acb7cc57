#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "dialogs/UserMsg.h"
#include "framework/Exceptions.h"
#include "framework/ProgramValues.h"
#include "framework/UserMessages.h"

namespace {

// A message form that records what it was given and can act while it is shown.
struct RecordingMsg : TZARNUserMsg {
  struct Shown {
    std::string Caption, Title, Text;
    int Left, Top;
    bool WaitingUser, MessageShowing, FormHeld;
  };
  static inline std::vector<Shown> Log;
  static inline std::function<void()> WhileShown;

  int L = 0, T = 0;
  std::string Caption, Title, Text;
  int Left() const override { return L; }
  int Top() const override { return T; }
  void SetLeft(int v) override { L = v; }
  void SetTop(int v) override { T = v; }
  int Width() const override { return 291; }
  int Height() const override { return 241; }
  void SetCaption(const std::string& c) override { Caption = c; }
  void SetTitle(const std::string& t) override { Title = t; }
  void SetMessageText(const std::string& t) override { Text = t; }
  void ShowModal() override {
    Log.push_back({Caption, Title, Text, L, T, TheSystem->WaitingUser(), MessageShowing, ZARNUserMsg == this});
    if (WhileShown) {
      auto action = std::exchange(WhileShown, nullptr);
      action();
    }
  }
};

}  // namespace

class UserMessage : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    RecordingMsg::Log.clear();
    InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
    ReleaseYear = 2026;
    GameTitle = "ZARN: Windows menu";
  }
  void TearDown() override {
    InstallUserMsgFactory(nullptr);
    SystemFixture::TearDown();
  }
};

TEST_F(UserMessage, ShowsTheTextCentredOverTheOwnerAndCleansUp) {
  form.LeftPos = 100;
  form.TopPos = 50;
  system->RecordClick(10, 10, 0);
  ShowUserMessage("first\r\nsecond");
  ASSERT_EQ(RecordingMsg::Log.size(), 1u);
  const auto& shown = RecordingMsg::Log[0];
  EXPECT_EQ(shown.Text, "first\r\nsecond");
  EXPECT_EQ(shown.Title, "ZARN: Windows menu");
  EXPECT_EQ(shown.Caption.substr(shown.Caption.size() - 4), "2026");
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

TEST_F(UserMessage, ARunTimeExceptionIsReportedInASecondMessage) {
  RecordingMsg::WhileShown = [] { throw EZarnRuntimeExcept("disk full"); };
  ShowUserMessage("hello");
  ASSERT_EQ(RecordingMsg::Log.size(), 2u);
  EXPECT_EQ(RecordingMsg::Log[1].Text, "An Exception has occurred:\r\n \"disk full\" ");
  EXPECT_EQ(ZARNUserMsg, nullptr);
  EXPECT_FALSE(system->WaitingUser());
}

TEST_F(UserMessage, OtherExceptionsReachTheCallerAfterTheCleanUp) {
  RecordingMsg::WhileShown = [] { throw std::logic_error("boom"); };
  EXPECT_THROW(ShowUserMessage("hello"), std::logic_error);
  EXPECT_EQ(ZARNUserMsg, nullptr);
  EXPECT_FALSE(system->WaitingUser());
  MessageShowing = false;
}

TEST_F(UserMessage, AMessageRestartsTheLongDelay) {
  system->FLongDelayTicks = 0;
  ShowUserMessage("x");
  EXPECT_EQ(system->FLongDelayTicks, 16);
}
