/*
 * Presents the cell screen to assistive technology as a tree: the window, the whole screen as its
 * child 0, and area n of the model as child n + 1. The window's interface gets its children from
 * the bridge. A CellAreaInterface keeps just an area number, -1 for the whole screen, and reads
 * the model afresh through the bridge, so its answers follow the screen as it changes. Text
 * offsets, cells and pixels are converted by way of Content, Cells and CellPixels.
 */
#include "platform/linux/ui/QtAccessibleCells.h"

#include <QWidget>
#include <QWindow>

#include "platform/linux/ui/QtAccessibleScreen.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

namespace {

// Looks at direct children only, so the bridge must have the window itself as its parent.
QtAccessibleScreen* BridgeOf(QWidget* window) {
  if (!window) return nullptr;
  for (QObject* child : window->children())
    if (auto* bridge = dynamic_cast<QtAccessibleScreen*>(child)) return bridge;
  return nullptr;
}

// A cell in client pixels, from the screen's own arithmetic.
zarn::AccessibleScreen::PixelRect CellPixels(const zarn::AccessibleScreen& screen, int column, int row) {
  zarn::AccessibleArea cell;
  cell.First = cell.Last = {column, row};
  return screen.Pixels(cell);
}

}  // namespace

CellWindowInterface::CellWindowInterface(QWidget* window, QtAccessibleScreen* bridge)
    : QAccessibleWidget(window, QAccessible::Window), bridge_(bridge) {}

int CellWindowInterface::childCount() const { return bridge_ ? bridge_->ChildCount() : 0; }

QAccessibleInterface* CellWindowInterface::child(int index) const {
  return bridge_ ? bridge_->Child(index) : nullptr;
}

// Area 3 is child 4, and the whole screen (-1) is child 0. An interface of another kind, or one no
// longer valid, is no child and gives -1.
int CellWindowInterface::indexOfChild(const QAccessibleInterface* child) const {
  const auto* area = dynamic_cast<const CellAreaInterface*>(child);
  return area && area->isValid() ? area->Area() + 1 : -1;
}

QAccessibleInterface* CellWindowInterface::childAt(int x, int y) const {
  const zarn::AccessibleScreen* screen = bridge_ ? bridge_->Screen() : nullptr;
  if (!screen) return nullptr;
  const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
  if (!widget()->rect().contains(at)) return nullptr;
  const auto cell = CellPixels(*screen, 1, 1);
  // Dividing by a cell without size would crash, so the whole screen answers for it.
  if (cell.Width <= 0 || cell.Height <= 0) return bridge_->Child(0);
  // Cells count from 1, and the first row starts at cell.Top: with cells of 8 by 16 and a Top of
  // 4, the point (20, 57) is column 20 / 8 + 1 = 3 and row 53 / 16 + 1 = 4.
  const TCell hit{at.x() / cell.Width + 1, (at.y() - cell.Top) / cell.Height + 1};
  return bridge_->Child(screen->AreaAt(hit) + 1);
}

QAccessibleInterface* CellWindowInterface::focusChild() const {
  const zarn::AccessibleScreen* screen = bridge_ ? bridge_->Screen() : nullptr;
  if (!screen || screen->Focus() < 0) return nullptr;
  return bridge_->Child(screen->Focus() + 1);
}

// Null for an object that is not a widget, and for a widget without a bridge.
QAccessibleInterface* MakeCellWindowInterface(QObject* object) {
  auto* window = qobject_cast<QWidget*>(object);
  QtAccessibleScreen* bridge = BridgeOf(window);
  return bridge ? new CellWindowInterface(window, bridge) : nullptr;
}

CellAreaInterface::CellAreaInterface(QtAccessibleScreen* bridge, int area) : bridge_(bridge), area_(area) {}

bool CellAreaInterface::isValid() const {
  if (!alive_ || !bridge_ || !bridge_->Screen()) return false;
  // An interface can outlive its area: when five areas become three, number 4 turns invalid. The
  // cast keeps the comparison signed; unsigned, the whole screen's -1 would be larger than any
  // count.
  return area_ < static_cast<int>(bridge_->Screen()->Areas().size());
}

QWindow* CellAreaInterface::window() const { return bridge_ ? bridge_->Window().windowHandle() : nullptr; }

QAccessibleInterface* CellAreaInterface::parent() const {
  return bridge_ ? QAccessible::queryAccessibleInterface(&bridge_->Window()) : nullptr;
}

// Null means either an invalid interface or the whole screen, so callers that must tell them apart
// test isValid first. The pointer leads into the model's list and is not to be kept.
const zarn::AccessibleArea* CellAreaInterface::Model() const {
  if (!isValid() || area_ < 0) return nullptr;
  return &bridge_->Screen()->Areas()[static_cast<std::size_t>(area_)];
}

QString CellAreaInterface::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  const zarn::AccessibleArea* area = Model();
  switch (t) {
    case QAccessible::Name: return area ? FromWindows1252(area->Name) : QStringLiteral("Screen");
    case QAccessible::Description: return area ? FromWindows1252(area->Description) : QString();
    case QAccessible::Value: return area && area->Role == zarn::AreaRole::Region ? Content() : QString();
    default: return {};
  }
}

// Gives inclusive cells, counted from 1. On false the four results are not set, so a caller must
// leave before reading them.
bool CellAreaInterface::Cells(int& left, int& top, int& right, int& bottom) const {
  if (!isValid()) return false;
  const zarn::AccessibleScreen& screen = *bridge_->Screen();
  if (const zarn::AccessibleArea* area = Model()) {
    left = area->First.Column, top = area->First.Row, right = area->Last.Column, bottom = area->Last.Row;
  } else {
    left = 1, top = 1, right = screen.Columns(), bottom = screen.Rows();
  }
  return true;
}

QRect CellAreaInterface::rect() const {
  int left, top, right, bottom;
  if (!Cells(left, top, right, bottom)) return {};
  zarn::AccessibleArea cells;
  cells.First = {left, top};
  cells.Last = {right, bottom};
  const auto r = bridge_->Screen()->Pixels(cells);
  // Pixels gives client coordinates, while accessibility clients expect those of the desktop.
  return {bridge_->Window().mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width, r.Height)};
}

QAccessible::Role CellAreaInterface::role() const {
  const zarn::AccessibleArea* area = Model();
  if (!area) return QAccessible::Terminal;
  switch (area->Role) {
    case zarn::AreaRole::Button: return QAccessible::Button;
    case zarn::AreaRole::Heading: return QAccessible::Heading;
    case zarn::AreaRole::Region: return QAccessible::Section;
  }
  return QAccessible::Section;
}

QAccessible::State CellAreaInterface::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.readOnly = !IsButton();
  // Invalid interfaces have returned above, so no model here means the whole screen.
  state.multiLine = !Model();
  state.focusable = IsButton();
  state.focused = area_ >= 0 && bridge_->Screen()->Focus() == area_;
  return state;
}

// Buttons offer actions and no text; everything else offers text and no actions. The casts to the
// exact base are needed because a void pointer cannot be adjusted to it afterwards.
void* CellAreaInterface::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface && !IsButton()) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::ActionInterface && IsButton()) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

bool CellAreaInterface::IsButton() const {
  const zarn::AccessibleArea* area = Model();
  return area && area->Role == zarn::AreaRole::Button;
}

QString CellAreaInterface::Content() const {
  if (!isValid()) return {};
  const zarn::AccessibleScreen& screen = *bridge_->Screen();
  if (const zarn::AccessibleArea* area = Model()) return FromWindows1252(screen.AreaText(*area));
  std::string text;
  // Newlines stand between rows, with none after the last: 25 rows of 80 characters make 2000 + 24
  // = 2024.
  for (int row = 1; row <= screen.Rows(); ++row) text += (row > 1 ? "\n" : "") + screen.Row(row);
  return FromWindows1252(text);
}

QString CellAreaInterface::text(int startOffset, int endOffset) const {
  const QString content = Content();
  // A negative or too large end means the end of the text. It is settled first because clamp needs
  // an upper bound of at least 0: on ten characters, (4, -1) gives the last six, and (8, 5) gives
  // nothing.
  if (endOffset < 0 || endOffset > content.size()) endOffset = static_cast<int>(content.size());
  startOffset = std::clamp(startOffset, 0, endOffset);
  return content.mid(startOffset, endOffset - startOffset);
}

// Lines of the text are rows of the area, characters its columns.
QRect CellAreaInterface::characterRect(int offset) const {
  int left, top, right, bottom;
  const QString content = Content();
  if (!Cells(left, top, right, bottom) || offset < 0 || offset >= content.size()) return {};
  // Newlines before the offset count the rows passed: in "abc\ndef", offset 5 has one before it
  // and so lies in the area's second row.
  const int line = static_cast<int>(content.left(offset).count(QLatin1Char('\n')));
  const int column = offset - static_cast<int>(content.lastIndexOf(QLatin1Char('\n'), offset - 1)) - 1;
  const auto r = CellPixels(*bridge_->Screen(), left + column, top + line);
  return {bridge_->Window().mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width, r.Height)};
}

int CellAreaInterface::offsetAtPoint(const QPoint& point) const {
  int left, top, right, bottom;
  if (!Cells(left, top, right, bottom)) return -1;
  const auto cell = CellPixels(*bridge_->Screen(), 1, 1);
  if (cell.Width <= 0 || cell.Height <= 0) return -1;
  const QPoint at = bridge_->Window().mapFromGlobal(point);
  const int column = at.x() / cell.Width + 1, row = (at.y() - cell.Top) / cell.Height + 1;
  if (column < left || column > right || row < top || row > bottom) return -1;
  const QStringList lines = Content().split(QLatin1Char('\n'));
  int offset = 0;
  // Each row above the point counts its characters and its newline.
  for (int line = 0; line < row - top && line < lines.size(); ++line) offset += static_cast<int>(lines[line].size()) + 1;
  const int lineLength = row - top < lines.size() ? static_cast<int>(lines[row - top].size()) : 0;
  // A point beyond a row's text gives the end of that row. With the area's corner at column 10,
  // row 5 and the lines "abc" and "de", column 15 of row 6 gives 4 + min(5, 2) = 6.
  return offset + std::min(column - left, lineLength);
}

// Reports the whole text as one run without attributes, whatever offset is asked about.
QString CellAreaInterface::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

QStringList CellAreaInterface::actionNames() const {
  return IsButton() ? QStringList{pressAction(), setFocusAction()} : QStringList{};
}

void CellAreaInterface::doAction(const QString& actionName) {
  // A button implies a valid area and a live bridge, so the calls below need no tests of their
  // own.
  if (!IsButton()) return;
  if (actionName == pressAction()) bridge_->Press(area_);
  else if (actionName == setFocusAction()) bridge_->RequestFocus(area_);
}

}  // namespace zarn
