// The picture a recording canvas holds after a full repaint, as a grid of cells.
#pragma once

#include <string>
#include <vector>

#include "FakeCanvas.h"
#include "framework/Types.h"

namespace zarn {

class ScreenGrid {
 public:
  struct Cell {
    char Char = ' ';
    TColour Fore = clNormalText;
    TColour Back = clBlack;
  };

  // Replays the texts on a black screen; the canvas must hold one repaint only.
  ScreenGrid(const FakeCanvas& canvas, int columns, int rows)
      : columns_(columns), cells_(static_cast<std::size_t>(columns * rows)) {
    for (const auto& text : canvas.Texts) {
      const int column = (text.X - 1) / canvas.CellWidth + 1;
      const int row = text.Y / canvas.CellHeight + 1;
      for (std::size_t k = 0; k < text.Chars.size() && column + static_cast<int>(k) <= columns; ++k)
        At(column + static_cast<int>(k), row) = {text.Chars[k], text.Fore, text.Back};
    }
  }

  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }
  // Columns first..last of the row, as text.
  std::string Text(int row, int first = 1, int last = -1) const {
    std::string s;
    for (int c = first; c <= (last < 0 ? columns_ : last); ++c) s += At(c, row).Char;
    return s;
  }
  // Whether every cell of the range has these colours.
  bool Coloured(int row, int first, int last, TColour back, TColour fore) const {
    for (int c = first; c <= last; ++c)
      if (At(c, row).Back != back || At(c, row).Fore != fore) return false;
    return true;
  }

 private:
  std::size_t Index(int column, int row) const { return static_cast<std::size_t>((row - 1) * columns_ + column - 1); }
  Cell& At(int column, int row) { return cells_[Index(column, row)]; }

  int columns_;
  std::vector<Cell> cells_;
};

}  // namespace zarn
