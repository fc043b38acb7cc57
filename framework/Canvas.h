// What the cell screen draws through: the owner form's canvas.
#pragma once

#include <string>

#include "framework/Types.h"

// <windows.h> makes TextOut a macro (TextOutA, or TextOutW with UNICODE). The member is declared
// under its own name whether <windows.h> comes before this header or not, and on Windows the
// macro's two names lead to it, so that a call written TextOut after <windows.h> reaches it too.
#pragma push_macro("TextOut")
#undef TextOut

namespace zarn {

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Font by face name and size in points. Texts are 8-bit: bytes 0x80..0xFF
  // are Windows-1252 characters.
  virtual void SetFont(const std::string& face, int points) = 0;
  virtual void SetFontColour(TColour colour) = 0;
  virtual TColour FontColour() const = 0;

  // Solid pen, copy mode, of the given width.
  virtual void SetSolidPen(int width) = 0;
  virtual void SetPenColour(TColour colour) = 0;
  virtual TColour PenColour() const = 0;

  // Solid brush; its colour is the opaque background of text and fills.
  virtual void SetSolidBrush() = 0;
  virtual void SetBrushColour(TColour colour) = 0;
  virtual TColour BrushColour() const = 0;

  // Text with its top-left corner at (x, y), on an opaque background in the brush colour.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
#ifdef _WIN32
  void TextOutA(int x, int y, const std::string& text) { TextOut(x, y, text); }
  void TextOutW(int x, int y, const std::string& text) { TextOut(x, y, text); }
#endif
  // Fills [left, right) x [top, bottom) with the brush colour.
  virtual void FillRect(int left, int top, int right, int bottom) = 0;

  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
};

}  // namespace zarn

#pragma pop_macro("TextOut")
