// The catalogue's layout, the presence flags, the overflow guard and the hit test.
#include <gmock/gmock.h>

#include "MenuFixture.h"
#include "framework/Exceptions.h"
#include "menu/Catalogue.h"

using namespace zarn;

namespace {

// Cells count from 1 and LastColumn is inclusive, so a zone is LastColumn - Column + 1 wide. One
// Row is enough because each entry is one row high. An entry that is not Selectable is a heading,
// and its Code is its level digit, not a program's code.
struct Expected {
  const char* Code;
  int Column, Row, LastColumn;
  bool Selectable;
};

// The menu as users see it: code, first cell, row, last cell of each zone.
const Expected Layout[48] = {
    {"1", 2, 2, 33, false},     {"2", 2, 4, 33, false},     {"TB57", 2, 6, 29, true},
    {"AS54", 2, 7, 29, true},   {"KV51", 2, 8, 22, true},   {"MH55", 2, 9, 19, true},
    {"BL56", 2, 10, 26, true},  {"UT52", 2, 11, 22, true},  {"HQ58", 2, 12, 21, true},
    {"VE34", 2, 13, 29, true},  {"FE59", 2, 14, 18, true},  {"PQ57", 2, 15, 26, true},
    {"SM55", 2, 16, 20, true},  {"OC36", 2, 17, 26, true},  {"WX53", 2, 18, 16, true},
    {"IR54", 2, 19, 14, true},  {"CY51", 2, 20, 17, true},  {"EN52", 2, 21, 18, true},
    {"TL58", 2, 22, 19, true},  {"HB57", 2, 23, 17, true},  {"DM55", 2, 24, 17, true},
    {"GV54", 2, 25, 19, true},  {"LT52", 2, 26, 22, true},  {"RM59", 2, 27, 23, true},
    {"HR55", 2, 28, 23, true},  {"1", 37, 2, 72, false},    {"2", 37, 4, 68, false},
    {"PQ71", 37, 6, 61, true},  {"CY65", 37, 7, 52, true},  {"TL72", 37, 8, 54, true},
    {"LT66", 37, 9, 57, true},  {"2", 37, 11, 68, false},   {"PQ97", 37, 13, 61, true},
    {"PQ14", 37, 14, 61, true}, {"1", 76, 2, 107, false},   {"CJ56", 76, 4, 99, true},
    {"MD57", 76, 5, 93, true},  {"1", 76, 8, 107, false},   {"2", 76, 10, 107, false},
    {"KCLW", 76, 12, 99, true}, {"KCSQ", 76, 13, 101, true}, {"2", 76, 15, 107, false},
    {"KDHS", 76, 17, 100, true}, {"KDTM", 76, 18, 102, true}, {"KDKM", 76, 19, 101, true},
    {"KDFC", 76, 20, 102, true}, {"KDBW", 76, 21, 97, true}, {"3", 76, 23, 107, false},
};

using CatalogueTest = MenuFixture;

TEST_F(CatalogueTest, HoldsTheFortyEightEntriesInOrderWithTheirZones) {
  BuildWith({});
  ASSERT_NE(MenuEntries, nullptr);
  ASSERT_EQ(MenuEntries->Count(), 48u);
  // Entry counts from 1 and Layout from 0, hence the i + 1. The two assertions above stop the test
  // before the loop would go through a null catalogue or past its end.
  for (std::size_t i = 0; i < 48; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    const TMenuRodent& e = Entry(i + 1);
    const Expected& x = Layout[i];
    EXPECT_EQ(e.FCode, x.Code);
    EXPECT_EQ(e.GetOrigin(), (TCell{x.Column, x.Row}));
    EXPECT_EQ(e.FRight, x.LastColumn);
    EXPECT_EQ(e.FBottom, x.Row);
    EXPECT_EQ(e.GetAction(), x.Selectable ? 1 : 0);
    EXPECT_TRUE(e.InGroup(0));
    // The zone takes in one blank on each side of the title: TB57 runs from column 2 to 29, which
    // is 28 cells for a title of 26 characters.
    EXPECT_EQ(e.FText.size(), static_cast<std::size_t>(x.LastColumn - x.Column + 1));
    EXPECT_EQ(e.FText.front(), ' ');
    EXPECT_EQ(e.FText.back(), ' ');
  }
  EXPECT_EQ(Entry(5).FText, " ** Kelvertown, 1951 ");
  // A heading is padded to the full width of its bar: 17 characters and 15 blanks fill the 32
  // cells from column 76 to 107.
  EXPECT_EQ(Entry(48).FText, " ** - In progress" + std::string(15, ' '));
}

TEST_F(CatalogueTest, MarksEntriesWhoseProgramFileIsPresentInAnyCase) {
  // These three spellings belong to entries 3, 28 and 47 of Layout, one in each column of the
  // menu.
  BuildWith({"TB57.EXE", "pq71.exe", "Kdbw.Exe"});
  EXPECT_TRUE(Entry(3).FPresent);
  EXPECT_TRUE(Entry(28).FPresent);
  EXPECT_TRUE(Entry(47).FPresent);
  EXPECT_FALSE(Entry(17).FPresent);  // CY51
  EXPECT_FALSE(Entry(4).FPresent);
}

TEST_F(CatalogueTest, AnEntryReachingColumn110IsRefused) {
  int row = 5;
  const std::string thirty(30, 'x');
  // The row is passed by reference and an accepted entry moves it on by one, from 5 to 6. With
  // this text, column 79 is the last that fits and 80 the first that does not.
  EXPECT_NO_THROW(TMenuRodent("AB12", thirty, 0, 79, row, true));
  EXPECT_EQ(row, 6);
  try {
    // FAIL is reached only when nothing was thrown. An exception of another type is not caught
    // here and fails the test as well.
    TMenuRodent("AB12", thirty, 0, 80, row, true);
    FAIL() << "no overflow error";
  } catch (const EZarnFatalExcept& e) {
    EXPECT_STREQ(e.what(),
                 "TMenuRodent entry for\r\nPOMERAL error. Position &\r\nlength causes screen overflow.");
  }
}

TEST_F(CatalogueTest, AFailedBuildLeavesNoCatalogue) {
  const CatalogueLine lines[] = {
      {2, "AB12", "fits", true, true, 0},
      {100, "CD34", "runs off the screen", true, false, 0},
  };
  // The first line is good and the second runs off the right edge. The error must not leave this
  // call, and the entry already made must go too, so that no half-built menu is shown.
  BuildCatalogueFrom(lines);
  EXPECT_EQ(MenuEntries, nullptr);
  // Both the mouse handler and the lookup have to cope with MenuEntries being null.
  PressCell(2, 2);
  EXPECT_EQ(FindClickedEntry(), nullptr);
}

TEST_F(CatalogueTest, UnitStartSetsTheTitleAndShowsTheMenu) {
  // SetUp has already run MenuUnitStart, so both values are spoiled first; otherwise the checks
  // would pass on what the fixture left behind.
  MenuMode = 2;
  GameTitle.clear();
  MenuUnitStart();
  EXPECT_EQ(GameTitle, "ZARN: Windows menu");
  EXPECT_EQ(MenuMode, 0);
}

struct HitCase {
  int Column, Row;
  const char* Code;  // null: no entry
};
// GoogleTest finds this overload by the argument's type and names a failing case by its cell
// instead of dumping its bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << "(" << c.Column << ", " << c.Row << ")"; }

// MenuFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class HitTest : public MenuFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, FindsTheProgramEntryUnderTheClick) {
  BuildWith({});
  const HitCase& c = GetParam();
  // The click lands in the middle of an 8 by 16 pixel cell: cell (2, 6) gives x = 12 and y = 88.
  system->RecordClick((c.Column - 1) * 8 + 4, (c.Row - 1) * 16 + 8, 0);
  // This is checked first, so that a wrong pixel-to-cell conversion is not mistaken for a fault in
  // the lookup.
  ASSERT_EQ(system->ClickedCell(), (TCell{c.Column, c.Row}));
  TMenuRodent* found = FindClickedEntry();
  // A miss is compared as "(none)" so that null is not dereferenced. In the other branch the
  // message is evaluated only on failure, when found is not null.
  if (c.Code)
    EXPECT_EQ(found ? found->FCode : "(none)", c.Code);
  else
    EXPECT_EQ(found, nullptr) << found->FCode;
}

INSTANTIATE_TEST_SUITE_P(Cells, HitTest,
                         ::testing::Values(HitCase{2, 6, "TB57"},    // the blank before the text
                                           HitCase{29, 6, "TB57"},   // the blank after it
                                           HitCase{30, 6, nullptr},  // just past the zone
                                           HitCase{5, 2, nullptr},   // a heading
                                           HitCase{80, 10, nullptr}, // a heading of the third column
                                           HitCase{34, 2, nullptr},  // between the columns
                                           HitCase{110, 30, nullptr},
                                           HitCase{23, 28, "HR55"},  // on the message row
                                           HitCase{37, 14, "PQ14"}, HitCase{97, 21, "KDBW"},
                                           HitCase{98, 21, nullptr}));

TEST_F(CatalogueTest, NoEntryAnswersWhileTheMissingProgramScreenIsUp) {
  BuildWith({});
  system->RecordClick(12, 5 * 16 + 8, 0);  // cell (2, 6): entry 3
  // This shows that the recorded click does hit an entry, so the null below can only come from the
  // change of MenuMode.
  ASSERT_NE(FindClickedEntry(), nullptr);
  MenuMode = 2;
  EXPECT_EQ(FindClickedEntry(), nullptr);
}

}  // namespace
