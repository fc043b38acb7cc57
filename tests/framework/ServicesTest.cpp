#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/Installed.h"
#include "testing/SteppedClock.h"

using namespace zarn;

TEST(Services, StandInApplicationHasAMonotonicClock) {
  const auto a = TheApplication().MonotonicMs();
  EXPECT_GE(TheApplication().MonotonicMs(), a);
}

TEST(Services, AnInstalledServiceIsTakenOutWhateverEndsItsScope) {
  Application& standIn = TheApplication();
  SteppedClock clock;
  int undone = 0;
  try {
    Installed<InstallApplication> installed(clock);
    Installation unit([] {}, [&] { ++undone; });
    EXPECT_EQ(&TheApplication(), &clock);
    throw 42;  // not one of the kit's
  } catch (int) {
  }
  EXPECT_EQ(&TheApplication(), &standIn);
  EXPECT_EQ(undone, 1);
}
