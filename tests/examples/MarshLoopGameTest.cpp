// Marsh Loop as the host runs it, on recording forms: keys, the help screen, the pause that
// holds moves too, the berth input asking about one train over the game, the sound notice, and
// the summary at the end of a shift.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FakeApplication.h"
#include "FakeDialogs.h"
#include "FakeForm.h"
#include "FakeUserMsg.h"
#include "MarshLoopGame.h"
#include "dialogs/ModalResult.h"
#include "dialogs/ZarnListForm.h"
#include "framework/SimulationHost.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

using namespace marsh;

namespace {

struct RecordingList : TZarnListForm {
  struct Shown {
    std::string Caption, Heading, Listing;
  };
  static inline std::vector<Shown> Log;
  std::string Caption, Heading, Listing;
  void SetCaption(const std::string& c) override { Caption = c; }
  void SetHeading(const std::string& h) override { Heading = h; }
  void SetListing(const std::string& l) override { Listing = l; }
  void SetFixedPitch(bool) override {}
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  int ShowModal() override {
    Log.push_back({Caption, Heading, Listing});
    return 2;
  }
};

struct FakeTimer : GameTimerControl {
  bool on = false;
  bool Enabled() const override { return on; }
  void SetEnabled(bool enabled) override { on = enabled; }
};

class MarshLoopGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The high scores of a shift played here go to a folder of the test's own.
    const char* data = std::getenv("XDG_DATA_HOME");
    keptDataHome = data ? std::optional<std::string>(data) : std::nullopt;
    // Of this process's own: ctest runs the cases side by side, each a process.
    dataHome = (std::filesystem::path(::testing::TempDir()) / ("marsh-loop-game-test-" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dataHome);
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    InstallApplication(&app);
    InstallFileSystem(&files);
    InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
    RecordingMsg::Log.clear();
    RecordingList::Log.clear();
    BerthInputFactory.Install([](Form* owner) { return std::make_unique<FakeBerthInput>(owner); });
    QueryDialogFactory.Install([](Form* owner) { return std::make_unique<FakeQueryDialog>(owner); });
    ZarnListFormFactory.Install([](Form*) { return std::make_unique<RecordingList>(); });
    host = std::make_unique<SimulationHost>(form, MarshLoopSettings());
    host->AttachGameTimer(&timer);
    TheSystem->SetGameTimer(true);  // as the kit starts a simulation
    auto made = std::make_unique<MarshLoopGame>();
    game = made.get();
    host->Start(std::move(made));
    TheSystem->SetSoundOn(false);  // no tones from a test
    if (BeginsTheShift()) host->FormKeyPress('\r');
  }
  virtual bool BeginsTheShift() const { return true; }
  void TearDown() override {
    host.reset();
    ZarnListFormFactory.Install(nullptr);
    BerthInputFactory.Install(nullptr);
    QueryDialogFactory.Install(nullptr);
    InstallUserMsgFactory(nullptr);
    InstallFileSystem(nullptr);
    InstallApplication(nullptr);
    keptDataHome ? setenv("XDG_DATA_HOME", keptDataHome->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(dataHome);
  }
  void PressCell(int column, int row) {
    const int w = TheSystem->CellWidth(), h = form.Client_H / 30;
    host->FormMouseDown(0, (column - 1) * w + w / 2, (row - 1) * h + h / 2);
  }
  // The status line as the next paint leaves it.
  std::string StatusLine(int index) const {
    host->FormPaint();
    const auto& cells = TheSystem->StatusLineText(index);
    return std::string(cells.begin(), cells.end());
  }
  FakeBerthInput& Berth() const { return *static_cast<FakeBerthInput*>(BerthInput); }

  FakeApplication app;
  PosixFileSystem files;
  FakeForm form;
  FakeTimer timer;
  std::unique_ptr<SimulationHost> host;
  MarshLoopGame* game = nullptr;
  std::string dataHome;
  std::optional<std::string> keptDataHome;
};

// The game as it opens, on its start screen.
class MarshLoopStartTest : public MarshLoopGameTest {
 protected:
  bool BeginsTheShift() const override { return false; }
  int ClockAfterAMinute() {
    for (int i = 0; i < kTicksPerMinute; ++i) host->TimerFired();
    return game->Game().Clock();
  }
};

}  // namespace

TEST_F(MarshLoopStartTest, TheShiftWaitsOnTheStartScreenUntilAKeyOrAPressAndANewShiftWaitsAgain) {
  const int six = ClockMinutes(6, 0);
  EXPECT_FALSE(TheSystem->GameTimer());
  EXPECT_EQ(ClockAfterAMinute(), six);
  EXPECT_NE(StatusLine(0).find("WAITING TO START"), std::string::npos) << StatusLine(0);
  EXPECT_NE(StatusLine(3).find("Press any key or click to start the shift"), std::string::npos) << StatusLine(3);
  // The keys that set the shift up leave it waiting: the pace, the help and back.
  for (char key : {'a', 'h', 'x'}) host->FormKeyPress(key);
  EXPECT_EQ(game->Game().CurrentPace(), Pace::Fast);
  EXPECT_FALSE(TheSystem->GameTimer());
  EXPECT_EQ(ClockAfterAMinute(), six);
  // A timetable by its number and difficulty, or the one of the day.
  for (char key : {'4', '2', 'd'}) host->FormKeyPress(key);
  EXPECT_EQ(TimetableName(game->Game().Schedule()), "Timetable 42 (hard)");
  for (char key : {'5', '6', '7', '8'}) host->FormKeyPress(key);  // 4256, then 42567 is past 9999: 7, 78
  EXPECT_EQ(game->Game().Schedule().Number, 78);
  host->FormKeyPress('t');
  const std::time_t now = std::time(nullptr);
  const std::tm today = *std::localtime(&now);
  EXPECT_EQ(game->Game().Schedule().Number, TimetableOfTheDay(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday));
  EXPECT_EQ(TimetableOfTheDay(1970, 1, 1), 1);
  EXPECT_EQ(TimetableOfTheDay(1970, 1, 2), 7920);
  EXPECT_NE(TimetableOfTheDay(2026, 12, 18), TimetableOfTheDay(2026, 12, 19));
  EXPECT_FALSE(TheSystem->GameTimer());
  host->FormKeyPress('p');  // any other key begins, the pause key too
  EXPECT_TRUE(TheSystem->GameTimer());
  EXPECT_EQ(ClockAfterAMinute(), six + 1);
  EXPECT_EQ(StatusLine(0).find("WAITING"), std::string::npos) << StatusLine(0);

  // A new shift: each question answered with its right button: don't save, another, hard.
  static_cast<FakeQueryDialog*>(QueryDialog)->Answer = mrYes;
  host->FormKeyPress('n');
  EXPECT_EQ(game->Game().Schedule().Level, Difficulty::Hard);
  EXPECT_EQ(game->Game().Clock(), six);
  EXPECT_FALSE(TheSystem->GameTimer());
  PressCell(50, 20);  // a press begins it
  EXPECT_TRUE(TheSystem->GameTimer());
  EXPECT_EQ(ClockAfterAMinute(), six + 1);
}

TEST_F(MarshLoopGameTest, TheBerthInputAsksAboutTheTrainWaitingAndOffersOnlyTheCodesThatCanBeThere) {
  form.LeftPos = 100;
  form.TopPos = 50;
  PressCell(5, 10);  // U11 offered at Westby
  EXPECT_EQ(Berth().Caption, "Describe the train at Westby");
  EXPECT_EQ(Berth().Prompt, "Which train is this? The 06:02 to Eastholm");
  EXPECT_EQ(Berth().List, (std::vector<std::string>{"U11", "U12", "U13"}));
  // Over the middle of the game's window, not at its designed place on the screen.
  EXPECT_GT(Berth().LeftPos, form.Left());
  EXPECT_LT(Berth().LeftPos + 293, form.Left() + form.Width());
  EXPECT_GT(Berth().TopPos, form.Top());
  EXPECT_LT(Berth().TopPos, form.Top() + form.Height());
}

TEST_F(MarshLoopGameTest, PauseStopsTheTicksAndTheMovesAndTheKeysWorkInEitherCase) {
  host->FormKeyPress('p');
  EXPECT_FALSE(TheSystem->GameTimer());
  PressCell(5, 10);  // a move while paused: refused, no question asked
  EXPECT_EQ(Berth().Caption, "Input ");
  EXPECT_EQ(game->Game().StateOf(0), TrainState::Offered);
  host->FormKeyPress(' ');
  EXPECT_TRUE(TheSystem->GameTimer());
  host->FormKeyPress('A');  // the pace: normal to fast
  EXPECT_EQ(game->Game().CurrentPace(), Pace::Fast);
  EXPECT_NE(StatusLine(0).find("Pace fast"), std::string::npos) << StatusLine(0);
}

TEST_F(MarshLoopGameTest, TheHelpScreenHoldsTheRailwayUntilAKeyOrAPress) {
  host->FormKeyPress('h');
  EXPECT_FALSE(TheSystem->GameTimer());
  const int clock = game->Game().Clock();
  for (int i = 0; i < 3 * kTicksPerMinute; ++i) host->TimerFired();
  EXPECT_EQ(game->Game().Clock(), clock);
  host->FormKeyPress(27);  // Escape
  EXPECT_TRUE(TheSystem->GameTimer());
  host->FormKeyPress('h');
  PressCell(50, 20);
  EXPECT_TRUE(TheSystem->GameTimer());
}

TEST_F(MarshLoopGameTest, ASoundDeviceThatFailsIsSaidOnceOnTheHintLine) {
  host->FormKeyPress('o');  // the player wants sound: on
  ASSERT_TRUE(TheSystem->SoundOn());
  TheSystem->SetSoundOn(false);  // as the kit does when the device fails
  host->TimerFired();
  EXPECT_NE(StatusLine(3).find("Sound is off: the sound device could not be used"), std::string::npos) << StatusLine(3);
  EXPECT_TRUE(RecordingMsg::Log.empty());  // said, not shown in a box that holds the game
}

// A shift in which no train left is no shift for the high scores; one that sent a train is.
TEST_F(MarshLoopGameTest, TheSummaryExplainsTheScoreInLinesThatFitTheForm) {
  const auto playToTheEnd = [&] {
    for (int i = 0; i < 100 * kTicksPerMinute && !game->Game().Over(); ++i) host->TimerFired();
    ASSERT_TRUE(game->Game().Over());
  };
  playToTheEnd();
  ASSERT_EQ(RecordingList::Log.size(), 1u);
  EXPECT_NE(RecordingList::Log[0].Listing.find("No train left its station: the shift is not entered in the high scores."),
            std::string::npos) << RecordingList::Log[0].Listing;
  EXPECT_FALSE(std::filesystem::exists(dataHome + "/MarshLoop/highscores.txt"));

  host->FormKeyPress('n');  // the same timetable again
  host->FormKeyPress('\r');
  ASSERT_TRUE(game->Game().Describe(0, "U11").Done);
  EXPECT_FALSE(game->Game().ClearSignal(Signal::WestbyStarter).Done);  // too early: refused
  while (game->Game().Clock() < ClockMinutes(6, 2)) host->TimerFired();
  ASSERT_TRUE(game->Game().ClearSignal(Signal::WestbyStarter).Done);
  playToTheEnd();
  ASSERT_EQ(RecordingList::Log.size(), 2u);
  const auto& summary = RecordingList::Log[1];
  EXPECT_EQ(summary.Caption, "Marsh Loop: the shift is over");
  EXPECT_EQ(summary.Heading, "0 of 6 trains through, score -1 of 60, Timetable 1 (easy), normal pace");
  EXPECT_NE(summary.Listing.find("U11 06:02 Westby: not through, 0\r\n"), std::string::npos) << summary.Listing;
  EXPECT_NE(summary.Listing.find("1 refused move, -1\r\nScore: -1 of 60.\r\n10 for each train through, less a point"),
            std::string::npos) << summary.Listing;
  EXPECT_NE(summary.Listing.find("Best shifts, Timetable 1 (easy) at the normal pace:\r\n1. 0  "), std::string::npos)
      << summary.Listing;
  std::istringstream lines(summary.Listing);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 73u) << line;
  EXPECT_TRUE(std::filesystem::exists(dataHome + "/MarshLoop/highscores.txt"));
}
