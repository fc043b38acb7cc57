// A simulation that includes <windows.h> after the kit's headers builds, and a call written
// TextOut, which <windows.h> turns into TextOutA, still reaches the kit's canvas.
#include <gtest/gtest.h>

#include "KitHeaders.h"

#include <windows.h>

using namespace zarn;

TEST(WindowsHeader, IncludedAfterLeavesTheKitsNamesAlone) {
  TestScreen screen(40, 12);
  Canvas& canvas = screen.Canvas();
  canvas.TextOut(1, 0, "AB");
  screen.Canvas().TextOut(1, 16, "EF");
  WriteAt(4, 3, "CD");
  EXPECT_EQ(screen.Canvas().RowText(1), "AB");
  EXPECT_EQ(screen.Canvas().RowText(2), "EF");
  EXPECT_EQ(screen.Canvas().RowText(3), "   CD");
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_TRUE(TextOut(dc, 0, 0, "x", 1));
  DeleteDC(dc);
}
