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

int PlayedScore(LoopLine& game, int reactionTicks,
                ScriptedSignaller::Style style = ScriptedSignaller::ReadsTheTimetable) {
  ScriptedSignaller signaller(game, reactionTicks, style);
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
    const int score = PlayedScore(*game, reaction, ScriptedSignaller::Hasty);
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

// The clock, the reactions and the moves as a person makes them, one at a time, tick by tick:
// every timetable of either difficulty can be worked to the maximum at every pace, so no
// booking asks for two moves closer together than a person can make them. At the fast pace,
// the expert's, that takes a reaction a little under a second.
TEST_F(MarshLoopFixture, EveryTimetableCanBeWorkedToTheMaximumAtEveryPaceWithAPersonsReaction) {
  struct Case {
    Pace pace;
    int reactionMs;
  };
  const Case cases[] = {{Pace::Slow, 2500}, {Pace::Normal, 1500}, {Pace::Fast, 900}};
  for (const Case& c : cases) {
    const int reaction = ScriptedSignaller::ReactionTicks(c.reactionMs, c.pace);
    for (Difficulty level : {Difficulty::Easy, Difficulty::Hard}) {
      int short_ = 0;
      for (int number = kFirstTimetable; number <= kLastTimetable; ++number) {
        game->NewGame(number, level, c.pace);
        ScriptedSignaller signaller(*game, reaction, ScriptedSignaller::ReadsTheTimetable);
        signaller.PlayShift(120 * kTicksPerMinute, false);  // the rules are checked elsewhere
        if (game->Score() != kMaximumScore && short_++ < 5)
          ADD_FAILURE() << TimetableName(game->Schedule()) << " at the " << PaceName(c.pace) << " pace with "
                        << c.reactionMs << " ms: " << game->Score();
      }
    }
  }
}

// The same hasty player, who sends a train on from the loop as soon as it can, loses points on
// hard timetables that it keeps on easy ones: the passenger train stuck behind a goods train.
TEST_F(MarshLoopFixture, HardTimetablesScoreClearlyLessThanEasyOnesForTheSamePlayer) {
  for (Pace pace : {Pace::Slow, Pace::Normal}) {
    const int reaction = ScriptedSignaller::ReactionTicks(pace == Pace::Slow ? 2500 : 1500, pace);
    int total[kDifficultyCount] = {};
    for (Difficulty level : {Difficulty::Easy, Difficulty::Hard})
      for (int number = kFirstTimetable; number < kFirstTimetable + 50; ++number) {
        game->NewGame(number, level, pace);
        total[static_cast<int>(level)] += PlayedScore(*game, reaction, ScriptedSignaller::Hasty);
      }
    std::printf("hasty player, %s pace: easy %.1f, hard %.1f of %d\n", PaceName(pace), total[0] / 50.0, total[1] / 50.0,
                kMaximumScore);
    EXPECT_GE(total[0] - total[1], 2 * 50) << PaceName(pace);
  }
}
