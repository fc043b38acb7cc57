// Marsh Loop's rules: a train through the loop, two crossing there, the moves the line
// refuses, the score and the end of the shift.
#include "LoopSave.h"
#include "LoopScreen.h"
#include "MarshLoopFixture.h"

using namespace zarn;

using namespace marsh;

// The log speaks of "a train" without its name, because U11 has not been described yet.
TEST_F(MarshLoopFixture, NewShiftOffersTheFirstTrainAtSixWithTheLogStarted) {
  EXPECT_EQ(game->Clock(), ClockMinutes(6, 0));
  EXPECT_EQ(StateOf(kU11), TrainState::Offered);
  EXPECT_FALSE(game->Described(kU11));
  EXPECT_EQ(StateOf(kD21), TrainState::Due);
  EXPECT_EQ(game->Score(), 0);
  ASSERT_EQ(game->Log().size(), 2u);
  EXPECT_EQ(game->Log()[1], "06:00 A train is offered at Westby.");
}

TEST_F(MarshLoopFixture, ATrainRunsThroughTheLoopAndScoresOnTime) {
  Dispatch(kU11, Signal::WestbyStarter);
  EXPECT_EQ(StateOf(kU11), TrainState::FirstSection);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  EXPECT_TRUE(game->SignalClear(Signal::LoopHomeUp));
  // Clearing the home signal locks the points the train will run over. The lock lasts until the
  // train is at the loop, which is checked again below.
  EXPECT_TRUE(game->PointsLocked(kWestPoints));
  auto events = TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop; });
  EXPECT_EQ(events.back().Kind, EventKind::ReachedLoop);
  EXPECT_EQ(game->RoadOf(kU11), kMainRoad);
  EXPECT_FALSE(game->PointsLocked(kWestPoints));
  ASSERT_TRUE(game->ClearSignal(Signal::LoopStarterUpMain).Done);
  events = TickUntil([&] { return StateOf(kU11) == TrainState::Arrived; });
  EXPECT_EQ(events.back().Kind, EventKind::Arrived);
  // On time means 06:12, so the full arrival points are due with nothing taken off.
  EXPECT_EQ(game->Clock(), ClockMinutes(6, 12));
  EXPECT_EQ(game->MinutesLate(kU11), 0);
  EXPECT_EQ(game->Score(), kArrivalPoints);
  // The distance counter runs on through the stop at the loop: one section's chains for the west
  // section and one for the east.
  EXPECT_EQ(game->State().Runs[kU11].DistValue1(), 2u * kSectionChains);
  EXPECT_EQ(game->Log().back(), "06:12 U11 arrives at Eastholm, on time.");
}

TEST_F(MarshLoopFixture, ATrainStopsAtASignalAtDangerAndRunsOnWhenItClears) {
  Dispatch(kU11, Signal::WestbyStarter);
  const auto events = TickUntil([&] { return game->State().Sections[kWestSection].Paused(); });
  EXPECT_EQ(events.back().Kind, EventKind::StoodAtSignal);
  // While the section is paused its tick count must stand still, although the clock goes on for
  // three minutes. Otherwise the train would gain ground in front of a signal at danger.
  const int standing = game->State().Sections[kWestSection].Tick();
  TickMinutes(3);
  EXPECT_EQ(game->State().Sections[kWestSection].Tick(), standing);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop; }, standing + 2);
}

TEST_F(MarshLoopFixture, TwoTrainsCrossAtTheLoop) {
  Dispatch(kU11, Signal::WestbyStarter);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);  // U11 into the main road
  // D21 is only due at six and not booked away until 06:06, so time passes in this call. U11's
  // home signal is cleared beforehand so that it runs on meanwhile instead of standing at it.
  Dispatch(kD21, Signal::EastholmStarter);
  // D21 must take the loop: the main road is U11's.
  EXPECT_EQ(game->ClearSignal(Signal::LoopHomeDown).Message, "The main road at Marsh Loop is occupied: set the points X at this end for the loop first. 1 point lost.");
  ASSERT_TRUE(game->SwitchPoints(kEastPoints).Done);
  EXPECT_EQ(game->ClearSignal(Signal::LoopHomeDown).Message, "The points are still moving: clear the signal when their X is yellow. 1 point lost.");
  // A switch takes effect only after some ticks. Until the points have come to rest the home
  // signal is refused, as the line above has just shown.
  TickUntil([&] { return !game->PointsMoving(kEastPoints); });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeDown).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop && StateOf(kD21) == TrainState::AtLoop; });
  EXPECT_EQ(game->RoadOf(kD21), kLoopRoad);
  // U11 leaves by the east points, which now lead to the loop: they must go back first.
  EXPECT_EQ(game->ClearSignal(Signal::LoopStarterUpMain).Message, "The points are not set for the main road: click their X first. 1 point lost.");
  ASSERT_TRUE(game->SwitchPoints(kEastPoints).Done);
  TickUntil([&] { return !game->PointsMoving(kEastPoints); });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopStarterUpMain).Done);
  // The west points still lie for the main road, by which U11 came in. D21 leaves from the loop,
  // so they have to be moved over before its starter can clear.
  ASSERT_TRUE(game->SwitchPoints(kWestPoints).Done);
  TickUntil([&] { return !game->PointsMoving(kWestPoints); });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopStarterDownLoop).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::Arrived && StateOf(kD21) == TrainState::Arrived; });
  EXPECT_EQ(game->ArrivedCount(), 2);
  // On time, less a point for each of the three moves refused on the way.
  EXPECT_EQ(game->Score(), 2 * kArrivalPoints - 3);
  EXPECT_EQ(game->RefusedMoves(), 3);
}

TEST_F(MarshLoopFixture, TheLineRefusesConflictingMoves) {
  struct Case {
    const char* what;
    std::function<Outcome()> move;
    std::string message;
  };
  // Each case starts from U11 running to the loop with its home signal cleared into the main road.
  Dispatch(kU11, Signal::WestbyStarter);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  // D21 must be offered but not yet described for the first case. U11 must still be short of the
  // loop, since its arrival would free the west points and end the clearing that the last two
  // cases rely on.
  TickUntil([&] { return StateOf(kD21) == TrainState::Offered; });
  const std::vector<Case> cases{
      {"an undescribed train", [&] { return game->ClearSignal(Signal::EastholmStarter); },
       "Describe the train first: click on it. 1 point lost."},
      {"a signal with no train", [&] { return game->ClearSignal(Signal::LoopStarterUpLoop); },
       "No train is waiting for that signal: it is for an up train standing in the loop at Marsh Loop. 1 point lost."},
      {"points under a cleared signal", [&] { return game->SwitchPoints(kWestPoints); },
       "The points are locked by a cleared signal: they are free once its train is at the loop. 1 point lost."},
      {"a signal cleared twice", [&] { return game->ClearSignal(Signal::LoopHomeUp); },
       "That signal is already cleared. 1 point lost."},
  };
  // No tick passes between the cases and a refused move changes nothing on the line, so each one
  // meets the same situation. The moves are stored as functions so that they run here, after the
  // score has been read.
  for (const Case& c : cases) {
    const int score = game->Score();
    const Outcome outcome = c.move();
    EXPECT_FALSE(outcome.Done) << c.what;
    EXPECT_EQ(outcome.Message, c.message) << c.what;
    // Each refused move costs a point and is logged.
    EXPECT_EQ(game->Score(), score - kRefusedMovePenalty) << c.what;
    // A log line opens with the time and a space, as in "06:05 ", which is six characters. The
    // nine after them are the word, its colon and a space.
    EXPECT_EQ(game->Log().back().substr(6, 9), "Refused: ") << c.what;
  }
  EXPECT_EQ(game->RefusedMoves(), static_cast<int>(cases.size()));
  EXPECT_EQ(game->WrongDescriptions(), 0);
  // Once described, D21 passes the check that refused it in the first case and comes to the next
  // one, its booked time.
  ASSERT_TRUE(game->Describe(kD21, "D21").Done);
  const Outcome early = game->ClearSignal(Signal::EastholmStarter);
  EXPECT_EQ(early.Message, "D21 is not booked away until 06:06. 1 point lost.");
  EXPECT_EQ(StateOf(kD21), TrainState::Offered);
}

TEST_F(MarshLoopFixture, TheSingleLineTakesOneTrainAtATime) {
  Dispatch(kU11, Signal::WestbyStarter);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop; });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopStarterUpMain).Done);  // into the east section
  TickUntil([&] { return StateOf(kD21) == TrainState::Offered; });
  ASSERT_TRUE(game->Describe(kD21, "D21").Done);
  // From 06:06 the booked time no longer holds D21 back, so the occupied section is the only
  // reason left for refusing it.
  TickUntil([&] { return game->Clock() >= ClockMinutes(6, 6); });
  const Outcome headOn = game->ClearSignal(Signal::EastholmStarter);
  EXPECT_FALSE(headOn.Done);
  EXPECT_EQ(headOn.Message, "The single line is occupied: wait until the train in the section is through. 1 point lost.");
  TickUntil([&] { return StateOf(kU11) == TrainState::Arrived; });
  EXPECT_TRUE(game->ClearSignal(Signal::EastholmStarter).Done);
}

TEST_F(MarshLoopFixture, AWrongDescriptionCostsPointsAndLeavesTheTrainUndescribed) {
  const Outcome wrong = game->Describe(kU11, "U12");
  EXPECT_FALSE(wrong.Done);
  // The score starts at 0 and may fall below it: here it is the penalty alone.
  EXPECT_EQ(game->Score(), -kWrongDescriptionPenalty);
  EXPECT_FALSE(game->Described(kU11));
  EXPECT_TRUE(game->Describe(kU11, "U11").Done);
  EXPECT_FALSE(game->Describe(kU11, "U11").Done);  // once only
}

TEST_F(MarshLoopFixture, ALateArrivalScoresLessAndTheShiftEndsAtHalfPastSeven) {
  Dispatch(kU11, Signal::WestbyStarter);
  // Fifteen minutes outlast the booked wait at the loop, which would otherwise absorb the delay
  // and bring the train in on time.
  TickMinutes(15);  // standing at the loop's home signal, past the time booked for waiting at the loop
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop; });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopStarterUpMain).Done);
  TickUntil([&] { return StateOf(kU11) == TrainState::Arrived; });
  const int late = game->MinutesLate(kU11);
  EXPECT_GT(late, 0);
  // Each minute late takes one point off, so a train 4 minutes late would bring kArrivalPoints -
  // 4.
  EXPECT_EQ(game->Score(), kArrivalPoints - late);

  // The shift lasts 90 minutes from six o'clock, so 100 minutes' worth of ticks is enough to reach
  // its end from any point.
  const auto events = TickUntil([&] { return game->Over(); }, 100 * kTicksPerMinute);
  EXPECT_EQ(events.back().Kind, EventKind::ShiftOver);
  EXPECT_EQ(game->Clock(), ClockMinutes(kEndHour, kEndMinute));
  // After the end a tick brings no events, and a move is turned down without the "1 point lost" of
  // an ordinary refusal.
  EXPECT_TRUE(game->Tick().empty());
  EXPECT_EQ(game->ClearSignal(Signal::WestbyStarter).Message, "The shift is over.");
}

TEST_F(MarshLoopFixture, TheLogKeepsTheLatestLinesInTheSavedLines) {
  for (int i = 0; i < 30; ++i) game->Describe(kU11, "D23");  // each wrong one is logged
  const auto log = game->Log();
  ASSERT_EQ(log.size(), system->SavedLines().size());
  EXPECT_EQ(log.back(), "06:00 Wrong description D23 at Westby.");
  // The mark counts lines ever written, not lines kept: two from the start of the shift and 30
  // wrong descriptions make 32.
  EXPECT_EQ(system->LineMark(), 32u);
}

TEST(MarshLoopScreen, TheHelpFitsAboveTheStatusLinesAndEveryButtonHasItsKey) {
  const auto lines = HelpLines();
  EXPECT_LE(lines.size(), 26u);  // rows 1 to 26; the status lines follow
  for (const std::string& line : lines) EXPECT_LE(line.size(), 108u) << line;
  for (int b = 0; b < kButtonCount; ++b) {
    // The cast needs the buttons to be numbered from 0 without gaps. The key must be a capital
    // letter, because the lower-case one is worked out from its distance to 'A': 'P' is 15 after
    // it, and 15 after 'a' is 'p'.
    const auto button = static_cast<Button>(b);
    const char key = ButtonKey(button);
    EXPECT_EQ(ButtonOfKey(key), button) << key;
    EXPECT_EQ(ButtonOfKey(static_cast<char>(key - 'A' + 'a')), button) << key;  // either case
  }
  EXPECT_EQ(ButtonOfKey(' '), Button::Pause);
  EXPECT_EQ(ButtonOfKey('Z'), std::nullopt);
}

TEST_F(MarshLoopFixture, ThreeTrainsLockedOnTheSingleLineAndTheLoopAreAStandstill) {
  Dispatch(kD21, Signal::EastholmStarter);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeDown).Done);  // D21 into the main road
  TickUntil([&] { return StateOf(kD21) == TrainState::AtLoop; });
  EXPECT_FALSE(game->Standstill());
  Dispatch(kD22, Signal::EastholmStarter);
  // Possible only because D21 is already at the loop: until then its cleared home signal would
  // keep these points locked.
  ASSERT_TRUE(game->SwitchPoints(kEastPoints).Done);
  TickUntil([&] { return !game->PointsMoving(kEastPoints); });
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeDown).Done);  // D22 into the loop
  EXPECT_FALSE(game->Standstill());  // both roads taken, but the west section is free
  TickUntil([&] { return StateOf(kD22) == TrainState::AtLoop; });
  ASSERT_TRUE(game->Describe(kU11, "U11").Done);
  ASSERT_TRUE(game->ClearSignal(Signal::WestbyStarter).Done);  // U11 into the west section
  // D21 and D22 hold both roads and need the west section to go on, while U11 holds that section
  // and needs a road. No train can move, and U11's home signal is refused for the same reason.
  EXPECT_TRUE(game->Standstill());
  EXPECT_EQ(game->ClearSignal(Signal::LoopHomeUp).Done, false);
}

// A goods train runs at half a passenger train's speed, and a save made while it runs loads
// back as it was.
TEST_F(MarshLoopFixture, AGoodsTrainTakesTwiceAsLongOverASectionAndItsRunIsSaved) {
  game->NewGame(2, Difficulty::Hard, Pace::Normal);
  // Looks for the first goods train by index. The search has no upper bound, so it needs a
  // timetable that contains one.
  int goods = 0;
  while (!game->Train(goods).Goods) ++goods;
  const Direction d = game->Train(goods).Dir;
  ASSERT_EQ(goods, 0) << "the timetable's first train is its first goods train";
  Dispatch(goods, d == Direction::Up ? Signal::WestbyStarter : Signal::EastholmStarter);
  ASSERT_TRUE(game->ClearSignal(d == Direction::Up ? Signal::LoopHomeUp : Signal::LoopHomeDown).Done);
  // This many ticks take a passenger train over the whole section. At half speed the goods train
  // is then at 0.5, with half the section's chains counted. Its home signal is already cleared, so
  // nothing stops it on the way.
  for (int i = 0; i < kSectionTicks; ++i) game->Tick();
  EXPECT_EQ(StateOf(goods), TrainState::FirstSection);
  EXPECT_DOUBLE_EQ(game->Progress(goods), 0.5);
  EXPECT_EQ(game->State().Runs[goods].DistValue1(), static_cast<std::uint32_t>(kSectionChains / 2));
  const auto saved = SaveBytes(*game);
  LoadBytes(*game, saved);
  // Saving, loading and saving again must give the same bytes, which covers everything the save
  // holds.
  EXPECT_EQ(SaveBytes(*game), saved);
  // The half still to run takes kSectionTicks more, so the loaded train must go on from where it
  // was. The full section's chains at the end show that loading did not restart the distance
  // count.
  TickUntil([&] { return StateOf(goods) == TrainState::AtLoop; }, kSectionTicks);
  EXPECT_EQ(game->State().Runs[goods].DistValue1(), static_cast<std::uint32_t>(kSectionChains));
}
