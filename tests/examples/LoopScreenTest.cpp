// What Marsh Loop's screen says, read back cell by cell from the kit's screen in memory: which
// way each signal reads and whether it is clear, a cleared route on the track, how the points
// lie, what a train at a platform wants, the status line, and the help screen.
#include <gtest/gtest.h>

#include "LoopScreen.h"
#include "testing/TestScreen.h"

using namespace zarn;

using namespace marsh;

namespace {

constexpr TColour kGreen = 0x00D000, kRed = 0x0000FF, kWhite = 0xFFFFFF, kYellow = 0x55FFFF;

class LoopScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { game.NewGame(); }
  void Draw() {
    screen.Window().Repaint();
    DrawScreen(game, state);
  }
  std::string Row(int row) { return screen.Canvas().RowText(row); }
  char Char(int column, int row) { return screen.Canvas().At(column, row).Char; }
  TColour Fore(int column, int row) { return screen.Canvas().At(column, row).Fore; }
  TColour Back(int column, int row) { return screen.Canvas().At(column, row).Back; }
  void TickUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2000 && !done(); ++i) game.Tick();
    ASSERT_TRUE(done());
  }

  TestScreen screen{110, 30, kTicksPerMinute};
  LoopLine game{screen.System()};
  ScreenState state;
};

}  // namespace

TEST_F(LoopScreenTest, SignalsShowWhichWayTheyReadAndPointsHowTheyLie) {
  Draw();
  for (Signal s : kSignals) {
    const TCell at = SignalCell(s);
    const int arrowRow = at.Row == 8 ? 7 : 11;
    EXPECT_EQ(Char(at.Column, at.Row), 'O');
    EXPECT_EQ(Fore(at.Column, at.Row), kRed);
    EXPECT_EQ(Char(at.Column, arrowRow), s <= Signal::LoopStarterUpLoop ? '>' : '<') << static_cast<int>(s);
  }
  EXPECT_NE(Row(13).find("set for main"), std::string::npos) << Row(13);
  ASSERT_TRUE(game.SwitchPoints(kEastPoints).Done);
  Draw();
  EXPECT_NE(Row(13).find("moving to loop"), std::string::npos) << Row(13);
}

TEST_F(LoopScreenTest, ATrainAtThePlatformSaysWhatItWantsAndAClearedRouteIsGreen) {
  Draw();
  EXPECT_EQ(Row(10).substr(3, 4), "?""?""?>");
  EXPECT_EQ(Fore(4, 10), kWhite);  // describe it
  ASSERT_TRUE(game.Describe(0, "U11").Done);
  Draw();
  EXPECT_EQ(Row(10).substr(3, 4), "U11>");
  EXPECT_EQ(Fore(4, 10), kYellow);  // waiting for its time
  TickUntil([&] { return game.Clock() >= ClockMinutes(6, 2); });
  Draw();
  EXPECT_EQ(Back(4, 10), kYellow);  // ready: clear its signal
  ASSERT_TRUE(game.ClearSignal(Signal::WestbyStarter).Done);
  ASSERT_TRUE(game.ClearSignal(Signal::LoopHomeUp).Done);
  Draw();
  EXPECT_EQ(Fore(SignalCell(Signal::LoopHomeUp).Column, 10), kGreen);
  for (int column = 50; column < 60; ++column) {
    EXPECT_EQ(Char(column, 10), '=') << column;
    EXPECT_EQ(Fore(column, 10), kGreen) << column;
  }
  EXPECT_NE(Row(13).find("set for main, locked"), std::string::npos) << Row(13);
}

TEST_F(LoopScreenTest, TheStatusLineShowsThePaceAndTheTimetableAndHelpReplacesTheLine) {
  game.NewGame(4711, Difficulty::Hard, Pace::Slow);
  Draw();
  EXPECT_EQ(Row(27).substr(0, 6), " 06:00");
  EXPECT_NE(Row(27).find("Pace slow"), std::string::npos) << Row(27);
  EXPECT_NE(Row(27).find("Timetable 4711 (hard)"), std::string::npos) << Row(27);
  state.help = true;
  Draw();
  EXPECT_EQ(Row(1), " HOW TO PLAY MARSH LOOP");
  EXPECT_EQ(Row(15).find("PAUSE"), std::string::npos);  // no buttons under the help
  EXPECT_NE(Row(27).find("Pace slow"), std::string::npos);
  // The help names the platforms' marks as the line draws them.
  EXPECT_NE(Row(6).find("Click it (?""?""?> at Westby, <?""?""? at Eastholm)"), std::string::npos) << Row(6);
}

TEST_F(LoopScreenTest, TheStartScreenSaysHowToBeginAndShowsTheDaysTrains) {
  game.NewGame(4711, Difficulty::Hard, Pace::Slow);
  state.starting = true;
  Draw();
  EXPECT_EQ(Row(1), " MARSH LOOP");
  EXPECT_EQ(Row(8), " TO BEGIN: press any key or click. The clock stands still until you do.");
  EXPECT_NE(Row(10).find("A pace (now slow)   D difficulty (now hard)"), std::string::npos) << Row(10);
  EXPECT_NE(Row(16).find("Timetable 4711 (hard)"), std::string::npos) << Row(16);
  EXPECT_EQ(Row(19).substr(2, 3), game.Train(0).Code);  // the board, train by train
  // Which are goods trains, and when each is booked to arrive.
  int goods = 0;
  for (int t = 0; t < kTrainCount; ++t) {
    goods += game.Train(t).Goods;
    EXPECT_EQ(Row(19 + t).substr(9, 10), game.Train(t).Goods ? "goods     " : "passenger ") << Row(19 + t);
    EXPECT_EQ(Row(19 + t).substr(50, 5), ClockText(game.BookedArrival(t))) << Row(19 + t);
  }
  EXPECT_EQ(goods, 2);
  EXPECT_EQ(Row(15).find("PAUSE"), std::string::npos);  // no line, no buttons
  EXPECT_NE(Row(27).find("WAITING TO START"), std::string::npos) << Row(27);
}
