// Saving and loading Marsh Loop: exact round trips, and saves that cannot be a game refused
// with the running game left as it was.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "LoopSave.h"
#include "MarshLoopFixture.h"
#include "framework/ProgramValues.h"

using namespace zarn;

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

namespace {

// Byte offsets in a save: the system record's fields, then the line's records.
constexpr std::size_t kTickAt = 0, kOverAt = 4, kTimetableAt = 5, kLevelAt = 9, kScoreAt = 13, kPaceAt = 17,
                      kClockAt = 22, kLineMarkAt = 34;
constexpr std::size_t kLineAt = 3511, kWestSectionAt = kLineAt, kWestPointsAt = kLineAt + 2 * 5,
                      kTrainsAt = kLineAt + 2 * 5 + 2 * 14;
constexpr std::size_t TrainFlagAt(int train) { return kTrainsAt + 17 * train + 4; }
// A run's record: the arrival minute, the chains run, the departure minute.
constexpr std::size_t ChainsAt(int train) { return kTrainsAt + 17 * train + 5 + 4; }
constexpr std::size_t LeftAt(int train) { return ChainsAt(train) + 4; }

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::int64_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i));
}

}  // namespace

// Saves that only a changed file can hold: each is refused naming the field, and the running
// game stays exactly as it was.
TEST_F(LoopSaveTest, ASaveNoShiftCanMakeIsRefusedNamingTheField) {
  // 06:06: U11, away at 06:02, runs up to Marsh Loop under a cleared route into the main road.
  Dispatch(kU11, Signal::WestbyStarter);
  ASSERT_TRUE(game->ClearSignal(Signal::LoopHomeUp).Done);
  TickUntil([&] { return game->Clock() == ClockMinutes(6, 6); });
  ASSERT_EQ(StateOf(kU11), TrainState::FirstSection);
  const auto good = SaveBytes(*game);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> change;
    std::string named;
  };
  const std::vector<Case> cases{
      {"a score no shift gives", [](auto& b) { Put32(b, kScoreAt, 99999); }, "The score (FStateValueC) is 99999"},
      {"a clock tick of 0", [](auto& b) { Put32(b, kTickAt, 0); }, "The clock's tick count (Tick) is 0"},
      {"a clock tick of -5", [](auto& b) { Put32(b, kTickAt, -5); }, "(Tick) is -5"},
      {"a clock tick that never runs out", [](auto& b) { Put32(b, kTickAt, 2147483647); }, "(Tick) is 2147483647"},
      {"a clock outside the shift", [](auto& b) { Put32(b, kClockAt, ClockMinutes(8, 0)); }, "The clock (FClock)"},
      {"a log mark of four thousand million", [](auto& b) { Put32(b, kLineMarkAt, 4000000000LL); }, "(FLineMark) is 4000000000"},
      {"the shift over at 06:06", [](auto& b) { b[kOverAt] = 1; }, "The shift's end (FStateFlag) is set at 06:06"},
      {"the points lying for the loop under a route into the main road", [](auto& b) { Put32(b, kWestPointsAt + 4, 1); },
       "The lie of the west points is for the loop, where the cleared route of train 1 (U11) runs over them into the main road"},
      {"the points moving under a cleared route", [](auto& b) { Put32(b, kWestPointsAt, 2); },
       "The count of the west points (Tick) is 2"},
      {"a train further on than the time since it left", [](auto& b) { Put32(b, LeftAt(kU11), ClockMinutes(6, 6)); },
       "have gone since it left at 06:06"},
      {"more chains run than its section has counted", [](auto& b) { Put32(b, ChainsAt(kU11), 320); },
       "The chains run by train 1 (U11) is 320"},
      {"a score and a log no time allows",
       [](auto& b) {
         Put32(b, kScoreAt, -3000000);
         Put32(b, kLineMarkAt, 1000000);
       },
       "wrong descriptions and refused moves are more than 06:06 leaves time for"},
      {"a log longer than the shift's moves", [](auto& b) { Put32(b, kLineMarkAt, 9); }, "The log's count (FLineMark) is 9"},
      {"a section holding its train for good", [](auto& b) { Put32(b, kWestSectionAt, 0); },
       "The count of the west section (Tick) is 0"},
      {"two trains in one section",
       [](auto& b) {
         b[TrainFlagAt(kU11)] = 0x44;  // running to Eastholm
         b[TrainFlagAt(kD21)] = 0x42;  // running from Eastholm
       },
       "Two trains are in the east section"},
      {"no such pace", [](auto& b) { Put32(b, kPaceAt, 7); }, "The pace (FStateValueB) is 7"},
      {"no such difficulty", [](auto& b) { Put32(b, kLevelAt, 2); }, "The difficulty (FStateValueAInitial) is 2"},
      {"no such timetable", [](auto& b) { Put32(b, kTimetableAt, 0); }, "The timetable's number (FStateValueA) is 0"},
      {"a booking the timetable does not make", [](auto& b) { Put32(b, kTrainsAt, ClockMinutes(6, 3)); },
       "The booked time of train 1 (U11) is 1803"},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.change(bytes);
    try {
      LoadBytes(*game, bytes);
      ADD_FAILURE() << c.what << " loaded";
    } catch (const SaveError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(SaveBytes(*game), good) << c.what;
  }
}

TEST_F(LoopSaveTest, ASaveOfTheFirstVersionLoadsAsTheFirstTimetableAtTheNormalPace) {
  PlaySomeMoves();
  auto old = SaveBytes(*game);
  Put32(old, kTimetableAt, 100);  // what a reset leaves in the state values
  Put32(old, kLevelAt, 100);
  Put32(old, kPaceAt, 5);
  old[21] = 0;  // no forced long delay
  game->NewGame(7, Difficulty::Hard, Pace::Fast);
  LoadBytes(*game, old);
  EXPECT_EQ(TimetableName(game->Schedule()), "Timetable 1 (easy)");
  EXPECT_EQ(game->CurrentPace(), Pace::Normal);
  EXPECT_EQ(StateOf(kU11), TrainState::AtLoop);
}

// The version before this one kept the difficulty as 0 or 1 and booked its timetables
// otherwise: a save that this version's rules allow plays on, any other is refused saying why.
TEST_F(LoopSaveTest, ASaveOfTheVersionBeforeLoadsWhenItsTimetableStandsAndIsRefusedClearlyWhenNot) {
  PlaySomeMoves();
  auto easy = SaveBytes(*game);
  Put32(easy, kLevelAt, 0);
  auto hard = easy;
  Put32(hard, kLevelAt, 1);  // timetable 1 hard then had other trains than it has now
  game->NewGame(7, Difficulty::Hard, Pace::Fast);
  const auto running = SaveBytes(*game);
  try {
    LoadBytes(*game, hard);
    ADD_FAILURE() << "an earlier hard timetable loaded";
  } catch (const SaveError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("it was saved by an earlier version of Marsh Loop, whose timetables were booked "
                                          "and scored otherwise, and it cannot be played on under this version's (",
                                          0),
              0u)
        << e.what();
    EXPECT_NE(std::string(e.what()).find("Start a new shift"), std::string::npos) << e.what();
  }
  EXPECT_EQ(SaveBytes(*game), running);
  LoadBytes(*game, easy);
  EXPECT_EQ(TimetableName(game->Schedule()), "Timetable 1 (easy)");
  EXPECT_EQ(StateOf(kU11), TrainState::AtLoop);
  EXPECT_EQ(system->StateValueAInitial(), LevelCode(Difficulty::Easy));  // saved again as this version
}

TEST_F(LoopSaveTest, SavingOntoAFolderSaysWhatToDo) {
  const std::string path = ::testing::TempDir() + "MARSHFOLDER.SAV";
  std::filesystem::create_directories(path);
  try {
    SaveToFile(*game, path);
    ADD_FAILURE() << "saved onto a folder";
  } catch (const SaveError& e) {
    EXPECT_EQ(std::string(e.what()),
              "The game could not be saved to " + path + ": is a folder. Move or rename that folder, then save again.");
  }
  std::filesystem::remove_all(path);
}
