// Marsh Loop as a screen reader sees it: each named button is a control where its press
// lands, the board reads as text, and the help screen is one way back.
#include <gtest/gtest.h>

#include "LoopAccess.h"
#include "LoopScreen.h"
#include "MarshLoopFixture.h"
#include "framework/AccessibleScreen.h"

using namespace zarn;

namespace {

using LoopAccessTest = MarshLoopFixture;

TEST_F(LoopAccessTest, EveryNamedButtonIsAControlWhereItsPressLands) {
  marsh::ScreenState screen;
  marsh::DrawScreen(*game, screen);
  marsh::NameScreen(*game, screen);
  const zarn::AccessibleScreen& accessible = system->Accessible();
  int buttons = 0;
  for (const zarn::AccessibleArea& area : accessible.Areas()) {
    SCOPED_TRACE(area.Name);
    EXPECT_FALSE(area.Name.empty());
    if (area.Role != zarn::AreaRole::Button) continue;
    ++buttons;
    EXPECT_TRUE(marsh::ControlAt(system->PixelToCell(accessible.PressPoint(area))).has_value());
    EXPECT_TRUE(marsh::ControlAt(area.Last).has_value());
  }
  EXPECT_EQ(buttons, 8 + 2 + 2 + marsh::kButtonCount);  // signals, points, platforms, buttons
  const zarn::AccessibleArea& board = accessible.Areas().back();
  EXPECT_EQ(accessible.AreaText(board).rfind("Train  Kind       From       To         Leaves  Arrives  Now\n", 0), 0u);
  EXPECT_EQ(accessible.Areas()[1].Description, "at danger");

  screen.help = true;
  marsh::DrawScreen(*game, screen);
  marsh::NameScreen(*game, screen);
  ASSERT_EQ(accessible.Areas().size(), 1u);
  EXPECT_EQ(accessible.Text(1, 1), " HOW TO PLAY MARSH LOOP");
}

}  // namespace
