// The accessible objects of a cell screen: the window, the screen's text and the named areas.
// They read the model through the window's QtAccessibleScreen each time they are asked, so
// they never hold a text or an area that has changed.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include "framework/AccessibleScreen.h"


namespace zarn {

class QtAccessibleScreen;

// The main window: its children are the screen's text and the areas.
class CellWindowInterface final : public QAccessibleWidget {
 public:
  CellWindowInterface(QWidget* window, QtAccessibleScreen* bridge);
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

 private:
  QPointer<QtAccessibleScreen> bridge_;
};

// The screen's text (index -1, a terminal) or one area, with text, and a press for buttons.
class CellAreaInterface final : public QAccessibleInterface,
                                public QAccessibleTextInterface,
                                public QAccessibleActionInterface {
 public:
  CellAreaInterface(QtAccessibleScreen* bridge, int area);
  int Area() const { return area_; }
  // The bridge ends it before forgetting it: from then on it is invalid.
  void End() { alive_ = false; }

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Text: the rows of the area, a line each, trailing blanks left out; read-only.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override { return static_cast<int>(Content().size()); }
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QString Content() const;
  // The area, or null for the screen's text.
  const zarn::AccessibleArea* Model() const;
  // The area's cells: the whole screen for the text.
  bool Cells(int& left, int& top, int& right, int& bottom) const;
  bool IsButton() const;

  QPointer<QtAccessibleScreen> bridge_;
  int area_;
  bool alive_ = true;
};

// The window's accessible object when it has a cell screen offered, else null.
QAccessibleInterface* MakeCellWindowInterface(QObject* object);

}  // namespace zarn
