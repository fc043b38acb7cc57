// The cell screen's canvas with GDI: draws into a memory bitmap, so drawing may happen at any
// time, not only while the window paints; the window copies the bitmap to the screen.
#pragma once

#include <functional>

#include <windows.h>
// The framework's TextOut, not the Windows API's TextOutA.
#undef TextOut

#include "framework/Canvas.h"

namespace zarn {

class Win32Canvas final : public Canvas {
 public:
  // changed is told the rectangle of every drawing, so the window can show it.
  explicit Win32Canvas(std::function<void(const RECT&)> changed = {});
  ~Win32Canvas() override;
  Win32Canvas(const Win32Canvas&) = delete;
  Win32Canvas& operator=(const Win32Canvas&) = delete;

  // The content is undefined afterwards; the owner erases and repaints it.
  void Resize(int width, int height);
  int BitmapWidth() const { return width_; }
  int BitmapHeight() const { return height_; }
  // The memory device context that holds the picture.
  HDC Dc() const { return dc_; }
  void Erase(COLORREF colour);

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

 private:
  void SelectFont(HFONT font);
  void Measure();
  void Changed(const RECT& rect);

  std::function<void(const RECT&)> changed_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  HGDIOBJ originalFont_ = nullptr;
  HFONT font_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int cellWidth_ = 0;  // every character advances this far: the grid never drifts
  int cellHeight_ = 0;
  TColour fontColour_ = 0;
  TColour penColour_ = 0;
  TColour brushColour_ = 0xFFFFFF;
  int penWidth_ = 1;
};

// Point sizes are converted at 96 pixels per inch: the program is not DPI-aware, so
// Windows scales the whole window on a scaled display and cells keep their pixel size.
int PixelsForPoints(int points);

}  // namespace zarn
