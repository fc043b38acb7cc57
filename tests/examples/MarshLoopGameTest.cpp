// Marsh Loop as the host runs it, on recording forms: keys, the help screen, the pause that
// holds moves too, the berth input asking about one train over the game, the sound notice, and
// the summary at the end of a shift.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeApplication.h"
#include "FakeDialogs.h"
#include "FakeForm.h"
#include "FakeUserMsg.h"
#include "MarshLoopGame.h"
#include "dialogs/ZarnListForm.h"
#include "framework/SimulationHost.h"
#include "platform/linux/file/PosixFileSystem.h"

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
    dataHome = (std::filesystem::path(::testing::TempDir()) / "marsh-loop-game-test").string();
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
    auto made = std::make_unique<MarshLoopGame>();
    game = made.get();
    host->Start(std::move(made));
    TheSystem->SetSoundOn(false);  // no tones from a test
    TheSystem->SetGameTimer(true);
  }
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

}  // namespace

TEST_F(MarshLoopGameTest, TheBerthInputAsksAboutTheTrainWaitingAndOffersOnlyTheCodesThatCanBeThere) {
  form.LeftPos = 100;
  form.TopPos = 50;
  PressCell(5, 10);  // U11 offered at Westby
  EXPECT_EQ(Berth().Caption, "Westby: describe the 06:02 to Eastholm");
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

TEST_F(MarshLoopGameTest, TheSummaryExplainsTheScore) {
  for (int i = 0; i < 100 * kTicksPerMinute && !game->Game().Over(); ++i) host->TimerFired();
  ASSERT_TRUE(game->Game().Over());
  ASSERT_EQ(RecordingList::Log.size(), 1u);
  const auto& summary = RecordingList::Log[0];
  EXPECT_EQ(summary.Caption, "Marsh Loop: the shift is over");
  EXPECT_EQ(summary.Heading, "0 of 6 trains through, score 0 of 60, Timetable 1 (easy), normal pace");
  EXPECT_NE(summary.Listing.find("U11 06:02 Westby: not through, 0\r\n"), std::string::npos) << summary.Listing;
  EXPECT_NE(summary.Listing.find("10 for each train through, less a point a minute late"), std::string::npos);
  EXPECT_NE(summary.Listing.find("Best shifts, Timetable 1 (easy) at the normal pace:\r\n1. 0  "), std::string::npos)
      << summary.Listing;
  EXPECT_TRUE(std::filesystem::exists(dataHome + "/MarshLoop/highscores.txt"));
}
