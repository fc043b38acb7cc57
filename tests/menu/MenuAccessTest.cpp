// The menu as a screen reader sees it: an area per entry with its name and state, a press
// that does what a mouse press does, the keyboard's focus, and the missing-program screen.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "framework/AccessibleScreen.h"
#include "menu/MenuAccess.h"

using namespace zarn;

namespace {

struct Announcements : zarn::AccessibleScreenListener {
  std::vector<std::string> Texts;
  std::vector<int> Focus;
  void Announce(const std::string& text) override { Texts.push_back(text); }
  void FocusChanged(int area) override { Focus.push_back(area); }
};

class MenuAccessTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    screen().SetListener(&heard);
  }
  void TearDown() override {
    SetAccessibleFocus(-1);
    screen().SetListener(nullptr);
    MenuFixture::TearDown();
  }
  void FormPaint() override {
    MenuFixture::FormPaint();
    DescribeMenu(screen());
  }
  zarn::AccessibleScreen& screen() { return system->Accessible(); }
  // What the platform does for an area without a press of its own.
  void PressArea(int index) {
    const TPoint p = screen().PressPoint(screen().Areas().at(index));
    form.Events->FormMouseDown(0, p.X, p.Y);
  }
  Announcements heard;
};

TEST_F(MenuAccessTest, EveryEntryIsAnAreaNamedByTitleAndCodeWithItsState) {
  BuildWith({"TB57.EXE"});
  form.Repaint();
  const auto& areas = screen().Areas();
  ASSERT_EQ(areas.size(), 48u);
  struct Case {
    std::size_t Number;
    zarn::AreaRole Role;
    const char* Name;
    const char* Description;
    TCell First, Last;
  };
  for (const Case& c : {
           Case{1, zarn::AreaRole::Heading, "Regional Control Operations", "", {2, 2}, {33, 2}},
           Case{3, zarn::AreaRole::Button, "Tarnby (North Fells), 1957, TB57", "installed", {2, 6}, {29, 6}},
           Case{5, zarn::AreaRole::Button, "** Kelvertown, 1951, KV51", "not installed", {2, 8}, {22, 8}},
           Case{47, zarn::AreaRole::Button, "Depotchief Bramwater, KDBW", "not installed", {76, 21}, {97, 21}},
           Case{48, zarn::AreaRole::Heading, "** - In progress", "", {76, 23}, {107, 23}},
       }) {
    SCOPED_TRACE(c.Number);
    const zarn::AccessibleArea& a = areas[c.Number - 1];
    EXPECT_EQ(a.Role, c.Role);
    EXPECT_EQ(a.Name, c.Name);
    EXPECT_EQ(a.Description, c.Description);
    EXPECT_EQ(a.First, c.First);
    EXPECT_EQ(a.Last, c.Last);
  }
  // The screen's text reads the menu too, the rows in the status store included.
  EXPECT_EQ(screen().Row(28), "  Highmoor Route, 1955");
}

TEST_F(MenuAccessTest, AnAreasPressStartsItsProgramAsAMousePressDoes) {
  BuildWith({});
  form.Repaint();
  starter.Result = 42;
  PressArea(2);  // TB57
  ASSERT_EQ(starter.Calls.size(), 1u);
  EXPECT_EQ(starter.Calls[0].File, "TB57.exe");
  EXPECT_TRUE(app.TerminateRequested);
}

TEST_F(MenuAccessTest, TheMissingProgramScreenIsReadAndItsOneButtonReturns) {
  BuildWith({});
  form.Repaint();
  SetAccessibleFocus(2);
  starter.Result = 2;
  PressArea(2);
  ASSERT_EQ(MenuMode, 2);
  ASSERT_EQ(heard.Texts.size(), 1u);
  EXPECT_EQ(heard.Texts[0].find("  Tarnby (North Fells), 1957\n\n TB57.EXE could not be found."), 0u);
  EXPECT_NE(heard.Texts[0].find("Click the mouse on the window to continue...."), std::string::npos);
  ASSERT_EQ(screen().Areas().size(), 1u);
  EXPECT_EQ(screen().Areas()[0].Name, "Continue");
  EXPECT_EQ(screen().Focus(), 0);  // the keyboard is in use: the button has it

  form.Repaint();  // uncovered: not read again
  EXPECT_EQ(heard.Texts.size(), 1u);
  PressArea(0);
  EXPECT_EQ(MenuMode, 0);
  EXPECT_EQ(screen().Areas().size(), 48u);
  EXPECT_EQ(screen().Focus(), 2);
  EXPECT_EQ(heard.Focus, (std::vector<int>{2, 0, 2}));
}

// The status rows hold entries, which are no news when they are drawn; a failed start's
// message is read out.
TEST_F(MenuAccessTest, AStartFailureIsReadOutButTheEntriesOfTheStatusRowsAreNot) {
  BuildWith({});
  for (int paint = 0; paint < 2; ++paint) {
    system->ClearScreen();
    screen().Flush();
    form.Repaint();
    screen().Flush();
  }
  EXPECT_TRUE(heard.Texts.empty()) << heard.Texts.front();
  starter.Result = 5;
  starter.Text = "TB57.exe could not be started: permission denied";
  PressArea(2);
  screen().Flush();
  EXPECT_EQ(heard.Texts, std::vector<std::string>{starter.Text});
}

TEST_F(MenuAccessTest, TheKeyboardFocusIsTheScreenReadersFocus) {
  BuildWith({});
  form.Repaint();
  for (int entry : {5, 5, 47, -1, 48}) SetAccessibleFocus(entry);
  EXPECT_EQ(heard.Focus, (std::vector<int>{5, 47, -1}));
  EXPECT_EQ(screen().Focus(), -1);

  // A screen reader's request goes to the keyboard's focus model when it has installed itself.
  screen().RequestFocus(7);
  EXPECT_EQ(AccessibleFocus(), 7);
  std::vector<int> requested;
  SetMenuFocusRequestHandler([&](int entry) { requested.push_back(entry); });
  screen().RequestFocus(9);
  SetMenuFocusRequestHandler(nullptr);
  EXPECT_EQ(requested, std::vector<int>{9});
  EXPECT_EQ(screen().Focus(), 7);
}

}  // namespace
