#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "platform/linux/ui/FontFiles.h"
#include "platform/linux/ui/QtCanvas.h"
#include "platform/linux/ui/Win1252.h"

using namespace zarn;

namespace {

constexpr QRgb kBackground = 0xFF123456;

class CanvasTest : public testing::Test {
 protected:
  CanvasTest() {
    canvas.Resize(1200, 60);
    canvas.Image().fill(kBackground);
    canvas.SetFont("ZARN", 12);
    cell = canvas.TextWidth("W");
    height = canvas.TextHeight("W");
  }

  // Every pixel outside box still has the background.
  bool OutsideUntouched(const QRect& box) {
    const QImage& image = canvas.Image();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (!box.contains(x, y) && image.pixel(x, y) != kBackground) return false;
    return true;
  }

  int CountInBox(const QRect& box, QRgb colour) {
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) count += canvas.Image().pixel(x, y) == colour;
    return count;
  }

  QtCanvas canvas;
  int cell = 0;
  int height = 0;
};

TEST_F(CanvasTest, CellOfTheZarnFontAtTwelvePoints) {
  // 12 points at 96 pixels per inch is a 16-pixel em; DejaVu Sans Mono's advance is 0.6 em.
  EXPECT_EQ(canvas.Font().pixelSize(), 16);
  EXPECT_GE(cell, 9);
  EXPECT_LE(cell, 10);
  EXPECT_GE(height, 16);
  EXPECT_EQ(canvas.TextWidth("ABCDE"), 5 * cell);
  EXPECT_EQ(canvas.TextHeight("x"), height);
}

TEST_F(CanvasTest, TextOutPaintsExactlyItsBoxInTheBrushColour) {
  canvas.SetBrushColour(0x0050B0);  // 0x00BBGGRR: red B0, green 50, blue 00
  canvas.SetFontColour(0xFFFFFF);
  canvas.TextOut(20, 7, "   ");
  const QRect box(20, 7, 3 * cell, height);
  EXPECT_TRUE(OutsideUntouched(box));
  EXPECT_EQ(CountInBox(box, qRgb(0xB0, 0x50, 0x00)), box.width() * box.height());
}

TEST_F(CanvasTest, GlyphsAreDrawnInTheFontColourInsideTheirBox) {
  canvas.SetBrushColour(0x000000);
  canvas.SetFontColour(0x55FFFF);  // yellow
  canvas.TextOut(30, 5, "HIH");
  const QRect box(30, 5, 3 * cell, height);
  EXPECT_TRUE(OutsideUntouched(box));
  EXPECT_GT(CountInBox(box, qRgb(0xFF, 0xFF, 0x55)), 10);
  EXPECT_GT(CountInBox(box, qRgb(0, 0, 0)), box.width() * box.height() / 2);
}

TEST_F(CanvasTest, ALongRunStaysOnTheCellGrid) {
  // The 110th character of a run lands exactly where a single character at its cell does.
  canvas.SetBrushColour(0x000000);
  canvas.SetFontColour(0xFFFFFF);
  canvas.TextOut(0, 0, std::string(110, 'W'));
  const QRect last(109 * cell, 0, cell, height);
  const QImage fromRun = canvas.Image().copy(last);
  EXPECT_TRUE(OutsideUntouched(QRect(0, 0, 110 * cell, height)));

  canvas.Image().fill(kBackground);
  canvas.TextOut(109 * cell, 0, "W");
  EXPECT_EQ(canvas.Image().copy(last), fromRun);
}

TEST_F(CanvasTest, FillRectCoversLeftTopUpToRightBottom) {
  canvas.SetBrushColour(0xFF0000);  // blue
  canvas.FillRect(5, 6, 15, 9);
  EXPECT_TRUE(OutsideUntouched(QRect(5, 6, 10, 3)));
  EXPECT_EQ(CountInBox(QRect(5, 6, 10, 3), qRgb(0, 0, 0xFF)), 30);
  canvas.FillRect(15, 9, 5, 6);  // inverted: nothing
  EXPECT_TRUE(OutsideUntouched(QRect(5, 6, 10, 3)));
}

// The image made ahead of the first paint is black and needs no erasing; once drawn on, erasing
// blackens it again; a size changed meanwhile wins over the prepared image.
TEST(CanvasImage, PreparedAheadOfThePaint) {
  QtCanvas canvas;
  canvas.Resize(40, 20);
  canvas.PrepareImage();
  canvas.Erase();
  EXPECT_EQ(canvas.Image().pixel(39, 19), qRgb(0, 0, 0));
  canvas.SetBrushColour(0xFFFFFF);
  canvas.FillRect(0, 0, 40, 20);
  canvas.Erase();
  EXPECT_EQ(canvas.Image().pixel(5, 5), qRgb(0, 0, 0));

  canvas.Resize(50, 30);
  canvas.PrepareImage();
  canvas.Resize(60, 30);
  canvas.Erase();
  EXPECT_EQ(canvas.Image().size(), QSize(60, 30));
  EXPECT_EQ(canvas.Image().pixel(59, 29), qRgb(0, 0, 0));
}

TEST(Windows1252, BytesMapToTheirCharacters) {
  const struct {
    unsigned char byte;
    char16_t expected;
  } cases[] = {
      {0x41, u'A'},     {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x85, u'\u2026'}, {0x8A, u'\u0160'},
      {0x92, u'\u2019'}, {0x96, u'\u2013'}, {0x99, u'\u2122'}, {0x9F, u'\u0178'}, {0xA0, u'\u00A0'},
      {0xA9, u'\u00A9'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'},
  };
  for (const auto& c : cases) EXPECT_EQ(Windows1252Char(c.byte), QChar(c.expected)) << int(c.byte);
  EXPECT_EQ(FromWindows1252("\xA9 Caf\xE9 \x80"), QString::fromUtf8("© Café €"));
}

TEST(PixelsForPoints, NinetySixPixelsPerInch) {
  EXPECT_EQ(PixelsForPoints(12), 16);
  EXPECT_EQ(PixelsForPoints(10), 13);
  EXPECT_EQ(PixelsForPoints(8), 11);
  EXPECT_EQ(PixelsForPoints(9), 12);
}

}  // namespace

// A face registered from a file is measured from that file: the cell must be the one the
// family's own metrics give, or the grid would not match what the toolkit draws.
TEST(CanvasFontFile, CellsMatchTheFamilysMetricsAtEverySize) {
  RememberFontFile("ZARN", ZARN_FONT_PATH);
  for (const int points : {6, 7, 8, 9, 10, 11, 12, 14, 16, 20, 28, 36}) {
    QtCanvas canvas;
    canvas.SetFont("ZARN", points);
    QFont font("ZARN");
    font.setPixelSize(PixelsForPoints(points));
    const QFontMetrics metrics(font);
    EXPECT_EQ(canvas.TextWidth("W"), metrics.horizontalAdvance(QLatin1Char('W'))) << points;
    EXPECT_EQ(canvas.TextHeight("W"), metrics.height()) << points;
  }
}
