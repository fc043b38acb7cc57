/*
 * Checks the font file itself: that it loads under the family name ZARN, and that its glyphs share
 * one width, as a screen made of character cells needs.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>

namespace {

TEST(ZarnFont, RegistersTheFamilyZarn) {
  const int id = QFontDatabase::addApplicationFont(ZARN_FONT_PATH);
  // Qt answers -1 when it cannot load the file.
  ASSERT_NE(id, -1);
  EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList{"ZARN"});
  QFont font("ZARN");
  font.setPixelSize(16);
  EXPECT_TRUE(QFontInfo(font).fixedPitch());
  EXPECT_GT(QFontMetrics(font).horizontalAdvance(QLatin1Char('W')), 0);
}

TEST(ZarnFont, EveryGlyphIsOneCellWide) {
  const QRawFont raw(QString(ZARN_FONT_PATH), 2048, QFont::PreferNoHinting);
  ASSERT_TRUE(raw.isValid());
  const QByteArray maxp = raw.fontTable("maxp");
  ASSERT_GE(maxp.size(), 6);
  // The glyph count is a big-endian 16-bit number at bytes 4 and 5 of maxp. The casts stop bytes
  // above 127 from turning negative; 0x0D and 0x05 give 3333.
  const int glyphCount = (static_cast<quint8>(maxp[4]) << 8) | static_cast<quint8>(maxp[5]);
  EXPECT_GT(glyphCount, 3000);
  QList<quint32> glyphs;
  for (int g = 0; g < glyphCount; ++g) glyphs.append(g);
  // Design metrics are free of hinting and rounding, so the widths can be compared exactly.
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  const qreal cell = raw.advancesForGlyphIndexes(raw.glyphIndexesForString("W"), QRawFont::UseDesignMetrics)[0].x();
  EXPECT_GT(cell, 0);
  for (int g = 0; g < glyphCount; ++g) ASSERT_EQ(advances[g].x(), cell) << "glyph " << g;
}

}  // namespace
