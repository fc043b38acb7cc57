// The forms' font stands in for the Windows sans serif they were laid out for: 11 pixels
// (8 points at 96 dpi), dialog units 6 wide, a line of no more than 13 pixels.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include "platform/linux/ui/DialogFont.h"

using namespace zarn;

namespace {

// The width of a dialog unit as Windows measures it: the average of the 52 letters.
int DialogUnitWidth(const QFont& font) {
  const int letters = QFontMetrics(font).horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  return (letters / 26 + 1) / 2;
}

TEST(DialogFont, HasTheMetricsTheFormsWereLaidOutFor) {
  const QFont font = DialogFont(11);
  EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
  const QFontMetrics metrics(font);
  EXPECT_LE(metrics.height(), 13);
  EXPECT_EQ(DialogUnitWidth(font), 6);
}

}  // namespace
