/*
 * Puts a tick or cross icon on a button through BM_SETIMAGE, drawing both with GDI on the first
 * call and sharing them among the buttons that ask.
 */
#include "platform/win32/ui/Win32ButtonGlyphs.h"

namespace zarn {

namespace {

// 16 pixels square on a clear ground.
HICON DrawGlyph(bool tick) {
  constexpr int kSize = 16;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, since a new memory DC holds a one-pixel monochrome bitmap and would
  // yield a monochrome one here.
  HBITMAP colour = CreateCompatibleBitmap(screen, kSize, kSize);
  HBITMAP mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
  ReleaseDC(nullptr, screen);
  const RECT all{0, 0, kSize, kSize};
  auto draw = [&](HBITMAP bitmap, int ground, COLORREF ink) {
    const HGDIOBJ before = SelectObject(dc, bitmap);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(ground)));
    HPEN pen = CreatePen(PS_SOLID, 3, ink);
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    if (tick) {
      const POINT stroke[] = {{2, 8}, {6, 12}, {13, 3}};
      Polyline(dc, stroke, 3);
    } else {
      MoveToEx(dc, 3, 3, nullptr);
      LineTo(dc, 12, 12);
      MoveToEx(dc, 12, 3, nullptr);
      LineTo(dc, 3, 12);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    // A bitmap still selected into a DC can't be used for the icon or deleted, so the earlier one
    // goes back in.
    SelectObject(dc, before);
  };
  // The mask is white where the ground shows through, the colour black there.
  draw(mask, WHITE_BRUSH, RGB(0, 0, 0));
  draw(colour, BLACK_BRUSH, tick ? RGB(0, 128, 0) : RGB(192, 0, 0));
  DeleteDC(dc);
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so the originals are freed whether or not it
  // succeeded.
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

}  // namespace

void SetButtonGlyph(HWND button, ButtonGlyph glyph) {
  static const HICON tick = DrawGlyph(true);
  static const HICON cross = DrawGlyph(false);
  const HICON icon = glyph == ButtonGlyph::Tick ? tick : cross;
  if (icon) SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
}

}  // namespace zarn
