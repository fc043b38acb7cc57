// The cell screen offered to assistive technology through Qt (AT-SPI on Linux): the main
// window gets an accessible object with a child for the screen's text (a terminal) and one for
// each area the program has named; focus changes and announcements become Qt's accessibility
// events. The plain model is zarn::AccessibleScreen; this only translates it.
#pragma once

#include <vector>

#include <QAccessible>
#include <QObject>
#include <QPointer>

#include "framework/AccessibleScreen.h"

class QWidget;

namespace zarn {

// Installs the Qt bridge: every system object made from now on offers its screen through it.
void InstallQtAccessibility();

// Lives as a child of the window; tells Qt what its screen's listener hears.
class QtAccessibleScreen final : public QObject, public zarn::AccessibleScreenListener {
 public:
  QtAccessibleScreen(QWidget& window, zarn::AccessibleScreen& screen);
  ~QtAccessibleScreen() override;

  // Null once the system object has gone.
  zarn::AccessibleScreen* Screen() const { return screen_; }
  QWidget& Window() const { return window_; }
  // Child 0 is the screen's text, child n the area n - 1; null beyond them.
  QAccessibleInterface* Child(int index);
  int ChildCount() const;
  // What a press on the area does, run from the event loop (not inside the caller's request).
  void Press(int area);
  void RequestFocus(int area);

  void FlushWanted() override;
  void RowsChanged(int firstRow, int lastRow) override;
  void AreasChanged() override;
  void FocusChanged(int area) override;
  void Announce(const std::string& text) override;
  void ScreenGone() override;

 private:
  void DropChildren();

  QWidget& window_;
  zarn::AccessibleScreen* screen_;
  std::vector<QAccessible::Id> children_;
  bool flushQueued_ = false;
};

}  // namespace zarn
