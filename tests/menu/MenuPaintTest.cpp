// What a repaint of the main window shows: the menu, or the missing-program screen.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menu/Catalogue.h"

using namespace zarn;

namespace {

// Blue is in the high byte of a TColour, so 0xA00000 is a blue and not a red.
constexpr TColour DarkBlue = 0xA00000;
constexpr TColour Green = 0x2EB700;

using MenuPaintTest = MenuFixture;

// True only if the text and both colours match over the whole zone, the blank at each end
// included. Only the row FTop is read, which is enough for entries one row high.
bool ShowsEntry(const ScreenGrid& screen, const TMenuRodent& e, TColour back, TColour fore) {
  return screen.Text(e.FTop, e.FLeft, e.FRight) == e.FText &&
         screen.Coloured(e.FTop, e.FLeft, e.FRight, back, fore);
}

TEST_F(MenuPaintTest, HeadingsAreColouredBarsAndMissingProgramsGrey) {
  BuildWith({});
  const ScreenGrid screen = Shot();
  // Indexed by heading level, 1 to 3; slot 0 stays unused.
  int bars[4] = {}, entries = 0;
  MenuEntries->ForEach([&](TMenuRodent& e) {
    SCOPED_TRACE(e.FText);
    if (e.GetAction() > 0) {
      EXPECT_TRUE(ShowsEntry(screen, e, clBlack, clNormalText));
      ++entries;
      // This leaves the lambda for this entry only; ForEach goes on with the next.
      return;
    }
    // A heading's code is its level digit, so '2' - '0' gives 2 and picks a green bar with black
    // text from the tables below.
    const char level = e.FCode[0];
    ++bars[level - '0'];
    const TColour back[] = {0, clWhite, Green, clBlack};
    const TColour fore[] = {0, DarkBlue, clBlack, clYellow};
    EXPECT_TRUE(ShowsEntry(screen, e, back[level - '0'], fore[level - '0']));
  });
  // The counts add up to the catalogue's 48 entries: 4 + 5 + 1 headings and 38 programs.
  EXPECT_EQ(bars[1], 4);
  EXPECT_EQ(bars[2], 5);
  EXPECT_EQ(bars[3], 1);
  EXPECT_EQ(entries, 38);
  // The first column reaches into the status rows; they keep its entries.
  EXPECT_EQ(screen.Text(27, 2, 23), " Ridgeford Moor, 1959 ");
  // The fixture's FormPaint redraws the status lines after the menu, so this text must survive
  // that second step.
  EXPECT_EQ(screen.Text(28, 2, 23), " Highmoor Route, 1955 ");
  EXPECT_EQ(screen.Text(29), std::string(110, ' '));
}

TEST_F(MenuPaintTest, AProgramThatIsPresentIsWhite) {
  BuildWith({"TB57.EXE", "hr55.exe"});
  const ScreenGrid screen = Shot();
  EXPECT_TRUE(ShowsEntry(screen, Entry(3), clBlack, clWhite));
  EXPECT_TRUE(ShowsEntry(screen, Entry(25), clBlack, clWhite));  // on the message row
  // Entries next to the present ones stay grey, which shows that the colour is chosen for each
  // entry by itself.
  EXPECT_TRUE(ShowsEntry(screen, Entry(4), clBlack, clNormalText));
  EXPECT_TRUE(ShowsEntry(screen, Entry(24), clBlack, clNormalText));
}

TEST_F(MenuPaintTest, TheMissingProgramScreenNamesTheProgramItsFolderAndTheMaker) {
  BuildWith({});
  // The state that a failed start would leave is set by hand, so only the painting is tested here.
  SelectedEntry = &Entry(3);
  MenuMode = 2;
  const ScreenGrid screen = Shot();
  const std::string blankRow(110, ' ');

  EXPECT_EQ(screen.Text(5, 1, 30), "  Tarnby (North Fells), 1957  ");
  EXPECT_TRUE(screen.Coloured(5, 2, 29, clHighlightBack, clWhite));
  EXPECT_TRUE(screen.Coloured(5, 30, 110, clBlack, clNormalText));
  EXPECT_EQ(screen.Text(7, 1, 61), " TB57.EXE could not be found. If you are in possession of it,");
  EXPECT_EQ(screen.Text(8, 1, 70), "  please ensure it is present in the same folder as this menu program:");
  // The folder starts at column 6, so its last cell is 5 plus its length. This holds only while
  // the path fits in the 105 cells up to column 110.
  EXPECT_EQ(screen.Text(9, 6, 5 + static_cast<int>(ProgramDir.size())), ProgramDir);
  EXPECT_EQ(screen.Text(12, 2, 51), "Otherwise, it can be ordered on-line from ZARN at:");
  EXPECT_EQ(screen.Text(14, 10, 9 + static_cast<int>(MakerWebAddress.size())), MakerWebAddress);
  EXPECT_EQ(screen.Text(28, 1, 46), " Click the mouse on the window to continue....");
  EXPECT_TRUE(screen.Coloured(28, 2, 46, clBlack, clWhite));
  for (int row : {7, 8, 9, 12, 14}) EXPECT_TRUE(screen.Coloured(row, 1, 110, clBlack, clNormalText)) << row;
  // Shot clears the canvas before it repaints, so any text in these rows would have been drawn by
  // this screen.
  for (int row : {1, 2, 3, 4, 6, 10, 11, 13, 15, 20, 27, 29, 30}) EXPECT_EQ(screen.Text(row), blankRow) << row;
}

TEST_F(MenuPaintTest, ALongFolderContinuesAtTheStartOfTheNextRow) {
  BuildWith({});
  ProgramDir = "/" + std::string(103, 'd') + "/WRAPS/";  // 111 characters
  SelectedEntry = &Entry(3);
  MenuMode = 2;
  const ScreenGrid screen = Shot();
  // From column 6 to 110 there is room for 105 characters: the first slash, 103 letters and the
  // slash before WRAPS.
  EXPECT_EQ(screen.Text(9, 6, 110), ProgramDir.substr(0, 105));
  EXPECT_EQ(screen.Text(10, 1, 6), "WRAPS ");  // cut at the row width: the last '/' is dropped
  // The second folder row does not push the text below it down.
  EXPECT_EQ(screen.Text(12, 2, 10), "Otherwise");
}

TEST_F(MenuPaintTest, AFolderOutsideAsciiIsShownInTheScreensCharacterSet) {
  BuildWith({});
  // The literal is split before the d because a hex escape takes every hex digit that follows, and
  // d is one.
  ProgramDir = "/home/j\xC3\xB6rg/\xC5\x81\xC3\xB3" "d\xC5\xBA \xE2\x82\xAC/";  // /home/jörg/Łódź €/
  SelectedEntry = &Entry(3);
  MenuMode = 2;
  // Characters the set lacks become one question mark each, so the path takes 18 cells, columns 6
  // to 23, although its UTF-8 form has more bytes.
  EXPECT_EQ(Shot().Text(9, 6, 23), "/home/j\xF6rg/?\xF3" "d? \x80/");
}

TEST_F(MenuPaintTest, RepaintingGivesTheSamePictureInEitherMode) {
  BuildWith({"TB57.EXE"});
  for (std::uint8_t mode : {0, 2}) {
    MenuMode = mode;
    SelectedEntry = &Entry(3);
    const ScreenGrid first = Shot();
    const ScreenGrid again = Shot();
    for (int row = 1; row <= 30; ++row)
      for (int column = 1; column <= 110; ++column) {
        // ASSERT ends the test at the first cell that differs, where EXPECT could report thousands
        // out of 3300 cells.
        ASSERT_EQ(first.At(column, row).Char, again.At(column, row).Char) << column << "," << row;
        ASSERT_EQ(first.At(column, row).Fore, again.At(column, row).Fore) << column << "," << row;
        ASSERT_EQ(first.At(column, row).Back, again.At(column, row).Back) << column << "," << row;
      }
  }
}

TEST_F(MenuPaintTest, NoCatalogueDrawsAnEmptyWindow) {
  const CatalogueLine broken[] = {{100, "AB12", "runs off the screen", true, true, 0}};
  // The only line runs off the screen, so the build fails and the repaint has to manage with a
  // null MenuEntries.
  BuildCatalogueFrom(broken);
  ASSERT_EQ(MenuEntries, nullptr);
  const ScreenGrid screen = Shot();
  for (int row = 1; row <= 30; ++row) EXPECT_EQ(screen.Text(row), std::string(110, ' ')) << row;
}

}  // namespace
