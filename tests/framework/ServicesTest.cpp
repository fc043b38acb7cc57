#include <gtest/gtest.h>

#include "framework/Application.h"

TEST(Services, StandInApplicationHasAMonotonicClock) {
  const auto a = TheApplication().MonotonicMs();
  EXPECT_GE(TheApplication().MonotonicMs(), a);
}
