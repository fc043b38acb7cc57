#include "platform/win32/ui/Win32Canvas.h"

#include <cstdlib>
#include <vector>

namespace zarn {

int PixelsForPoints(int points) { return MulDiv(std::abs(points), 96, 72); }

Win32Canvas::Win32Canvas(std::function<void(const RECT&)> changed) : changed_(std::move(changed)) {
  dc_ = CreateCompatibleDC(nullptr);
  SetBkMode(dc_, OPAQUE);
  SetTextAlign(dc_, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  originalFont_ = SelectObject(dc_, GetStockObject(DEFAULT_GUI_FONT));
  SetFont("MS Sans Serif", 8);
}

Win32Canvas::~Win32Canvas() {
  SelectObject(dc_, originalFont_);
  if (font_) DeleteObject(font_);
  if (originalBitmap_) SelectObject(dc_, originalBitmap_);
  if (bitmap_) DeleteObject(bitmap_);
  DeleteDC(dc_);
}

// A 32-bit bitmap of its own, whatever the screen's depth, so colours are never dithered.
void Win32Canvas::Resize(int width, int height) {
  width = width > 0 ? width : 0;
  height = height > 0 ? height : 0;
  if (width == width_ && height == height_ && bitmap_) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width > 0 ? width : 1;
  info.bmiHeader.biHeight = -(height > 0 ? height : 1);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return;
  HGDIOBJ previous = SelectObject(dc_, bitmap);
  if (!originalBitmap_) originalBitmap_ = previous;
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  width_ = width;
  height_ = height;
}

void Win32Canvas::Erase(COLORREF colour) {
  const RECT all{0, 0, width_, height_};
  SetBkColor(dc_, colour);
  ExtTextOutA(dc_, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
}

void Win32Canvas::SetFont(const std::string& face, int points) {
  // ANSI_CHARSET: the 8-bit texts are Windows-1252, whatever the system's code page. Smoothed
  // in grey, as the text is on Linux: ClearType's colour fringes would tint the cells' colours.
  HFONT font = CreateFontA(-PixelsForPoints(points), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                           OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           FIXED_PITCH | FF_MODERN, face.c_str());
  if (font) SelectFont(font);
}

void Win32Canvas::SelectFont(HFONT font) {
  SelectObject(dc_, font);
  if (font_) DeleteObject(font_);
  font_ = font;
  Measure();
}

// The cell is what the selected font says: a W's advance and the full line height.
void Win32Canvas::Measure() {
  TEXTMETRICA metrics{};
  SIZE w{};
  cellHeight_ = GetTextMetricsA(dc_, &metrics) ? metrics.tmHeight : 0;
  cellWidth_ = GetTextExtentPoint32A(dc_, "W", 1, &w) ? w.cx : 0;
}

// One run of equal colour, one call: the background box and the glyphs, each glyph on its cell.
void Win32Canvas::TextOut(int x, int y, const std::string& text) {
  if (text.empty()) return;
  const RECT box{x, y, x + TextWidth(text), y + cellHeight_};
  const std::vector<INT> advances(text.size(), cellWidth_);
  SetTextColor(dc_, fontColour_);
  SetBkColor(dc_, brushColour_);
  ExtTextOutA(dc_, x, y, ETO_OPAQUE, &box, text.data(), static_cast<UINT>(text.size()), advances.data());
  // Glyphs may overhang their cells by a little.
  Changed(RECT{box.left - cellWidth_, box.top, box.right + cellWidth_, box.bottom});
}

void Win32Canvas::FillRect(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  const RECT rect{left, top, right, bottom};
  HBRUSH brush = CreateSolidBrush(brushColour_);
  ::FillRect(dc_, &rect, brush);
  DeleteObject(brush);
  Changed(rect);
}

int Win32Canvas::TextWidth(const std::string& text) { return static_cast<int>(text.size()) * cellWidth_; }

int Win32Canvas::TextHeight(const std::string&) { return cellHeight_; }

void Win32Canvas::Changed(const RECT& rect) {
  if (changed_) changed_(rect);
}

}  // namespace zarn
