/*
 * Checks how the system object ties pixels to character cells: the font sizes the window, pixels
 * and clicks are turned into cells, and text is placed back at pixels. The first tests share the
 * fixture's 110 by 30 grid of 8 by 16 pixel cells without margins. The later ones build their own
 * system object, to add margins or to take the cell size away, and so install and remove the
 * application themselves.
 */
#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "framework/Exceptions.h"
#include "framework/SystemInternals.h"

using namespace zarn;

using CellGrid = SystemFixture;

TEST_F(CellGrid, FontSizesTheClientAreaToTheGridAndLocksTheWidth) {
  EXPECT_EQ(canvas().FontFace, "ZARN");
  EXPECT_EQ(canvas().FontPoints, 12);
  EXPECT_EQ(system->CellWidth(), 8);
  EXPECT_EQ(form.ClientWidth(), 110 * 8);
  EXPECT_EQ(form.ClientHeight(), 30 * 16);
  EXPECT_EQ(form.MinW, form.Width());
  EXPECT_EQ(form.MaxW, form.Width());
}

// With both edges over, the window is pulled back until it just touches them; a window that
// already fits stays where it is.
TEST_F(CellGrid, FontKeepsTheWindowOnTheDesktopMovingOnlyLeftOrUp) {
  form.FrameX = 10;
  form.LeftPos = 1500;  // right edge beyond 1920
  form.TopPos = 900;    // bottom edge beyond 1080
  system->SetCellFont(12);
  EXPECT_EQ(form.Left() + form.Width(), 1920);
  EXPECT_EQ(form.Top() + form.Height(), 1080);

  form.LeftPos = 10;
  form.TopPos = 20;
  system->SetCellFont(12);
  EXPECT_EQ(form.Left(), 10);
  EXPECT_EQ(form.Top(), 20);
}

TEST_F(CellGrid, GotoCellClampsToTheLastCell) {
  system->GotoCell(200, 99);
  EXPECT_EQ(textCell(), (TCell{110, 30}));
}

// Columns count from x = 1, rows from y = 0. So x = 8 is still column 1 and x = 9 is column 2,
// while y = 16 already starts row 2. Points past the grid give the last cell.
TEST_F(CellGrid, PixelsMapToCellsWithColumnsOnePixelRight) {
  const struct {
    int x, y;
    TCell cell;
  } cases[] = {{0, 0, {1, 1}}, {1, 0, {1, 1}}, {8, 15, {1, 1}}, {9, 16, {2, 2}}, {5000, 5000, {110, 30}}};
  for (const auto& c : cases) EXPECT_EQ(system->PixelToCell({c.x, c.y}), c.cell) << c.x << "," << c.y;
}

// Clicks count from y = 1 to y = 480 here, both included. Column 7 comes from x = 50: (50 - 1) / 8
// is 6, plus 1.
TEST_F(CellGrid, ClicksAreRecordedOnlyInsideTheScreenRows) {
  system->RecordClick(50, 0, 0);  // y = top margin
  EXPECT_FALSE(system->ClickPending());
  system->RecordClick(50, 30 * 16 + 1, 0);  // one pixel below the grid
  EXPECT_FALSE(system->ClickPending());

  system->RecordClick(50, 1, 1);
  EXPECT_EQ(system->ClickedCell(), (TCell{7, 1}));
  EXPECT_EQ(SystemInternals::ClickButton(*system), 1);
  system->RecordClick(9000, 30 * 16, 0);
  EXPECT_EQ(system->ClickedCell(), (TCell{110, 30}));

  system->ClearClick();
  EXPECT_FALSE(system->ClickPending());
  EXPECT_EQ(system->ClickedCell(), (TCell{1, 1}));
  // Clearing resets the cell and the pending state, but the raw pixel point of the last click is
  // kept.
  EXPECT_EQ(SystemInternals::ClickPoint(*system), (TPoint{9000, 30 * 16}));
}

TEST_F(CellGrid, KeysAndClicksMakeInputReceived) {
  system->SetKey(65);
  EXPECT_TRUE(system->KeyPressed());
  EXPECT_TRUE(system->InputReceived());
  // Reading the key takes it, which is why KeyPressed is false straight afterwards.
  EXPECT_EQ(system->Key(), 65);
  EXPECT_FALSE(system->KeyPressed());
  EXPECT_FALSE(system->InputReceived());

  system->RecordClick(20, 20, 0);
  EXPECT_TRUE(system->InputReceived());
  system->ClearInput();
  EXPECT_FALSE(system->InputReceived());
}

// Rows start below a top margin; a bottom margin only adds height.
TEST(CellGridMargins, RowsClicksAndTextStartBelowTheTopMargin) {
  FakeApplication app;
  InstallApplication(&app);
  FakeForm form;
  // A top margin of 20 and a bottom margin of 5 give the 25 extra pixels of height checked below.
  TSystem system(form, 20, 5, 4, 110, 30, false, false, false);
  system.ResetSystem();
  system.SetCellFont(12);
  EXPECT_EQ(form.ClientHeight(), 30 * 16 + 25);

  const struct {
    int y, row;
  } pixels[] = {{0, 0}, {19, 1}, {20, 1}, {35, 1}, {36, 2}, {20 + 29 * 16, 30}, {20 + 30 * 16, 30}};
  // Pixels in the margin count as row 1. Below it, y = 35 gives (35 - 20) / 16 = 0, so row 1, and
  // y = 36 gives row 2.
  for (const auto& p : pixels) EXPECT_EQ(system.PixelToCell({1, p.y}).Row, p.row) << p.y;

  const struct {
    int y;
    bool recorded;
    int row;
  } clicks[] = {{20, false, 0}, {21, true, 1}, {36, true, 2}, {20 + 30 * 16, true, 30}, {21 + 30 * 16, false, 0}};
  for (const auto& c : clicks) {
    // Without this, a click recorded by the case before would make an ignored one look recorded.
    system.ClearClick();
    system.RecordClick(50, c.y, 0);
    EXPECT_EQ(system.ClickPending(), c.recorded) << c.y;
    if (c.recorded) {
      EXPECT_EQ(system.ClickedCell().Row, c.row) << c.y;
    }
  }

  form.IsVisible = true;
  form.Canvas.Clear();
  system.WriteAt(3, 2, "x");
  ASSERT_EQ(form.Canvas.Texts.size(), 1u);
  // Column 3 starts after two cells and the one-pixel offset, at x = 17; row 2 starts at 20 + 16 =
  // 36.
  EXPECT_EQ(form.Canvas.Texts[0].X, 2 * 8 + 1);
  EXPECT_EQ(form.Canvas.Texts[0].Y, 20 + 16);
  EXPECT_EQ(system.TextCell(), (TCell{4, 2}));
  InstallApplication(nullptr);
}

// A form whose cell was never measured (a stand-in in a test, a font that measures 0): the
// system object is made, the status lines wait for a paint, and text raises the framework's
// error instead of dividing by zero.
TEST(CellGridUnmeasured, AZeroCellRaisesTheFrameworksErrorNotADivisionByZero) {
  FakeApplication app;
  InstallApplication(&app);
  FakeForm form;
  form.IsVisible = true;
  form.Canvas.CellWidth = 0;
  form.Canvas.CellHeight = 0;
  TSystem system(form, 0, 0, 4, 110, 30, false, false, false);
  system.ResetSystem();
  system.RedrawStatusLines();
  system.SetCellFont(12);
  EXPECT_EQ(system.CellWidth(), 0);
  // Caught by hand, since the wording of the error is checked as well as its type.
  try {
    system.WriteAt(1, 1, "x");
    FAIL() << "no error";
  } catch (const EZarnRuntimeExcept& e) {
    EXPECT_STREQ(e.what(),
                 "The screen's cells have no size (0 x 0 pixels): SetCellFont has not run, or the cell font "
                 "measured nothing.");
  }
  EXPECT_THROW(system.TextCell(), EZarnError);
  InstallApplication(nullptr);
}
