/*
 * Turns drawing in pixels into a map of character cells and reads them back as text. Keys put the
 * row first, so a row's cells lie together in column order.
 */
#include "testing/MemoryCanvas.h"

namespace zarn {

MemoryCanvas::Cell MemoryCanvas::At(int column, int row) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? Cell{} : found->second;
}

std::string MemoryCanvas::RowText(int row) const {
  std::string text;
  for (auto it = cells_.lower_bound({row, 0}); it != cells_.end() && it->first.first == row; ++it) {
    // Pads columns never drawn: a lone character in column 3 gets two spaces before it.
    text.resize(static_cast<std::size_t>(it->first.second - 1), ' ');
    text.push_back(it->second.Char);
  }
  return text;
}

void MemoryCanvas::SetFont(const std::string& face, int points) {
  FontFace = face;
  FontPoints = points;
}

// Columns start one pixel right of the cell boundary, rows at the top margin.
void MemoryCanvas::TextOut(int x, int y, const std::string& text) {
  if (CellWidth <= 0 || CellHeight <= 0) return;
  const int row = (y - TopMargin) / CellHeight + 1;
  // With cells 8 wide, x = 17 gives column 3.
  int column = (x - 1) / CellWidth + 1;
  for (const char c : text) cells_[{row, column++}] = {c, font_, brush_};
}

void MemoryCanvas::FillRect(int left, int top, int right, int bottom) {
  if (CellWidth <= 0 || CellHeight <= 0) return;
  for (auto it = cells_.begin(); it != cells_.end();) {
    // A cell goes only when its top left pixel lies inside; right and bottom are exclusive.
    const int x = (it->first.second - 1) * CellWidth + 1, y = (it->first.first - 1) * CellHeight + TopMargin;
    if (x >= left && x < right && y >= top && y < bottom) it = cells_.erase(it);
    else ++it;
  }
}

}  // namespace zarn
