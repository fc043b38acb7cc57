// The system object's text output: writing with clipping and wrapping, clearing,
// and the four status lines kept in buffers so that every paint can redraw them.
#include <algorithm>

#include "dialogs/UserInput.h"
#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Delay.h"
#include "framework/Exceptions.h"
#include "framework/Form.h"
#include "framework/System.h"

namespace zarn {

// Status rows go through PutStatusText, which buffers and clips; the rows above are drawn at once
// and wrap. The text position moves on past what was written.
void TSystem::WriteText(const std::string& text) {
  const TCell cell = TextCell();
  if (cell.Row >= FirstStatusRow) {
    PutStatusText(text);
    return;
  }
  // Cut to one row's length, so that what is left after a single wrap fits the next row.
  const std::size_t n = std::min<std::size_t>(text.size(), FColumns);
  if (n < text.size())
    OffGrid("text \"" + text + "\" is longer than a row: " + std::to_string(text.size() - n) + " characters dropped");
  // With 80 columns and the position at column 75, room is 6: a 10-character text puts 6 here and
  // 4 at the start of the next row. Past the last column room is 0 and the whole text moves down.
  const std::size_t room = static_cast<std::size_t>(std::max(FColumns - cell.Column + 1, 0));
  std::string rest = text.substr(0, n);
  if (room < n) {
    FAccessible.Write(cell, rest.substr(0, room));
    FScreenCanvas.TextOut(FTextPos.X, FTextPos.Y, rest.substr(0, room));
    NextTextRow();
    rest = rest.substr(room);
  }
  // The cell is asked for again because the wrap above may have moved it.
  FAccessible.Write(TextCell(), rest);
  FScreenCanvas.TextOut(FTextPos.X, FTextPos.Y, rest);
  FTextPos.X += static_cast<int>(rest.size()) * FCellWidth;
  // The text ended in the last column: go on at the start of the next row.
  if (FTextPos.X > FColumns * FCellWidth) NextTextRow();
}

// On the last row this goes back to column 1 of the same row; nothing scrolls.
void TSystem::NextTextRow() {
  const int row = std::min(TextCell().Row + 1, FRows);
  GotoCell(1, row);
}

void TSystem::WriteAt(int column, int row, const std::string& text) {
  GotoCell(column, row);
  WriteText(text);
}

void TSystem::WriteLine(int column, int& row, const std::string& text) {
  GotoCell(column, row);
  WriteText(text);
  // One row per call, whether or not the text wrapped.
  ++row;
}

std::string TSystem::StatusLineText(int index) const {
  if (index < 0 || index > 3) throw EZarnError("There is no status line " + std::to_string(index) + ": they are 0 to 3.");
  const StatusLine& line = FStatusChars[static_cast<std::size_t>(index)];
  // The full row width comes back, trailing blanks included.
  return std::string(line.begin(), line.end());
}

// Stores each character with the canvas colours of the moment, so that later redraws do not depend
// on what the canvas is set to by then.
void TSystem::PutStatusText(const std::string& text) {
  TCell cell = TextCell();
  const int i = cell.Row - FirstStatusRow;
  if (i < 0 || i > 3) return;
  // At column 78 of 80 there is room for 3 characters: "abcde" keeps "abc" and 2 are reported as
  // dropped.
  const std::string shown = TruncateText(text, FColumns - cell.Column + 1);
  if (shown.empty()) return;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int column = cell.Column + static_cast<int>(k);
    if (column < 1) continue;  // left of the row's start, clipped as on the screen rows
    const auto c = static_cast<std::size_t>(column - 1);
    FStatusChars[i][c] = shown[k];
    FStatusColours[i][0][c] = FScreenCanvas.PenColour();
    FStatusColours[i][1][c] = FScreenCanvas.BrushColour();
  }
  FAccessible.Write(cell, shown);
  if (shown.size() < text.size())
    OffGrid("status text \"" + text + "\" at column " + std::to_string(cell.Column) + ", row " +
            std::to_string(cell.Row) + ": " + std::to_string(text.size() - shown.size()) + " characters dropped");
  cell.Column += static_cast<int>(shown.size());
  if (cell.Column > FColumns) {
    cell.Column = 1;
    cell.Row = std::min(cell.Row + 1, FRows);  // the last row starts again at column 1
  }
  // Moved before the redraw, which saves and restores the cell it finds.
  GotoCell(cell.Column, cell.Row);
  RedrawStatusLines();
}

// Changes the buffers and the accessible text but not the canvas; the callers keep the index
// within 0 to 3 and redraw.
void TSystem::BlankStatusLine(int index) {
  std::fill(FStatusChars[index].begin(), FStatusChars[index].end(), ' ');
  std::fill(FStatusColours[index][0].begin(), FStatusColours[index][0].end(), clNormalText);
  std::fill(FStatusColours[index][1].begin(), FStatusColours[index][1].end(), clBlack);
  FAccessible.ClearRow(FirstStatusRow + index);
}

void TSystem::ClearStatusLines() {
  for (int i = 0; i < 4; ++i) BlankStatusLine(i);
  RedrawStatusLines();
}

void TSystem::ClearStatusLine(int index) {
  if (index >= FirstStatusRow) index -= FirstStatusRow;
  if (index < 0 || index > 3) return;
  BlankStatusLine(index);
  RedrawStatusLines();
}

// Hidden, or with no cell measured yet, there is nowhere to draw: the next paint draws them.
void TSystem::RedrawStatusLines() {
  if (!FOwnerForm.Visible() || FCellWidth <= 0 || FCellHeight <= 0) return;
  // Drawing a run changes both colours and the text position, so they are put back for whatever is
  // drawn next.
  const TColour brush = FScreenCanvas.BrushColour();
  const TColour pen = FScreenCanvas.PenColour();
  const TCell cell = TextCell();
  for (int i = 0; i < 4; ++i) {
    GotoCell(1, FirstStatusRow + i);
    DrawStatusLine(i);
  }
  SetColours(brush, pen);
  GotoCell(cell.Column, cell.Row);
}

void TSystem::DrawStatusLine(int index) {
  for (int start = 0; start < FColumns;) start = DrawStatusRun(index, start);
}

// Draws the run of equal colours that starts at the given cell; returns the cell after it.
int TSystem::DrawStatusRun(int index, int start) {
  const auto& fore = FStatusColours[index][0];
  const auto& back = FStatusColours[index][1];
  // Starting one past start makes every call advance, so the loop in DrawStatusLine ends. In a
  // five-column row coloured A A B B B the runs end at 2 and 5.
  int end = start + 1;
  while (end < FColumns && fore[end] == fore[start] && back[end] == back[start]) ++end;
  SetColours(back[start], fore[start]);
  const auto& chars = FStatusChars[index];
  FScreenCanvas.TextOut(FTextPos.X, FTextPos.Y, std::string(chars.begin() + start, chars.begin() + end));
  FTextPos.X += (end - start) * FCellWidth;
  return end;
}

// Leaves the position at column 1 of the cleared row and the colours at normal text on black;
// ShowStatusMessage relies on this and writes without moving first. A row past the last one clears
// row 1.
void TSystem::ClearRow(int row) {
  SetColours(clBlack, clNormalText);
  if (row > FRows) row = 1;
  GotoCell(1, row);
  if (row < FirstStatusRow) {
    FAccessible.ClearRow(row);
    FScreenCanvas.FillRect(0, FTextPos.Y, FOwnerForm.ClientWidth(), FTextPos.Y + FCellHeight);
  } else {
    ClearStatusLine(row);
  }
}

void TSystem::ClearScreen() {
  GotoCell(1, 1);
  FScreenCanvas.SetSolidBrush();
  SetColours(clBlack, clNormalText);
  FScreenCanvas.FillRect(0, 0, FOwnerForm.ClientWidth(), FOwnerForm.ClientHeight());
  FAccessible.Clear();
  // Comes last because the fill has painted over the status rows; the redraw keeps the top-left
  // position set above.
  ClearStatusLines();
}

void TSystem::WaitAcknowledge() {
  if (FConfirmByDialog)
    TheApplication().ShowInformation("Information", "Press OK to continue..");
  else
    Delay(2000);
  ClearRow(MessageRow);
}

// Returns only after the dialog or the delay, with the row blank again. Unlike the timed message,
// it does not restore the caller's colours and position.
void TSystem::ShowStatusMessage(const std::string& text) {
  FMessageTimed = false;  // this one takes the row, and blanks it itself
  ClearRow(MessageRow);
  SetTextColour(clYellow);
  WriteText(text);
  WaitAcknowledge();
}

}  // namespace zarn
