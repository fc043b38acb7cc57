// The cell screen's canvas: draws into a backing image, so drawing may happen at any
// time, not only inside paint events; the window shows the image.
#pragma once

#include <algorithm>
#include <functional>
#include <future>

#include <QFont>
#include <QImage>
#include <QRawFont>

#include "framework/Canvas.h"

namespace zarn {

class QtCanvas final : public Canvas {
 public:
  // changed is told the rectangle of every drawing, so the window can show it.
  explicit QtCanvas(std::function<void(const QRect&)> changed = {});

  // The image is made when first needed, at the size last asked for: a window sized in
  // steps before it is shown allocates it once.
  QImage& Image();
  // The content is undefined afterwards; the owner erases and repaints it.
  void Resize(int width, int height) { size_ = QSize(std::max(width, 0), std::max(height, 0)); }
  // Starts making the image, black, on another thread: a window about to be shown finds it
  // ready at its first paint instead of making it then.
  void PrepareImage();
  // Makes the whole image black; nothing to do on an image prepared so and not drawn on since.
  void Erase();
  // Loads the face for drawing now rather than at the first text drawn: a window about to
  // be shown does it while the window system maps it.
  void PrepareFont();

  void SetFont(const std::string& face, int points) override;
  void SetFontColour(TColour colour) override { fontColour_ = colour; }
  TColour FontColour() const override { return fontColour_; }

  void SetSolidPen(int width) override { penWidth_ = width; }
  void SetPenColour(TColour colour) override { penColour_ = colour; }
  TColour PenColour() const override { return penColour_; }

  void SetSolidBrush() override {}
  void SetBrushColour(TColour colour) override { brushColour_ = colour; }
  TColour BrushColour() const override { return brushColour_; }

  void TextOut(int x, int y, const std::string& text) override;
  void FillRect(int left, int top, int right, int bottom) override;

  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  const QFont& Font() const { return font_; }

 private:
  void ApplyFont(const QFont& font);
  // Measuring loads the font, so it waits until something draws or measures.
  void EnsureMetrics();
  bool MeasureFromFile();
  void LoadFaceForDrawing();
  void DrawGlyphs(QPainter& painter, int x, int y, const std::string& text);
  void Changed(const QRect& rect);

  std::function<void(const QRect&)> changed_;
  QImage image_;
  QSize size_;
  std::future<QImage> prepared_;
  bool black_ = false;  // the image is as prepared: black, nothing drawn on it
  QFont font_;
  bool measured_ = false;
  bool fromFile_ = false;  // measured from its file: drawn from it too, loaded at the first drawing
  QRawFont rawFont_;
  int cellWidth_ = 0;   // every character advances this far: the grid never drifts
  int cellHeight_ = 0;
  int ascent_ = 0;
  TColour fontColour_ = 0;
  TColour penColour_ = 0;
  TColour brushColour_ = 0xFFFFFF;
  int penWidth_ = 1;
};

// Point sizes are converted at 96 pixels per inch, whatever the display reports,
// so that cells have the same size on every screen.
int PixelsForPoints(int points);

}  // namespace zarn
