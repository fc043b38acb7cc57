#include "platform/linux/ui/ZarnPictures.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>

namespace zarn {

namespace {

// The 16-colour palette's colours that the pictures use.
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);

// The maker's name as a 16-colour bitmap has it: hard-edged 5 x 7 capitals, drawn
// without a font so the pictures look the same everywhere.
constexpr int kLetterWidth = 5;
constexpr int kLetterHeight = 7;
constexpr const char* kLetters[] = {
    "#####....#...#...#...#...#....#####",  // Z
    ".###.#...##...#######...##...##...#",  // A
    "####.#...##...#####.#.#..#..#.#...#",  // R
    "#...###..##.#.##.#.##..###...##...#",  // N
};

// Draws ZARN centred in box, each bitmap pixel scale x scale screen pixels; the letters
// stand scale + 1 apart, or scale apart where that is all the box has room for.
void DrawName(QPainter& painter, const QRect& box, const QColor& colour, int scale) {
  int gap = scale + 1;
  if (4 * kLetterWidth * scale + 3 * gap > box.width()) gap = scale;
  const int width = 4 * kLetterWidth * scale + 3 * gap;
  const QPoint origin(box.left() + (box.width() - width) / 2, box.top() + (box.height() - kLetterHeight * scale) / 2);
  for (int letter = 0; letter < 4; ++letter)
    for (int i = 0; i < kLetterWidth * kLetterHeight; ++i)
      if (kLetters[letter][i] == '#')
        painter.fillRect(origin.x() + letter * (kLetterWidth * scale + gap) + (i % kLetterWidth) * scale,
                         origin.y() + (i / kLetterWidth) * scale, scale, scale, colour);
}

void DrawTrack(QPainter& painter, const QColor& colour, int width, QPointF from, QPointF to) {
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(from, to);
}

// A main line with a diverging branch and a crossing line, scaled into the panel.
void DrawJunction(QPainter& painter, const QRectF& panel, int width) {
  const auto at = [&](double fx, double fy) {
    return QPointF(panel.left() + fx * panel.width(), panel.top() + fy * panel.height());
  };
  painter.fillRect(panel, kBlack);
  DrawTrack(painter, kYellow, width, at(0, 0.70), at(1, 0.70));
  DrawTrack(painter, kYellow, width, at(0.25, 0.70), at(0.75, 0.20));
  DrawTrack(painter, kYellow, width, at(0.75, 0.20), at(1, 0.20));
  DrawTrack(painter, kRed, width, at(0, 0.35), at(0.45, 0.35));
  DrawTrack(painter, kRed, width, at(0.45, 0.35), at(0.65, 0.70));
}

}  // namespace

QImage ZarnLogo() {
  QImage image(75, 75, QImage::Format_RGB32);
  image.fill(kBlack);
  QPainter painter(&image);
  DrawJunction(painter, QRectF(0, 0, 75, 56), 3);
  const QRect band(0, 56, 75, 19);
  painter.fillRect(band, kGrey);
  painter.fillRect(QRect(0, 56, 75, 1), kDarkGrey);
  DrawName(painter, band, kRed, 2);
  return image;
}

QImage ZarnIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The proportions of the 32-pixel drawing: the panel takes 21 rows of 32.
  const int panelHeight = size * 21 / 32;
  DrawJunction(painter, QRectF(0, 0, size, panelHeight), std::max(2, size / 16));
  DrawName(painter, QRect(0, panelHeight, size, size - panelHeight), kBlue, std::max(1, size / 24));
  return image;
}

QIcon ZarnIcon() { return QIcon(QPixmap::fromImage(ZarnIconImage())); }

}  // namespace zarn
