/*
 * Connects a cell screen's model to Qt's accessibility. A factory gives widgets their accessible
 * object, and a bridge, owned by the window, registers itself as the screen's listener and turns
 * focus changes, area changes and announcements into Qt events. Child objects are made on first
 * request and kept by id until the areas change or the screen goes. Presses, focus requests and
 * flushes wait for the event loop, so each checks again then that the screen still exists.
 */
#include "platform/linux/ui/QtAccessibleScreen.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "framework/Form.h"
#include "platform/linux/ui/QtAccessibleCells.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

namespace {

// Null for a non-widget lets Qt go on to its other factories.
QAccessibleInterface* CellWindowFactory(const QString&, QObject* object) {
  return object && object->isWidgetType() ? MakeCellWindowInterface(object) : nullptr;
}

// A window gets a new bridge with each system object made for it.
void OfferToQt(Form& form, zarn::AccessibleScreen& screen) {
  auto* window = dynamic_cast<QWidget*>(&form);
  if (!window) return;
  for (QObject* child : window->children())
    if (auto* old = dynamic_cast<QtAccessibleScreen*>(child)) delete old;
  new QtAccessibleScreen(*window, screen);
}

// Both events are delivered before this returns. The release names the left button as its cause
// but reports none still held.
void SendPress(QWidget& window, TPoint at) {
  const QPointF local(at.X, at.Y);
  const QPointF global = window.mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &release);
}

}  // namespace

void InstallQtAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(CellWindowFactory);
  zarn::InstallAccessibilityBridge(OfferToQt);
}

QtAccessibleScreen::QtAccessibleScreen(QWidget& window, zarn::AccessibleScreen& screen)
    : QObject(&window), window_(window), screen_(&screen) {
  screen.SetListener(this);
}

QtAccessibleScreen::~QtAccessibleScreen() {
  // Another bridge may have become the listener since, and it must stay connected.
  if (screen_ && screen_->Listener() == this) screen_->SetListener(nullptr);
  DropChildren();
}

int QtAccessibleScreen::ChildCount() const {
  return screen_ ? 1 + static_cast<int>(screen_->Areas().size()) : 0;
}

// An id of 0 marks a child not made yet. With three areas ChildCount is 4, so index 3 gives area 2
// and index 4 gives null.
QAccessibleInterface* QtAccessibleScreen::Child(int index) {
  if (index < 0 || index >= ChildCount()) return nullptr;
  if (children_.size() < static_cast<std::size_t>(ChildCount())) children_.resize(ChildCount(), 0);
  QAccessible::Id& id = children_[static_cast<std::size_t>(index)];
  if (!id) id = QAccessible::registerAccessibleInterface(new CellAreaInterface(this, index - 1));
  return QAccessible::accessibleInterface(id);
}

void QtAccessibleScreen::DropChildren() {
  for (const QAccessible::Id id : children_) {
    if (!id) continue;
    if (auto* child = dynamic_cast<CellAreaInterface*>(QAccessible::accessibleInterface(id))) child->End();
    QAccessible::deleteAccessibleInterface(id);
  }
  children_.clear();
}

// Asked for by a request from the accessibility bus: answered first, pressed from the loop.
void QtAccessibleScreen::Press(int area) {
  // With this as its context the timer is dropped if the bridge dies first. The areas may change
  // before it fires, hence the range check here.
  QTimer::singleShot(0, this, [this, area] {
    if (!screen_ || area < 0 || area >= static_cast<int>(screen_->Areas().size())) return;
    // A mouse click is simulated only when RunPress returns false.
    if (!screen_->RunPress(area)) SendPress(window_, screen_->PressPoint(screen_->Areas()[area]));
  });
}

void QtAccessibleScreen::RequestFocus(int area) {
  QTimer::singleShot(0, this, [this, area] {
    if (screen_) screen_->RequestFocus(area);
  });
}

void QtAccessibleScreen::FlushWanted() {
  if (flushQueued_) return;
  flushQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before Flush, so that a request made during the flush queues another one.
    flushQueued_ = false;
    if (screen_) screen_->Flush();
  });
}

// The text is read when it is asked for; only announcements are pushed.
void QtAccessibleScreen::RowsChanged(int, int) {}

// The old children leave the tree and the new ones join it, so that clients keeping a copy of
// the tree follow.
void QtAccessibleScreen::AreasChanged() {
  if (!QAccessible::isActive()) {
    DropChildren();
    return;
  }
  // These events need the old interfaces alive, so they go out before DropChildren. Children
  // nobody asked for have id 0 and are skipped.
  for (std::size_t i = 1; i < children_.size(); ++i) {
    if (!children_[i]) continue;
    QAccessibleEvent gone(QAccessible::accessibleInterface(children_[i]), QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
  }
  DropChildren();
  for (int i = 1; i < ChildCount(); ++i) {
    QAccessibleEvent made(Child(i), QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&made);
  }
}

void QtAccessibleScreen::FocusChanged(int area) {
  if (!QAccessible::isActive()) return;
  // A negative area puts the focus on the window itself.
  QAccessibleInterface* focused = area >= 0 ? Child(area + 1) : QAccessible::queryAccessibleInterface(&window_);
  if (!focused) return;
  QAccessibleEvent event(focused, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

// Inserted text of a terminal is what screen readers read out as it appears.
void QtAccessibleScreen::Announce(const std::string& text) {
  if (!QAccessible::isActive()) return;
  QAccessibleInterface* screenText = Child(0);
  if (!screenText) return;
  QAccessibleTextInsertEvent event(screenText, 0, FromWindows1252(text));
  QAccessible::updateAccessibility(&event);
}

// From here ChildCount is 0, calls still queued do nothing, and the destructor leaves the screen
// alone.
void QtAccessibleScreen::ScreenGone() {
  DropChildren();
  screen_ = nullptr;
}

}  // namespace zarn
