// What a screen reader is told about a cell screen: the text of its rows, the areas a
// program has named on it (buttons, headings, regions) with the one that has the focus, and
// announcements. The system object keeps one for its window and mirrors every text it
// writes into it; a program names its areas. The platform layer offers it to the system's
// accessibility service (AT-SPI on Linux, Active Accessibility on Windows).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Types.h"

namespace zarn {

class Form;

enum class AreaRole {
  Button,   // pressable: its press does what a mouse press on it does
  Heading,  // a heading over the areas that follow it
  Region,   // a named part of the screen, read as the text of its cells (a board, a list)
};

// A rectangle of cells, inclusive, with what a screen reader says about it. Texts are in the
// program's 8-bit set (Windows-1252), like everything written on the screen.
struct AccessibleArea {
  AreaRole Role = AreaRole::Button;
  std::string Name;
  std::string Description;
  TCell First;
  TCell Last;
  // What the area's press does; empty: a mouse press with the left button on its first cell.
  std::function<void()> Press;

  // Equal when a screen reader would see no difference (the press is not compared).
  friend bool operator==(const AccessibleArea& a, const AccessibleArea& b) {
    return a.Role == b.Role && a.Name == b.Name && a.Description == b.Description && a.First == b.First &&
           a.Last == b.Last;
  }
};

// Told what changed. Every call is on the user-interface thread.
class AccessibleScreenListener {
 public:
  virtual ~AccessibleScreenListener() = default;
  // Text has changed since the last Flush: call Flush soon (after the running handler).
  virtual void FlushWanted() {}
  // The text of these rows changed (1-based), told by Flush.
  virtual void RowsChanged([[maybe_unused]] int firstRow, [[maybe_unused]] int lastRow) {}
  virtual void AreasChanged() {}
  // The focused area, -1 for none.
  virtual void FocusChanged([[maybe_unused]] int area) {}
  // Text to be read out at once, without moving the focus.
  virtual void Announce([[maybe_unused]] const std::string& text) {}
  // The screen is being destroyed: forget it.
  virtual void ScreenGone() {}
};

class AccessibleScreen {
 public:
  AccessibleScreen() = default;
  ~AccessibleScreen();
  AccessibleScreen(const AccessibleScreen&) = delete;
  AccessibleScreen& operator=(const AccessibleScreen&) = delete;

  // --- The text, kept by the system object: a grid of blanks to start with.
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return static_cast<int>(rows_.size()); }
  // Cells beyond the grid are left out, as on the screen.
  void Write(TCell at, const std::string& text);
  void ClearRow(int row);
  void Clear();
  // A row without its trailing blanks; "" beyond the grid.
  std::string Row(int row) const;
  // The rows from first to last, each without trailing blanks, joined by line feeds, with
  // the empty rows at either end left out.
  std::string Text(int firstRow, int lastRow) const;
  std::string Text() const { return Text(1, Rows()); }
  // The text of the area's cells, a row per line.
  std::string AreaText(const AccessibleArea& area) const;

  // Rows whose new text is announced when it is flushed: the four status lines after a reset.
  // A program may narrow them (a status line with a running clock is no news); 0, 0: none.
  void SetLiveRows(int first, int last);
  // Tells the listener which rows changed since the last flush, and announces the new
  // non-blank text of each changed live row.
  void Flush();

  // --- The named areas, set by the program. Setting the same areas again tells nobody. The
  // focus stays where it is while there is an area there; the second form sets it as well.
  void SetAreas(std::vector<AccessibleArea> areas);
  void SetAreas(std::vector<AccessibleArea> areas, int focus);
  const std::vector<AccessibleArea>& Areas() const { return areas_; }
  // The first area holding the cell, or -1.
  int AreaAt(TCell cell) const;
  // Runs the area's own press; false when it has none (the platform presses the mouse).
  bool RunPress(int area) const;

  // --- The focus, an index into Areas() or -1; outside them it is -1.
  void SetFocus(int area);
  int Focus() const { return focus_; }
  // A screen reader asks to move the focus to an area. A program with a keyboard focus of its
  // own installs a handler that moves it there (and so calls SetFocus); without one the focus
  // moves at once.
  void SetFocusRequestHandler(std::function<void(int area)> handler) { focusRequest_ = std::move(handler); }
  void RequestFocus(int area);

  // Reads the text out now (for a screen that replaces the whole window, a message).
  void Announce(const std::string& text);

  // --- Where the cells are in the window, set by the system object.
  void SetCellGeometry(int cellWidth, int cellHeight, int topMargin);
  // The client pixels of an area: left, top, width, height.
  struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
  };
  PixelRect Pixels(const AccessibleArea& area) const;
  // The middle of the area's first cell, where its mouse press lands.
  TPoint PressPoint(const AccessibleArea& area) const;

  // A listener that comes while text is waiting to be flushed is asked to flush it.
  void SetListener(AccessibleScreenListener* listener);
  AccessibleScreenListener* Listener() const { return listener_; }

 private:
  void MarkChanged(int row);

  int columns_ = 0;
  std::vector<std::string> rows_;
  std::vector<std::string> flushedLive_;  // the live rows' text at the last flush
  int liveFirst_ = 0, liveLast_ = 0;
  int changedFirst_ = 0, changedLast_ = 0;  // 0: nothing changed since the last flush
  std::vector<AccessibleArea> areas_;
  int focus_ = -1;
  std::function<void(int)> focusRequest_;
  int cellWidth_ = 0, cellHeight_ = 0, topMargin_ = 0;
  AccessibleScreenListener* listener_ = nullptr;
};

// How the platform layer offers a window's screen to the system's accessibility service.
// The system object calls it when it is made for the window; null: nothing is offered.
using AccessibilityBridge = void (*)(Form& window, AccessibleScreen& screen);
void InstallAccessibilityBridge(AccessibilityBridge bridge);
void OfferAccessibleScreen(Form& window, AccessibleScreen& screen);

}  // namespace zarn
