#include "platform/linux/ui/QtCanvas.h"

#include <cmath>

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>

#include "platform/linux/ui/FontFiles.h"
#include "platform/linux/ui/FontRegistration.h"
#include "platform/linux/ui/PopulatedImage.h"
#include "platform/linux/ui/QtColour.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

int PixelsForPoints(int points) { return static_cast<int>(std::lround(std::abs(points) * 96.0 / 72.0)); }

QtCanvas::QtCanvas(std::function<void(const QRect&)> changed) : changed_(std::move(changed)) {
  QFont initial;
  initial.setPixelSize(PixelsForPoints(8));
  ApplyFont(initial);
}

namespace {

QImage BlackImage(QSize size) {
  QImage image = PopulatedImage(size, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image;
}

}  // namespace

QImage& QtCanvas::Image() {
  if (prepared_.valid()) {
    QImage ready = prepared_.get();
    if (ready.size() == size_) {
      image_ = std::move(ready);
      black_ = true;
    }
  }
  if (image_.size() != size_) {
    image_ = PopulatedImage(size_, QImage::Format_RGB32);
    black_ = false;
  }
  return image_;
}

void QtCanvas::PrepareImage() {
  if (prepared_.valid() || image_.size() == size_ || size_.isEmpty()) return;
  prepared_ = std::async(std::launch::async, BlackImage, size_);
}

void QtCanvas::Erase() {
  QImage& image = Image();
  if (!black_) image.fill(Qt::black);
  black_ = false;
}

void QtCanvas::SetFont(const std::string& face, int points) {
  QFont font(QString::fromStdString(face));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(PixelsForPoints(points));
  ApplyFont(font);
}

void QtCanvas::ApplyFont(const QFont& font) {
  font_ = font;
  measured_ = false;
}

void QtCanvas::EnsureMetrics() {
  if (measured_) return;
  measured_ = true;
  rawFont_ = QRawFont();
  fromFile_ = false;
  if (MeasureFromFile()) return;
  RegisterPendingFonts();  // the face is looked up in Qt's font database
  const QFontMetrics metrics(font_);
  cellWidth_ = metrics.horizontalAdvance(QLatin1Char('W'));
  cellHeight_ = metrics.height();
  ascent_ = metrics.ascent();
  rawFont_ = QRawFont::fromFont(font_);
}

// A face registered from a file is measured from it directly: the same metrics (rounded as
// font metrics round them), without first reading every font of the system. It is loaded for
// drawing only when something is drawn, which a copy that never shows its window never does.
bool QtCanvas::MeasureFromFile() {
  const auto cell = FontCellOf(font_.family(), font_.pixelSize());
  if (!cell) return false;
  fromFile_ = true;
  cellWidth_ = cell->Width;
  ascent_ = cell->Ascent;
  cellHeight_ = cell->Height;
  return true;
}

void QtCanvas::PrepareFont() {
  EnsureMetrics();
  LoadFaceForDrawing();
}

void QtCanvas::LoadFaceForDrawing() {
  if (fromFile_ && !rawFont_.isValid()) rawFont_ = FontFaceOf(font_.family(), font_.pixelSize());
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty() || Image().isNull()) return;
  EnsureMetrics();
  const QRect box(x, y, TextWidth(text), cellHeight_);
  QPainter painter(&image_);
  painter.fillRect(box, ToQColor(brushColour_));
  painter.setPen(ToQColor(fontColour_));
  DrawGlyphs(painter, x, y, text);
  // Glyphs may overhang their cells by a little.
  Changed(box.adjusted(-cellWidth_, 0, cellWidth_, 0));
}

// Each character is placed on its own cell, so a run of n characters is exactly n cells wide.
void QtCanvas::DrawGlyphs(QPainter& painter, int x, int y, const std::string& text) {
  const QString decoded = FromWindows1252(text);
  LoadFaceForDrawing();
  if (!rawFont_.isValid()) {
    RegisterPendingFonts();  // drawn by family, from Qt's font database
    painter.setFont(font_);
    for (qsizetype i = 0; i < decoded.size(); ++i)
      painter.drawText(x + static_cast<int>(i) * cellWidth_, y + ascent_, QString(decoded[i]));
    return;
  }
  const QList<quint32> glyphs = rawFont_.glyphIndexesForString(decoded);
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  for (qsizetype i = 0; i < glyphs.size(); ++i) positions.append(QPointF(i * cellWidth_, 0));
  QGlyphRun run;
  run.setRawFont(rawFont_);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  painter.drawGlyphRun(QPointF(x, y + ascent_), run);
}

void QtCanvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top || Image().isNull()) return;
  const QRect rect(left, top, right - left, bottom - top);
  QPainter painter(&image_);
  painter.fillRect(rect, ToQColor(brushColour_));
  Changed(rect);
}

int QtCanvas::TextWidth(const std::string& text) {
  EnsureMetrics();
  return static_cast<int>(text.size()) * cellWidth_;
}

int QtCanvas::TextHeight(const std::string&) {
  EnsureMetrics();
  return cellHeight_;
}

void QtCanvas::Changed(const QRect& rect) {
  black_ = false;
  if (changed_) changed_(rect);
}

}  // namespace zarn
