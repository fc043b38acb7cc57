// The GDI cell canvas, drawn into its memory bitmap and read back pixel by pixel.
#include <gtest/gtest.h>

#include "platform/win32/ui/Win32Canvas.h"

using namespace zarn;

namespace {

class Win32CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas.Resize(200, 100);
    // A black ground makes any pixel that was not drawn on read as 0.
    canvas.Erase(RGB(0, 0, 0));
  }
  COLORREF At(int x, int y) { return GetPixel(canvas.Dc(), x, y); }

  // Declared before the canvas, whose callback appends to it: members are destroyed in reverse
  // order, so the list outlives the canvas.
  std::vector<RECT> changes;
  Win32Canvas canvas{[this](const RECT& rect) { changes.push_back(rect); }};
};

TEST_F(Win32CanvasTest, CellsComeFromTheSelectedFontsMetrics) {
  canvas.SetFont("Courier New", 12);
  TEXTMETRICA metrics{};
  ASSERT_TRUE(GetTextMetricsA(canvas.Dc(), &metrics));
  EXPECT_EQ(canvas.TextHeight("x"), metrics.tmHeight);
  EXPECT_GT(canvas.TextWidth("W"), 0);
  // Courier New has a fixed pitch, so five characters are exactly five cells wide.
  EXPECT_EQ(canvas.TextWidth("WWWWW"), 5 * canvas.TextWidth("W"));
  // 12 points at 96 pixels per inch is 16 pixels of character height.
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 16);
  EXPECT_EQ(PixelsForPoints(12), 16);
}

TEST_F(Win32CanvasTest, ARunIsOneOpaqueBoxInTheBrushColourWithTextInTheFontColour) {
  canvas.SetFont("Courier New", 12);
  canvas.SetBrushColour(0x0050B0);  // 0x00BBGGRR, as COLORREF
  canvas.SetFontColour(0xFFFFFF);
  // Spaces have no glyph pixels, so the whole box must show the brush colour.
  canvas.TextOut(10, 20, "  ");
  const int right = 10 + canvas.TextWidth("  ");
  const int bottom = 20 + canvas.TextHeight("  ");
  EXPECT_EQ(At(10, 20), COLORREF{0x0050B0});
  EXPECT_EQ(At(right - 1, bottom - 1), COLORREF{0x0050B0});
  EXPECT_EQ(At(right, bottom - 1), COLORREF{0});  // nothing beyond the run
  EXPECT_EQ(At(9, 20), COLORREF{0});
  // One run reports one change, and the resizing and erasing in SetUp must have reported none. The
  // reported rectangle may be wider than the run but must cover its width.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_LE(changes[0].left, 10);
  EXPECT_GE(changes[0].right, right);

  canvas.TextOut(10, 20, "##");
  // Smoothed glyph edges can have mixed colours, so it is enough that some pixels have the pure
  // font colour.
  int lit = 0;
  for (int x = 10; x < right; ++x)
    for (int y = 20; y < bottom; ++y) lit += At(x, y) == COLORREF{0xFFFFFF};
  EXPECT_GT(lit, 0) << "the glyphs are drawn in the font colour";
}

TEST_F(Win32CanvasTest, FillsAreHalfOpenAndEmptyOnesDrawNothing) {
  canvas.SetBrushColour(0x55FFFF);
  canvas.FillRect(5, 5, 15, 10);
  EXPECT_EQ(At(5, 5), COLORREF{0x55FFFF});
  EXPECT_EQ(At(14, 9), COLORREF{0x55FFFF});
  EXPECT_EQ(At(15, 9), COLORREF{0});
  EXPECT_EQ(At(14, 10), COLORREF{0});
  // Forgets the first fill's report, so that what is counted below comes from the two empty fills:
  // one of zero width, one whose right edge lies left of its left edge.
  changes.clear();
  canvas.FillRect(20, 20, 20, 30);
  canvas.FillRect(30, 30, 25, 40);
  EXPECT_TRUE(changes.empty());
}

}  // namespace
