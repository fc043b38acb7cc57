// Saving and loading Marsh Loop: exact round trips, and saves that cannot be a game refused
// with the running game left as it was.
#include <cstdio>

#include "LoopSave.h"
#include "MarshLoopFixture.h"
#include "framework/ProgramValues.h"

using namespace marsh;

namespace {

class LoopSaveTest : public MarshLoopFixture {
 protected:
  // A game in the middle of things: U11 at the loop, D21 offered, points moving.
  void PlaySomeMoves() {
    Dispatch(kU11, Signal::WestbyStarter);
    ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
    TickUntil([&] { return StateOf(kU11) == TrainState::AtLoop; });
    ASSERT_TRUE(game->SwitchPoints(kEastPoints).Done);
    game->Tick();
  }
};

}  // namespace

TEST_F(LoopSaveTest, ASaveHasTheLayoutsLengthAndLoadsBackExactly) {
  PlaySomeMoves();
  const auto saved = SaveBytes(*game);
  // TSystem with 23 saved lines, two TTSect, two TLocoHold, then TTrTime and TDistance per train.
  EXPECT_EQ(saved.size(), 3511u + 2 * 5 + 2 * 14 + kTrainCount * (5 + 12));
  EXPECT_EQ(SaveLayout(*system).substr(0, 45), "TSystem:30,TTSect,TTSect,TLocoHold,TLocoHold,");

  const auto log = game->Log();
  game->NewGame();
  ASSERT_NE(SaveBytes(*game), saved);
  LoadBytes(*game, saved);
  EXPECT_EQ(SaveBytes(*game), saved);
  EXPECT_EQ(StateOf(kU11), TrainState::AtLoop);
  EXPECT_TRUE(game->PointsMoving(kEastPoints));
  EXPECT_EQ(game->Log(), log);
}

TEST_F(LoopSaveTest, ASaveThatCannotBeAGameIsRefusedAndTheGameGoesOn) {
  PlaySomeMoves();
  const auto good = SaveBytes(*game);
  game->Tick();
  const auto running = SaveBytes(*game);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  auto truncated = good;
  truncated.resize(good.size() - 7);
  auto longer = good;
  longer.push_back(0);
  auto badClock = good;
  badClock[25] = 0x7F;  // FClock's high byte: far beyond the shift
  auto badState = good;
  badState[good.size() - 1 - 12] = 0x0E;  // the last train's flag: no such state
  auto badBooking = good;
  badBooking[3511 + 2 * 5 + 2 * 14 + 3] = 0x7F;  // the first train's booked time's high byte
  auto badScore = good;
  badScore[16] = 0x40;  // FStateValueC's high byte
  const std::vector<Case> cases{{"cut short", truncated},
                                {"too long", longer},
                                {"empty", {}},
                                {"a clock outside the shift", badClock},
                                {"a state that does not exist", badState},
                                {"a booking outside the shift", badBooking},
                                {"a score no shift gives", badScore}};
  for (const Case& c : cases) {
    EXPECT_THROW(LoadBytes(*game, c.bytes), SaveError) << c.what;
    EXPECT_EQ(SaveBytes(*game), running) << c.what;
  }
}

TEST_F(LoopSaveTest, TheSaveFileIsNamedForTheProgramAndAMissingOneIsReported) {
  ProgramDir = ::testing::TempDir();
  ProgramName = "ML26";
  SaveExtension = "SAV";
  const std::string path = SaveFileName();
  EXPECT_EQ(path, ProgramDir + "ML26.SAV");
  PlaySomeMoves();
  SaveToFile(*game, path);
  const auto saved = SaveBytes(*game);
  game->NewGame();
  LoadFromFile(*game, path);
  EXPECT_EQ(SaveBytes(*game), saved);
  std::remove(path.c_str());
  try {
    LoadFromFile(*game, path);
    ADD_FAILURE() << "a missing save loaded";
  } catch (const SaveError& e) {
    EXPECT_NE(std::string(e.what()).find("ML26.SAV could not be read"), std::string::npos) << e.what();
  }
  EXPECT_EQ(SaveBytes(*game), saved);
}
