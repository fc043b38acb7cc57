/*
 * Checks the countdown that drives the simulated clock, first on a bare TTick and then inside a
 * system. CountDown is called once per tick; when the count runs out, the system adds a minute to
 * its clock and reloads the count with its tick value, 4 in the fixture. TickDelay gives the pause
 * between ticks, which is long for the first sixteen ticks after a reset and short after that.
 * Tests that change globals put them back at the end.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "SystemFixture.h"
#include "framework/Tick.h"
#include "framework/SystemInternals.h"

using namespace zarn;

TEST(Tick, CountsDownToZeroAndStaysThere) {
  TTick tick;
  tick.SetTick(3);
  EXPECT_FALSE(tick.CountDown());
  EXPECT_FALSE(tick.CountDown());
  // True is returned just once, on the step from 1 to 0. A count already at 0 stays silent, so one
  // setting cannot fire twice.
  EXPECT_TRUE(tick.CountDown());
  EXPECT_EQ(tick.Tick(), 0);
  EXPECT_FALSE(tick.CountDown());
  EXPECT_EQ(tick.Tick(), 0);
}

TEST(Tick, NegativeCountIsClearedWithoutFiring) {
  TTick tick;
  tick.SetTick(-5);
  EXPECT_FALSE(tick.CountDown());
  EXPECT_EQ(tick.Tick(), 0);
}

TEST(Tick, StateColourShowsWhetherTheCountRuns) {
  TTick tick;
  for (auto [value, colour] : {std::pair{0, 0x55FFFFu}, {-1, 0x55FFFFu}, {1, 0x5151FFu}}) {
    tick.SetTick(value);
    EXPECT_EQ(tick.StateColour(), colour) << value;
  }
}

TEST(Tick, ClockMinutesCountFromMidnightPlusADay) {
  // A day is 1440 minutes, so 12:30 is 1440 + 12 * 60 + 30 = 2190.
  EXPECT_EQ(ClockMinutes(0, 0), 1440);
  EXPECT_EQ(ClockMinutes(23, 59), 2879);
  EXPECT_EQ(ClockMinutes(12, 30), 2190);
}

using SystemClock = SystemFixture;

TEST_F(SystemClock, ResetGivesTheLaunchersStartingState) {
  EXPECT_EQ(system->ScreenSize(), (TCell{110, 30}));
  EXPECT_EQ(FirstStatusRow, 27);
  EXPECT_EQ(MessageRow, 28);
  EXPECT_EQ(PenultimateRow, 29);
  EXPECT_EQ(LastRow, 30);
  EXPECT_EQ(system->Clock(), 1440);
  EXPECT_EQ(system->StartTime(), 1440);
  EXPECT_EQ(system->EndTime(), 2879);
  EXPECT_EQ(system->Tick(), 4);
  // Four times the tick value of 4.
  EXPECT_EQ(SystemInternals::LongDelayTicks(*system), 16);
  EXPECT_EQ(system->TickDelay(), 2150);
  EXPECT_FALSE(system->InputReceived());
  EXPECT_EQ(system->SavedLines().size(), 23u);
  EXPECT_TRUE(system->SoundOn());
}

TEST_F(SystemClock, EveryFourthTickIsAMinuteAndTheLongDelayEndsAfterSixteen) {
  for (int call = 1; call <= 17; ++call) {
    // Read before the countdown, because call 16 uses up the last long tick and call 17 is the
    // first to see 150.
    EXPECT_EQ(system->TickDelay(), call <= 16 ? 2150 : 150) << "before call " << call;
    const bool minute = system->CountDown();
    EXPECT_EQ(minute, call % 4 == 0) << call;
    if (call == 4) {
      EXPECT_EQ(system->Clock(), 1441);
      EXPECT_EQ(system->Tick(), 4);
    }
  }
  system->SetForceLongDelay(true);
  EXPECT_EQ(system->TickDelay(), 2150);
}

// The pace sets the long spell's delay, clamped; the short delay and the reset's pace stay.
TEST_F(SystemClock, ThePaceSetsTheLongDelay) {
  EXPECT_EQ(system->Pace(), 20);
  // The delay is 150 plus 100 for each step of pace, with the pace held within 0 to 600: 4 gives
  // 550, and 100000 counts as 600 and gives 60150.
  for (const auto& [pace, kept, delay] : {std::tuple{4, 4, 550}, {0, 0, 150}, {-3, 0, 150}, {600, 600, 60150},
                                          {100000, 600, 60150}}) {
    system->SetPace(pace);
    EXPECT_EQ(system->Pace(), kept) << pace;
    EXPECT_EQ(system->TickDelay(), delay) << pace;
  }
  system->ResetSystem();
  EXPECT_EQ(system->Pace(), 20);
}

TEST_F(SystemClock, ZeroReloadNeverAdvancesTheClock) {
  form.IsVisible = false;  // the system object is made while its form is hidden
  TSystem still(form, 0, 0, 0, 110, 30, false, false, false);
  // The global must point back at the fixture's system before this local one is destroyed.
  TheSystem = &still;
  still.ResetSystem();
  // Four times a tick value of 0 leaves no long spell, so the short delay applies at once.
  EXPECT_EQ(still.TickDelay(), 150);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(still.CountDown());
  EXPECT_EQ(still.Clock(), 1440);
  TheSystem = system.get();
}

TEST_F(SystemClock, LockedClockIgnoresTimeWindows) {
  system->SetTimeWindow(6, 30, 8, 0);
  ClockLocked = true;
  // The lock covers the reset too: it keeps the 6:30 to 8:00 window and does not go back to the
  // whole day.
  system->ResetSystem();
  system->SetTimeWindow(1, 0, 2, 0);
  // A global, so it is released before the checks and later tests find the clock unlocked.
  ClockLocked = false;
  EXPECT_EQ(system->Clock(), ClockMinutes(6, 30));
  EXPECT_EQ(system->StartTime(), ClockMinutes(6, 30));
  EXPECT_EQ(system->EndTime(), ClockMinutes(8, 0));
}

// Two of the four ticks are already spent. Had the count not restarted, the new window's first
// minute would have ended after two more.
TEST_F(SystemClock, ANewTimeWindowStartsWithAWholeMinute) {
  system->CountDown();
  system->CountDown();  // half of the old window's minute has gone
  system->SetTimeWindow(6, 0, 7, 30);
  for (int tick = 1; tick < 4; ++tick) EXPECT_FALSE(system->CountDown()) << tick;
  EXPECT_TRUE(system->CountDown());
  EXPECT_EQ(system->Clock(), ClockMinutes(6, 1));
}
