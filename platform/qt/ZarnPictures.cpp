/*
 * Paints the logo and the window icon in code, so no picture files are needed. Both place the same
 * track diagram above the name, and differ in size, line width, colours and background.
 */
#include "platform/qt/ZarnPictures.h"

#include <QPainter>
#include <QPixmap>

namespace {

// The 16-colour palette's colours that the pictures use.
const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kBlue(0, 0, 255);

// Hard-edged capitals, as a 16-colour bitmap has them.
QFont CapitalsFont(int pixelSize) {
  QFont font("DejaVu Sans");
  font.setStyleHint(QFont::SansSerif);
  font.setBold(true);
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Flat caps end a line exactly at its end points, so tracks do not run past the places where they
// join.
void DrawTrack(QPainter& painter, const QColor& colour, int width, QPointF from, QPointF to) {
  painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(from, to);
}

// A main line with a diverging branch and a crossing line, scaled into the panel.
void DrawJunction(QPainter& painter, const QRectF& panel, int width) {
  // Takes fractions of the panel, so one drawing serves both sizes: (0.25, 0.70) is (18.75, 39.2)
  // in the logo's 75 by 56 panel and (8, 14.7) in the icon's 32 by 21.
  const auto at = [&](double fx, double fy) {
    return QPointF(panel.left() + fx * panel.width(), panel.top() + fy * panel.height());
  };
  painter.fillRect(panel, kBlack);
  DrawTrack(painter, kYellow, width, at(0, 0.70), at(1, 0.70));
  DrawTrack(painter, kYellow, width, at(0.25, 0.70), at(0.75, 0.20));
  DrawTrack(painter, kYellow, width, at(0.75, 0.20), at(1, 0.20));
  // Drawn after the yellow lines, so red lies on top where the crossing line cuts the branch and
  // meets the main line.
  DrawTrack(painter, kRed, width, at(0, 0.35), at(0.45, 0.35));
  DrawTrack(painter, kRed, width, at(0.45, 0.35), at(0.65, 0.70));
}

void DrawName(QPainter& painter, const QRect& box, const QColor& colour, int pixelSize) {
  painter.setFont(CapitalsFont(pixelSize));
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, QStringLiteral("ZARN"));
}

}  // namespace

QImage ZarnLogo() {
  QImage image(75, 75, QImage::Format_RGB32);
  image.fill(kBlack);
  QPainter painter(&image);
  DrawJunction(painter, QRectF(0, 0, 75, 56), 3);
  const QRect band(0, 56, 75, 19);
  painter.fillRect(band, kGrey);
  // Covers the band's top row, 56, as a dividing line; panel and band together fill the height, 56
  // + 19 = 75.
  painter.fillRect(QRect(0, 56, 75, 1), kDarkGrey);
  DrawName(painter, band, kRed, 15);
  return image;
}

QImage ZarnIconImage() {
  // Needs an alpha channel: the strip behind the name is never filled and stays transparent.
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawJunction(painter, QRectF(0, 0, 32, 21), 2);
  DrawName(painter, QRect(0, 21, 32, 11), kBlue, 10);
  return image;
}

QIcon ZarnIcon() { return QIcon(QPixmap::fromImage(ZarnIconImage())); }
