// Playing whole shifts: the pace, a scripted signaller reacting as a person does, and the
// timetables made from their numbers.
#include <cstdio>
#include <set>

#include "LoopSave.h"
#include "MarshLoopFixture.h"
#include "ScriptedSignaller.h"

using namespace zarn;

using namespace marsh;

namespace {

// A person reacts in about a second and a half.
constexpr int kHumanReactionMs = 1500;

int PlayedScore(LoopLine& game, int reactionTicks) {
  ScriptedSignaller signaller(game, reactionTicks);
  signaller.PlayShift();
  EXPECT_TRUE(game.Over());
  return game.Score();
}

}  // namespace

TEST_F(MarshLoopFixture, EachPaceSetsTheTickDelayAndIsKeptWithTheSave) {
  struct Case {
    Pace pace;
    int tickDelay;
  };
  for (const Case& c : {Case{Pace::Slow, 550}, Case{Pace::Normal, 350}, Case{Pace::Fast, 150}}) {
    game->NewGame(kFirstTimetable, Difficulty::Easy, c.pace);
    for (int i = 0; i < 5 * kTicksPerMinute; ++i) game->Tick();  // past the long spell of a reset
    EXPECT_EQ(system->TickDelay(), c.tickDelay) << PaceName(c.pace);
    const auto saved = SaveBytes(*game);
    game->NewGame(kFirstTimetable, Difficulty::Easy, Pace::Normal);
    game->SetPace(c.pace == Pace::Fast ? Pace::Slow : Pace::Fast);
    LoadBytes(*game, saved);
    EXPECT_EQ(game->CurrentPace(), c.pace);
    EXPECT_EQ(system->TickDelay(), c.tickDelay) << PaceName(c.pace);
  }
}

TEST_F(MarshLoopFixture, APlayerReactingInOneAndAHalfSecondsScoresThreeQuartersAtTheSlowAndNormalPace) {
  for (Pace pace : {Pace::Slow, Pace::Normal, Pace::Fast}) {
    game->NewGame(kFirstTimetable, Difficulty::Easy, pace);
    const int reaction = ScriptedSignaller::ReactionTicks(kHumanReactionMs, pace);
    const int score = PlayedScore(*game, reaction);
    std::printf("pace %-6s reaction %d ticks: %d of %d\n", PaceName(pace), reaction, score, kMaximumScore);
    if (pace != Pace::Fast) {
      EXPECT_GE(4 * score, 3 * kMaximumScore) << PaceName(pace);
    }
  }
}

TEST_F(MarshLoopFixture, TheSameNumberGivesTheSameTimetableAndEveryOneCanBeWorkedOnTime) {
  std::set<std::string> different;
  for (Difficulty level : {Difficulty::Easy, Difficulty::Hard}) {
    for (int number = kFirstTimetable; number < kFirstTimetable + 60; ++number) {
      const Timetable timetable = MakeTimetable(number, level);
      const Timetable again = MakeTimetable(number, level);
      std::string shape;
      for (int t = 0; t < kTrainCount; ++t) {
        EXPECT_EQ(again.Trains[t].Code, timetable.Trains[t].Code);
        EXPECT_EQ(again.Trains[t].Hour * 60 + again.Trains[t].Minute, timetable.Trains[t].Hour * 60 + timetable.Trains[t].Minute);
        shape += timetable.Trains[t].Code + ClockText(ClockMinutes(timetable.Trains[t].Hour, timetable.Trains[t].Minute));
      }
      different.insert(shape);
      game->NewGame(number, level, Pace::Normal);
      EXPECT_EQ(PlayedScore(*game, 0), kMaximumScore) << TimetableName(timetable);
    }
  }
  EXPECT_GT(different.size(), 100u);
  const Timetable first = MakeTimetable(kFirstTimetable, Difficulty::Easy);
  EXPECT_EQ(first.Trains[0].Code, "U11");
  EXPECT_EQ(first.Trains[5].Code, "D23");
  EXPECT_EQ(first.Trains[5].Minute, 46);
  EXPECT_EQ(TimetableName(first), "Timetable 1 (easy)");
}
