#include "platform/instance/QuickHandOver.h"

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

// A copy started again, or given arguments, starts as an ordinary copy whatever runs.
TEST(QuickHandOver, OnlyAPlainFirstAttempt) {
  EXPECT_FALSE(QuickHandOver::Prepare(1, Restart::Shown).Active());
  EXPECT_FALSE(QuickHandOver::Prepare(1, Restart::Unanswered).Active());
  EXPECT_FALSE(QuickHandOver::Prepare(3, Restart::None).Active());
}

}  // namespace
