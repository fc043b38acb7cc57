#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "dialogs/UserInput.h"
#include "framework/Delay.h"
#include "framework/Shortcuts.h"
#include "framework/SimulationRun.h"

using namespace zarn;

namespace {

// A cell is 8 x 16 pixels and both counts start at 1. Text begins one pixel into its cell: column
// 100 is at 99 * 8 + 1 = 793, and row 4 is at 48.
int XOf(int column) { return (column - 1) * 8 + 1; }
int YOf(int row) { return (row - 1) * 16; }

}  // namespace

class TextOutput : public SystemFixture {
 protected:
  // The TextOuts drawn by the last status redraw: four lines.
  std::vector<FakeCanvas::Text> StatusRuns() {
    // Drops what earlier writes drew, so that the result holds the redraw alone.
    canvas().Clear();
    system->RedrawStatusLines();
    return canvas().Texts;
  }
};

// Of the 120 characters 110 are kept and 10 are dropped, not wrapped. The row is then full, so the
// position moves to column 1 of row 4.
TEST_F(TextOutput, LongTextIsCutToTheRowWidthAndMovesToTheNextRow) {
  system->WriteAt(1, 3, std::string(120, 'x'));
  ASSERT_EQ(canvas().Texts.size(), 1u);
  EXPECT_EQ(canvas().Texts[0].Chars.size(), 110u);
  EXPECT_EQ(textCell(), (TCell{1, 4}));
}

TEST_F(TextOutput, TextWrapsOntoTheNextRow) {
  // Columns 100 to 110 take the 11 a's and the 19 b's go on in row 4, which leaves column 20 as
  // the next free cell.
  system->WriteAt(100, 3, std::string(11, 'a') + std::string(19, 'b'));
  ASSERT_EQ(canvas().Texts.size(), 2u);
  EXPECT_EQ(canvas().Texts[0].Chars, std::string(11, 'a'));
  EXPECT_EQ(canvas().Texts[0].X, XOf(100));
  EXPECT_EQ(canvas().Texts[1].Chars, std::string(19, 'b'));
  EXPECT_EQ(canvas().Texts[1].X, XOf(1));
  EXPECT_EQ(canvas().Texts[1].Y, YOf(4));
  EXPECT_EQ(textCell(), (TCell{20, 4}));
}

TEST_F(TextOutput, TextEndingInTheLastColumnMovesToColumnOne) {
  system->WriteAt(101, 5, "0123456789");
  EXPECT_EQ(textCell(), (TCell{1, 6}));
  // On the last row the text lands in the status store and the position stays on that row.
  system->WriteAt(101, 30, "0123456789");
  EXPECT_EQ(textCell(), (TCell{1, 30}));
}

// WriteLine adds one to the caller's variable after each text: rows 5, 6 and 7 are written and 8
// is left for the next.
TEST_F(TextOutput, WriteLineAdvancesTheCallersRow) {
  int row = 5;
  for (const char* text : {"one", "two", "three"}) WriteLine(2, row, text);
  EXPECT_EQ(row, 8);
  ASSERT_EQ(canvas().Texts.size(), 3u);
  EXPECT_EQ(canvas().Texts[2].Y, YOf(7));
}

TEST_F(TextOutput, StatusTextIsStoredCutToTheRowAndRedrawnOnEveryRedraw) {
  system->GotoCell(100, 29);
  system->PutStatusText(std::string(20, 's'));
  EXPECT_EQ(textCell(), (TCell{1, 30}));
  const std::string line = system->StatusLineText(2);
  EXPECT_EQ(line, std::string(99, ' ') + std::string(11, 's'));

  system->WriteAt(1, 3, "above");  // not part of the status area
  const auto runs = StatusRuns();
  ASSERT_EQ(runs.size(), 4u);  // each line in one pair of colours
  EXPECT_EQ(runs[2].Chars, line);
  for (const auto& run : runs) EXPECT_NE(run.Chars, "above");
}

// Cells left of column 1 fall off the row, as they do on the screen rows above.
TEST_F(TextOutput, StatusTextLeftOfColumnOneIsClippedAtTheRowsStart) {
  // From column -2, "abcd" puts a, b and c at -2, -1 and 0, so just d shows, in column 1, and the
  // next column is 2. The clipped characters still use up their cells.
  const struct {
    int column;
    const char* text;
    const char* shown;
    int endColumn;
  } cases[] = {{0, "abc", "bc", 3}, {-2, "abcd", "d", 2}, {-5, "ab", "", -5}};
  for (const auto& c : cases) {
    system->ClearStatusLines();
    system->WriteAt(c.column, 28, c.text);
    const std::string line = system->StatusLineText(1);
    EXPECT_EQ(line, c.shown + std::string(110 - std::string(c.shown).size(), ' ')) << c.column;
    // Text that never reaches column 1 has its end position left unchecked.
    if (c.endColumn > 0) {
      EXPECT_EQ(textCell(), (TCell{c.endColumn, 28})) << c.column;
    }
  }
  system->GotoCell(0, 27);
  system->PutStatusText("xyz");
  EXPECT_EQ(system->StatusLineText(0).substr(0, 3), "yz ");
}

// Row 27 is one run. Row 28 is three: blanks in 1 to 9, the word in 10 to 13, blanks in 14 to 110.
// Row 29 is one, and row 30 is two: 109 blanks and the mark. So the word is run 2 and the mark is
// run 6.
TEST_F(TextOutput, StatusLinesAreDrawnInRunsOfEqualColours) {
  system->GotoCell(10, 28);
  WriteColoured(clYellow, "word");
  system->SetNormalColours();
  system->GotoCell(110, 30);
  system->SetHighlightColours();
  system->PutStatusText("!");
  const auto runs = StatusRuns();
  ASSERT_EQ(runs.size(), 1u + 3u + 1u + 2u);
  EXPECT_EQ(runs[0].Chars.size(), 110u);
  EXPECT_EQ(runs[2].Chars, "word");
  EXPECT_EQ(runs[2].Fore, clYellow);
  EXPECT_EQ(runs[2].X, XOf(10));
  EXPECT_EQ(runs[6].Chars, "!");
  EXPECT_EQ(runs[6].Back, clHighlightBack);
  EXPECT_EQ(runs[6].X, XOf(110));
}

TEST_F(TextOutput, RedrawRestoresColoursAndPositionAndSkipsHiddenForms) {
  // The first colour is the background and the second the text. Neither is a colour the stored
  // lines use, so a redraw that left its own behind would be noticed.
  system->SetColours(0x123456, 0x654321);
  system->GotoCell(7, 9);
  StatusRuns();
  EXPECT_EQ(canvas().BrushColour(), 0x123456u);
  EXPECT_EQ(canvas().PenColour(), 0x654321u);
  EXPECT_EQ(textCell(), (TCell{7, 9}));
  form.IsVisible = false;
  EXPECT_TRUE(StatusRuns().empty());
}

TEST_F(TextOutput, ClearStatusLineTakesALineNumberOrAScreenRow) {
  const struct {
    int index;
    bool clears;
  } cases[] = {{2, true}, {27 + 2, true}, {4, false}, {31, false}, {-1, false}};
  for (const auto& c : cases) {
    // Written anew for each case, since an earlier case may have blanked the line.
    system->GotoCell(1, 29);
    system->PutStatusText("x");
    system->ClearStatusLine(c.index);
    EXPECT_EQ(system->StatusLineText(2)[0] == ' ', c.clears) << c.index;
  }
}

TEST_F(TextOutput, ClearRowBeyondTheGridClearsRowOne) {
  // Row 1 is the band from 0 to 16 pixels, 110 * 8 = 880 wide.
  system->ClearRow(31);
  ASSERT_EQ(canvas().Fills.size(), 1u);
  EXPECT_EQ(canvas().Fills[0].Top, 0);
  EXPECT_EQ(canvas().Fills[0].Bottom, 16);
  EXPECT_EQ(canvas().Fills[0].Right, 880);
  EXPECT_EQ(canvas().Fills[0].Colour, clBlack);
}

TEST_F(TextOutput, StatusMessageShowsInYellowForTwoSecondsThenClearsTheRow) {
  std::string shown;
  // The message has gone again by the time ShowStatusMessage returns, so its text has to be caught
  // from inside the wait.
  app.OnProcess = [&] {
    if (shown.empty()) shown = system->StatusLineText(1).substr(0, 5);
  };
  // Starts from other colours, to show that the message ends in the normal ones and does not
  // restore the caller's.
  system->SetHighlightColours();
  const auto start = app.Now;
  ShowStatusMessage("Hello");
  EXPECT_EQ(shown, "Hello");
  EXPECT_EQ(app.Now - start, 2000);
  EXPECT_EQ(system->StatusLineText(1)[0], ' ');
  EXPECT_EQ(canvas().PenColour(), clNormalText);
  EXPECT_EQ(canvas().BrushColour(), clBlack);
  EXPECT_FALSE(system->WaitingUser());
}

TEST_F(TextOutput, WriteWhiteAtLeavesTheNormalColours) {
  system->SetHighlightColours();
  // The text is white on the background in force, here the highlight. The normal colours are set
  // afterwards, whatever was set before.
  WriteWhiteAt(2, 3, "prompt");
  ASSERT_EQ(canvas().Texts.size(), 1u);
  EXPECT_EQ(canvas().Texts[0].Fore, clWhite);
  EXPECT_EQ(canvas().Texts[0].Back, clHighlightBack);
  EXPECT_EQ(canvas().PenColour(), clNormalText);
  EXPECT_EQ(canvas().BrushColour(), clBlack);
}

TEST(TruncateText, CutsOnlyWhenShorter) {
  EXPECT_EQ(TruncateText("abcdef", 3), "abc");
  EXPECT_EQ(TruncateText("abc", 3), "abc");
  EXPECT_EQ(TruncateText("abc", 10), "abc");
  EXPECT_EQ(TruncateText("abc", 0), "");
}

TEST_F(TextOutput, DelayHandlesEventsAtLeastOnceAndClearsTheWaitFlag) {
  // With no time to wait, events are still handled once, and a wait flag set beforehand is cleared
  // all the same.
  for (int ms : {0, -5}) {
    app.ProcessCalls = app.Waits = 0;
    system->SetWaitingUser(true);
    Delay(ms);
    EXPECT_EQ(app.ProcessCalls, 1) << ms;
    EXPECT_EQ(app.Waits, 0) << ms;
    EXPECT_FALSE(system->WaitingUser());
  }
  bool waitingInside = false;
  app.OnProcess = [&] { waitingInside = system->WaitingUser(); };
  const auto start = app.Now;
  Delay(300);
  EXPECT_TRUE(waitingInside);
  EXPECT_EQ(app.Now - start, 300);
  EXPECT_FALSE(system->WaitingUser());
}

// The timed message returns at once and leaves the simulation's colours and text position; the
// host's message timer, started by it, blanks the row when the time is up and then stops.
TEST_F(TextOutput, TimedStatusMessageShowsWhileTheGameRunsOnAndIsBlankedOnTime) {
  struct Timer : GameTimerControl {
    int starts = 0;
    bool on = false;
    bool Enabled() const override { return on; }
    // Counts changes from off to on, so the sum must be done before the new state is stored.
    void SetEnabled(bool enabled) override { starts += enabled && !on; on = enabled; }
  } timer;
  AttachStatusMessageTimer(&timer);
  system->SetHighlightColours();
  system->GotoCell(5, 3);
  ShowTimedStatusMessage("Points moving", 1500);
  EXPECT_EQ(system->StatusLineText(1).substr(0, 14), "Points moving ");
  EXPECT_EQ(textCell(), (TCell{5, 3}));
  EXPECT_EQ(canvas().BrushColour(), clHighlightBack);
  EXPECT_EQ(app.Now, 1000);  // no wait
  EXPECT_TRUE(timer.on);
  EXPECT_EQ(system->StatusMessageLeft(), 1500);

  app.Now += 1000;
  ShowTimedStatusMessage("Train 2 is late", 1000);  // takes the row and its own time
  // The timer was still on for the first message, so a second start means it was turned off and on
  // again to take the new time.
  EXPECT_EQ(timer.starts, 2);
  // The second message began at 2000 and ends at 3000. At 2999 the call returns the 1 millisecond
  // left and the text stays.
  app.Now += 999;
  EXPECT_EQ(StatusMessageTimerFired(), 1);
  EXPECT_EQ(system->StatusLineText(1).substr(0, 15), "Train 2 is late");
  app.Now += 1;
  StatusMessageTimerFired();
  EXPECT_EQ(system->StatusLineText(1), std::string(110, ' '));
  EXPECT_FALSE(timer.on);
  EXPECT_EQ(textCell(), (TCell{5, 3}));
  EXPECT_EQ(canvas().PenColour(), clWhite);
  EXPECT_FALSE(system->ExpireStatusMessage());  // nothing left to blank
  // The timer is local to this test, so it must be detached before it goes out of scope.
  AttachStatusMessageTimer(nullptr);
}
