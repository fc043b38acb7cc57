#include "platform/qt/OnScreenDialog.h"

#include <QEvent>
#include <QWindow>

#include "platform/qt/FrameHints.h"
#include "platform/qt/ScreenPlace.h"

// Placed before the window exists, the position is that of the frame, as for a new window;
// its size is not yet known, so the place is checked again once the frame has been measured.
void OnScreenDialog::setVisible(bool visible) {
  if (visible && !isVisible()) {
    KeepOnScreen(*this);
    awaitingFrame_ = true;
    // Before the window is mapped, where the window manager reads the hints.
    SetFrameFunctions(*this, minimumSize() != maximumSize());
  }
  QDialog::setVisible(visible);
}

// A window manager that offers maximising or full screen regardless of the hints: the
// form goes back to its own size.
void OnScreenDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  constexpr Qt::WindowStates kRefused = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (event->type() == QEvent::WindowStateChange && (windowState() & kRefused))
    setWindowState(windowState() & ~kRefused);
}

// The window manager frames a new window after it has been mapped; the frame's size comes
// with the move or resize it causes.
bool OnScreenDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (awaitingFrame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && windowHandle() &&
      !windowHandle()->frameMargins().isNull()) {
    awaitingFrame_ = false;
    KeepOnScreen(*this);
  }
  return handled;
}
