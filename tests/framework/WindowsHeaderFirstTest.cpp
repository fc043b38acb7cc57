// A simulation that includes <windows.h> before the kit's headers builds, and the kit's names
// mean what they say (TextOut is a macro of <windows.h>).
#include <windows.h>

#include <gtest/gtest.h>

#include "KitHeaders.h"

using namespace zarn;

TEST(WindowsHeader, IncludedFirstLeavesTheKitsNamesAlone) {
  TestScreen screen(40, 12);
  Canvas& canvas = screen.Canvas();
  canvas.TextOut(1, 0, "AB");
  WriteAt(4, 2, "CD");
  EXPECT_EQ(screen.Canvas().RowText(1), "AB");
  EXPECT_EQ(screen.Canvas().RowText(2), "   CD");
  // And Windows' own TextOut is still the macro it was.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));
  DeleteDC(dc);
}
