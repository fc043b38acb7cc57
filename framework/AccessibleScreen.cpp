/*
 * Keeps a text copy of a cell grid plus a list of named areas, and reports changes in both to one
 * listener. Writing and clearing only widen a range of changed rows. The first change after a
 * flush asks the listener for a Flush, which hands over the range and reads out live rows whose
 * text differs. Area and focus changes skip that path and are told at once. Rows and columns count
 * from 1, area indices from 0.
 */
#include "framework/AccessibleScreen.h"

#include <algorithm>

namespace zarn {

namespace {

AccessibilityBridge Bridge = nullptr;

std::string TrimRight(const std::string& text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

void InstallAccessibilityBridge(AccessibilityBridge bridge) { Bridge = bridge; }

void OfferAccessibleScreen(Form& window, AccessibleScreen& screen) {
  if (Bridge) Bridge(window, screen);
}

AccessibleScreen::~AccessibleScreen() {
  if (listener_) listener_->ScreenGone();
}

void AccessibleScreen::SetListener(AccessibleScreenListener* listener) {
  listener_ = listener;
  // MarkChanged asks only at the first change, so a listener arriving later would never hear of
  // rows already waiting.
  if (listener_ && changedFirst_ != 0) listener_->FlushWanted();
}

void AccessibleScreen::Resize(int columns, int rows) {
  columns_ = std::max(columns, 0);
  rows_.assign(static_cast<std::size_t>(std::max(rows, 0)), std::string(columns_, ' '));
  // Marking both ends makes the range span the whole grid. With no rows the second call is ignored
  // and Flush cuts the range to nothing.
  MarkChanged(1);
  MarkChanged(Rows());
}

void AccessibleScreen::Write(TCell at, const std::string& text) {
  if (at.Row < 1 || at.Row > Rows()) return;
  std::string& row = rows_[static_cast<std::size_t>(at.Row - 1)];
  bool changed = false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // Text may start left of the grid: "ABCD" at column -1 puts C in column 1 and D in column 2.
    const long column = at.Column + static_cast<long>(k);
    if (column < 1) continue;
    if (column > columns_) break;
    char& cell = row[static_cast<std::size_t>(column - 1)];
    // Compared before the overwrite, so rewriting the same text marks nothing and causes no flush.
    changed |= cell != text[k];
    cell = text[k];
  }
  if (changed) MarkChanged(at.Row);
}

void AccessibleScreen::ClearRow(int row) {
  if (row < 1 || row > Rows()) return;
  std::string& text = rows_[static_cast<std::size_t>(row - 1)];
  if (text.find_first_not_of(' ') == std::string::npos) return;
  text.assign(columns_, ' ');
  MarkChanged(row);
}

void AccessibleScreen::Clear() {
  for (int row = 1; row <= Rows(); ++row) ClearRow(row);
}

std::string AccessibleScreen::Row(int row) const {
  if (row < 1 || row > Rows()) return {};
  return TrimRight(rows_[static_cast<std::size_t>(row - 1)]);
}

std::string AccessibleScreen::Text(int firstRow, int lastRow) const {
  firstRow = std::max(firstRow, 1);
  lastRow = std::min(lastRow, Rows());
  while (firstRow <= lastRow && Row(firstRow).empty()) ++firstRow;
  while (lastRow >= firstRow && Row(lastRow).empty()) --lastRow;
  std::string text;
  for (int row = firstRow; row <= lastRow; ++row) {
    if (row > firstRow) text += '\n';
    text += Row(row);
  }
  return text;
}

std::string AccessibleScreen::AreaText(const AccessibleArea& area) const {
  std::string text;
  const int first = std::max(area.First.Column, 1);
  const int last = std::min(area.Last.Column, columns_);
  for (int row = std::max(area.First.Row, 1); row <= std::min(area.Last.Row, Rows()); ++row) {
    // Blank rows above the first text add no line, later ones do: blank, A, blank, B gives A, an
    // empty line, B.
    if (!text.empty()) text += '\n';
    if (first <= last)
      text += TrimRight(rows_[static_cast<std::size_t>(row - 1)].substr(first - 1, last - first + 1));
  }
  return text;
}

void AccessibleScreen::MarkChanged(int row) {
  if (row < 1) return;
  // Read before changedFirst_ is set, since 0 there means no change is pending. Marking rows 5 and
  // then 2 gives the range 2 to 5 but only one request.
  const bool first = changedFirst_ == 0;
  changedFirst_ = first ? row : std::min(changedFirst_, row);
  changedLast_ = std::max(changedLast_, row);
  if (first && listener_) listener_->FlushWanted();
}

void AccessibleScreen::SetLiveRows(int first, int last) {
  if (first == liveFirst_ && last == liveLast_) return;
  liveFirst_ = first;
  liveLast_ = last;
  flushedLive_.clear();
  // The present text counts as already known, so only later changes to these rows are announced.
  for (int row = first; first > 0 && row <= last; ++row) flushedLive_.push_back(Row(row));
}

void AccessibleScreen::Flush() {
  if (changedFirst_ == 0) return;
  const int first = changedFirst_, last = std::min(changedLast_, Rows());
  // Reset before the listener is called, so a write made from a callback starts a new range and
  // asks for another flush.
  changedFirst_ = changedLast_ = 0;
  if (!listener_) return;
  if (first <= last) listener_->RowsChanged(first, last);
  for (int row = std::max(first, liveFirst_); liveFirst_ > 0 && row <= std::min(last, liveLast_); ++row) {
    std::string& before = flushedLive_[static_cast<std::size_t>(row - liveFirst_)];
    const std::string now = Row(row);
    // The range can include untouched rows, or text changed and then restored; neither is read
    // out.
    if (now == before) continue;
    before = now;
    const auto start = now.find_first_not_of(' ');
    // A row gone blank is remembered but not spoken, so the same text returning after that flush
    // is announced again.
    if (start != std::string::npos) listener_->Announce(now.substr(start));
  }
}

void AccessibleScreen::SetAreas(std::vector<AccessibleArea> areas) {
  // Uses the size before the list is moved away. The focus is kept by index, whatever area now
  // stands there.
  const int focus = focus_ < static_cast<int>(areas.size()) ? focus_ : -1;
  SetAreas(std::move(areas), focus);
}

// New areas are new objects to a screen reader: a focus on one of them is told again.
void AccessibleScreen::SetAreas(std::vector<AccessibleArea> areas, int focus) {
  const bool same = areas == areas_;
  areas_ = std::move(areas);  // the presses may be new
  if (same) return SetFocus(focus);
  const int before = focus_;
  focus_ = focus >= 0 && focus < static_cast<int>(areas_.size()) ? focus : -1;
  if (!listener_) return;
  listener_->AreasChanged();
  // Sent after AreasChanged, so the index refers to the new list; staying at -1 is not reported.
  if (focus_ >= 0 || before != focus_) listener_->FocusChanged(focus_);
}

int AccessibleScreen::AreaAt(TCell cell) const {
  for (std::size_t i = 0; i < areas_.size(); ++i) {
    const AccessibleArea& a = areas_[i];
    if (cell.Column >= a.First.Column && cell.Column <= a.Last.Column && cell.Row >= a.First.Row &&
        cell.Row <= a.Last.Row)
      return static_cast<int>(i);
  }
  return -1;
}

bool AccessibleScreen::RunPress(int area) const {
  if (area < 0 || area >= static_cast<int>(areas_.size()) || !areas_[area].Press) return false;
  areas_[area].Press();
  return true;
}

void AccessibleScreen::SetFocus(int area) {
  if (area < 0 || area >= static_cast<int>(areas_.size())) area = -1;
  if (area == focus_) return;
  focus_ = area;
  if (listener_) listener_->FocusChanged(area);
}

void AccessibleScreen::RequestFocus(int area) {
  // A bad index is dropped here, whereas SetFocus would clear the focus.
  if (area < 0 || area >= static_cast<int>(areas_.size())) return;
  if (focusRequest_) focusRequest_(area);
  else SetFocus(area);
}

void AccessibleScreen::Announce(const std::string& text) {
  if (listener_ && !text.empty()) listener_->Announce(text);
}

void AccessibleScreen::SetCellGeometry(int cellWidth, int cellHeight, int topMargin) {
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  topMargin_ = topMargin;
}

AccessibleScreen::PixelRect AccessibleScreen::Pixels(const AccessibleArea& area) const {
  // Both ends are inclusive, hence the + 1: columns 3 to 5 at 8 pixels each give left 16 and width
  // 24. Reversed corners give size 0.
  const int columns = std::max(area.Last.Column - area.First.Column + 1, 0);
  const int rows = std::max(area.Last.Row - area.First.Row + 1, 0);
  return {(area.First.Column - 1) * cellWidth_, (area.First.Row - 1) * cellHeight_ + topMargin_,
          columns * cellWidth_, rows * cellHeight_};
}

TPoint AccessibleScreen::PressPoint(const AccessibleArea& area) const {
  const PixelRect r = Pixels(area);
  return {r.Left + cellWidth_ / 2, r.Top + cellHeight_ / 2};
}

}  // namespace zarn
