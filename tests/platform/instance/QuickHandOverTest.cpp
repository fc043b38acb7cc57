#include "platform/linux/instance/QuickHandOver.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The copy started again learns why from its environment, once: the variable is gone
// before anything it starts could inherit it, and a later restart states its own reason.
TEST(QuickHandOver, TheCopyStartedAgainLearnsWhyOnce) {
  const std::vector<std::string> given = {"HOME=/home/u", "POMERAL_RESTARTED=shown", "DISPLAY=:0"};
  EXPECT_EQ(RestartEnvironment(given, Restart::Unanswered),
            (std::vector<std::string>{"HOME=/home/u", "DISPLAY=:0", "POMERAL_RESTARTED=unanswered"}));
  EXPECT_EQ(RestartEnvironment(given, Restart::None), (std::vector<std::string>{"HOME=/home/u", "DISPLAY=:0"}));

  for (const auto& [value, reason] : {std::pair{"unanswered", Restart::Unanswered}, {"shown", Restart::Shown}}) {
    setenv("POMERAL_RESTARTED", value, 1);
    EXPECT_EQ(TakeRestartReason(), reason) << value;
    EXPECT_EQ(std::getenv("POMERAL_RESTARTED"), nullptr);
    EXPECT_EQ(TakeRestartReason(), Restart::None);
  }
}

// The successor's lock kept across the restart is named to the copy started again, once;
// a value that is no descriptor past the standard three is ignored.
TEST(QuickHandOver, TheKeptLockIsHandedOnOnce) {
  const std::vector<std::string> given = {"POMERAL_SUCCESSOR_LOCK=9", "DISPLAY=:0"};
  EXPECT_EQ(RestartEnvironment(given, Restart::Unanswered, 12),
            (std::vector<std::string>{"DISPLAY=:0", "POMERAL_RESTARTED=unanswered", "POMERAL_SUCCESSOR_LOCK=12"}));
  EXPECT_EQ(RestartEnvironment(given, Restart::Shown), (std::vector<std::string>{"DISPLAY=:0", "POMERAL_RESTARTED=shown"}));
  for (const auto& [value, fd] : {std::pair{"12", 12}, {"1", -1}, {"x", -1}, {"", -1}}) {
    setenv("POMERAL_SUCCESSOR_LOCK", value, 1);
    EXPECT_EQ(TakeKeptSuccessorLock(), fd) << value;
    EXPECT_EQ(std::getenv("POMERAL_SUCCESSOR_LOCK"), nullptr);
  }
  EXPECT_EQ(TakeKeptSuccessorLock(), -1);
}

// A copy started again, or given arguments, starts as an ordinary copy whatever runs.
TEST(QuickHandOver, OnlyAPlainFirstAttempt) {
  EXPECT_FALSE(QuickHandOver::Prepare(1, Restart::Shown).Active());
  EXPECT_FALSE(QuickHandOver::Prepare(1, Restart::Unanswered).Active());
  EXPECT_FALSE(QuickHandOver::Prepare(3, Restart::None).Active());
}

}  // namespace
