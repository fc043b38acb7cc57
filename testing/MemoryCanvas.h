// A canvas in memory: it keeps the character and colours drawn in each cell, so that a test
// reads the screen as the player would see it. Every character measures CellWidth x
// CellHeight pixels.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "framework/Canvas.h"

// TextOut under its own name also after <windows.h> (see Canvas.h).
#pragma push_macro("TextOut")
#undef TextOut

namespace zarn {

class MemoryCanvas : public Canvas {
 public:
  struct Cell {
    char Char = ' ';
    TColour Fore = clNormalText;
    TColour Back = clBlack;
  };

  int CellWidth = 8;
  int CellHeight = 16;
  int TopMargin = 0;  // the system object's pixels above row 1
  std::string FontFace;
  int FontPoints = 0;

  // The cell (1-based) as last drawn; a cell never drawn, or filled, is a blank.
  Cell At(int column, int row) const;
  // The characters of a row from column 1 to the last cell drawn in it.
  std::string RowText(int row) const;
  // Forgets everything drawn.
  void Clear() { cells_.clear(); }

  void SetFont(const std::string& face, int points) override;
  void SetFontColour(TColour colour) override { font_ = colour; }
  TColour FontColour() const override { return font_; }
  void SetSolidPen(int) override {}
  void SetPenColour(TColour colour) override { pen_ = colour; }
  TColour PenColour() const override { return pen_; }
  void SetSolidBrush() override {}
  void SetBrushColour(TColour colour) override { brush_ = colour; }
  TColour BrushColour() const override { return brush_; }
  void TextOut(int x, int y, const std::string& text) override;

  void FillRect(int left, int top, int right, int bottom) override;
  int TextWidth(const std::string& text) override { return CellWidth * static_cast<int>(text.size()); }
  int TextHeight(const std::string&) override { return CellHeight; }

 private:
  std::map<std::pair<int, int>, Cell> cells_;  // by (row, column)
  TColour font_ = clBlack, pen_ = clBlack, brush_ = clWhite;  // as a toolkit's canvas starts
};

#pragma pop_macro("TextOut")

}  // namespace zarn
