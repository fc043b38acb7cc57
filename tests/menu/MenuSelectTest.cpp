// A press on the main window: starting a program, the missing-program screen,
// the failure messages and the answer to a press on nothing.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/Catalogue.h"
#include "framework/SystemInternals.h"

using namespace zarn;

namespace {

using MenuSelectTest = MenuFixture;

std::string StatusRow(const TSystem& system, int line) {
  return system.StatusLineText(line);
}

TEST_F(MenuSelectTest, AStartedProgramEndsTheLauncherWhicheverButtonIsPressed) {
  BuildWith({});
  for (int result : {33, 42}) {
    for (int button : {0, 1, 2}) {
      starter.Calls.clear();
      app.TerminateRequested = false;
      starter.Result = result;
      PressCell(10, 6, button);  // TB57, not present: the starter is asked all the same
      ASSERT_EQ(starter.Calls.size(), 1u);
      EXPECT_EQ(starter.Calls[0].Folder, ProgramDir);
      EXPECT_EQ(starter.Calls[0].File, "TB57.exe");
      EXPECT_TRUE(app.TerminateRequested);
    }
  }
  EXPECT_TRUE(speaker.Tones.empty());
  EXPECT_EQ(MenuMode, 0);
}

TEST_F(MenuSelectTest, PressesAfterAStartAreIgnored) {
  BuildWith({});
  // The first press fails with a message; a press during its wait starts a program,
  // and the presses after that, in the same wait and after it, do nothing.
  starter.Result = 5;
  int pressesInWait = 0;
  app.OnProcess = [&] {
    if (pressesInWait++ >= 2) return;
    starter.Result = 42;
    PressCell(10, 6);   // TB57
  };
  PressCell(10, 28);  // HR55
  app.OnProcess = nullptr;
  PressCell(10, 7);
  PressCell(5, 2);  // nothing
  ASSERT_EQ(starter.Calls.size(), 2u);
  EXPECT_EQ(starter.Calls[0].File, "HR55.exe");
  EXPECT_EQ(starter.Calls[1].File, "TB57.exe");
  EXPECT_TRUE(app.TerminateRequested);
  EXPECT_TRUE(speaker.Tones.empty());
}

TEST_F(MenuSelectTest, AProgramNotFoundShowsTheMissingProgramScreenUntilTheNextPress) {
  BuildWith({"KDBW.EXE"});
  for (int result : {2, 3}) {
    SCOPED_TRACE(result);
    starter.Result = result;
    speaker.Tones.clear();
    canvas().Clear();
    const int repaints = form.Repaints;
    const int updates = form.Updates;
    PressCell(90, 21);  // KDBW: painted white, but its file has gone since
    EXPECT_EQ(starter.Calls.back().File, "KDBW.exe");
    EXPECT_FALSE(app.TerminateRequested);
    EXPECT_EQ(MenuMode, 2);
    EXPECT_EQ(PreviousMenuMode, 0);
    EXPECT_EQ(SelectedEntry, &Entry(47));
    // The tone sounds on a cleared window; the new screen follows it.
    ASSERT_EQ(speaker.Tones.size(), 1u);
    EXPECT_EQ(speaker.Tones[0].Frequency, 200);
    EXPECT_EQ(speaker.Tones[0].Milliseconds, 400);
    EXPECT_EQ(speaker.Tones[0].RepaintsBefore, repaints);
    EXPECT_GE(speaker.Tones[0].FillsBefore, 1u);
    EXPECT_EQ(speaker.Tones[0].UpdatesBefore, updates + 1);
    EXPECT_EQ(form.Repaints, repaints + 1);
    EXPECT_EQ(ScreenGrid(canvas(), 110, 30).Text(7, 2, 9), "KDBW.EXE");

    // Any press, any button, goes back to the menu without a sound.
    const std::size_t calls = starter.Calls.size();
    canvas().Clear();
    PressCell(90, 21, 1);
    EXPECT_EQ(MenuMode, 0);
    EXPECT_EQ(starter.Calls.size(), calls);
    EXPECT_EQ(speaker.Tones.size(), 1u);
    EXPECT_EQ(form.Repaints, repaints + 2);
    const ScreenGrid menu(canvas(), 110, 30);
    EXPECT_EQ(menu.Text(7, 2, 9), std::string(" Ashcomb"));
    EXPECT_EQ(menu.Text(28, 2, 23), " Highmoor Route, 1955 ");
  }
}

struct FailureCase {
  int Result;
  const char* Message;
  const char* StarterText = "";  // the starter's own words for the failure
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Result << " " << c.Message; }

class StartFailure : public MenuFixture, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartFailure, IsShownOnTheMessageRowForTwoSecondsAndTheMenuComesBack) {
  BuildWith({});
  starter.Result = GetParam().Result;
  starter.Text = GetParam().StarterText;
  std::string shown;
  TColour colour = 0;
  app.OnProcess = [&] {
    if (!shown.empty()) return;
    shown = StatusRow(*system, 1);
    colour = SystemInternals::StatusColour(*system, 1, 0, 0);
  };
  const std::int64_t start = app.Now;
  PressCell(10, 28);  // HR55, on the message row itself

  const std::string message = GetParam().Message;
  EXPECT_EQ(shown, message + std::string(110 - message.size(), ' '));
  EXPECT_EQ(colour, clYellow);
  EXPECT_GE(app.Now - start, 2000);
  EXPECT_EQ(MenuMode, 0);
  EXPECT_FALSE(app.TerminateRequested);
  EXPECT_TRUE(speaker.Tones.empty());
  // The entry that the message covered is back.
  EXPECT_EQ(StatusRow(*system, 1).substr(1, 22), " Highmoor Route, 1955 ");
}

INSTANTIATE_TEST_SUITE_P(Results, StartFailure,
                         ::testing::Values(FailureCase{0, "Insufficient memory"}, FailureCase{5, "Access denied"},
                                           FailureCase{8, "Insufficient memory"},
                                           FailureCase{11, "File is corrupt"},
                                           FailureCase{26, "Sharing violation: file in use"},
                                           FailureCase{1, "Unspecified file error (1)"},
                                           FailureCase{31, "Unspecified file error (31)"},
                                           FailureCase{32, "Unspecified file error (32)"},
                                           // The starter's words take the place of the number's.
                                           FailureCase{31, "Windows programs need wine, which is not installed",
                                                       "Windows programs need wine, which is not installed"},
                                           // Too long for the row: the path gives up its middle.
                                           FailureCase{31,
                                                       "tb57.exe needs /opt/interpreters/aaaaaaaaaaaaaaaaaaaaa"
                                                       "...ccccccccccccccccccccccc/shell, which is not installed",
                                                       "tb57.exe needs /opt/interpreters/"
                                                       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
                                                       "cccccccccccccccccccccccccccc/shell, which is not installed"}));

TEST_F(MenuSelectTest, APressOnNothingAnswersWithAShortTone) {
  BuildWith({});
  const TCell nothing[] = {{5, 2}, {80, 10}, {34, 6}, {30, 6}, {50, 20}, {110, 30}};
  for (const TCell& cell : nothing) {
    PressCell(cell.Column, cell.Row);
    SCOPED_TRACE(std::to_string(cell.Column) + "," + std::to_string(cell.Row));
    ASSERT_EQ(speaker.Tones.size(), 1u);
    EXPECT_EQ(speaker.Tones[0].Frequency, 500);
    EXPECT_EQ(speaker.Tones[0].Milliseconds, 10);
    speaker.Tones.clear();
  }
  EXPECT_TRUE(starter.Calls.empty());
  EXPECT_EQ(form.Repaints, 0);
  EXPECT_EQ(MenuMode, 0);
}

TEST_F(MenuSelectTest, APressOutsideTheScreenRowsActsOnTheCellPressedBefore) {
  BuildWith({});
  // Before any press the recorded cell is (1, 1), in no entry.
  form.Events->FormMouseDown(0, 12, 0);
  ASSERT_EQ(speaker.Tones.size(), 1u);
  EXPECT_TRUE(starter.Calls.empty());

  starter.Result = 5;
  PressCell(10, 6);
  form.Events->FormMouseDown(0, 12, 0);          // above the first row
  form.Events->FormMouseDown(0, 500, 30 * 16 + 1);  // below the last row
  ASSERT_EQ(starter.Calls.size(), 3u);
  for (const auto& call : starter.Calls) EXPECT_EQ(call.File, "TB57.exe");
}

TEST_F(MenuSelectTest, WithoutACatalogueEveryPressIsAPressOnNothing) {
  const CatalogueLine broken[] = {{100, "AB12", "runs off the screen", true, true, 0}};
  BuildCatalogueFrom(broken);
  PressCell(10, 6);
  PressCell(2, 2);
  EXPECT_TRUE(starter.Calls.empty());
  EXPECT_EQ(speaker.Tones.size(), 2u);
  EXPECT_EQ(MenuMode, 0);
}

}  // namespace
