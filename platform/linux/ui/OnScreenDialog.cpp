#include "platform/linux/ui/OnScreenDialog.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "platform/linux/ui/FrameHints.h"
#include "platform/linux/ui/ScreenPlace.h"

namespace zarn {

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
  // A busy window manager may frame the window late, or without a move or resize of it
  // reaching us: look again every tenth of a second until the frame is known (for 5 s at most).
  if (visible && awaitingFrame_) {
    settleTries_ = 50;
    QTimer::singleShot(100, this, [this] { SettleOnScreen(); });
  }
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
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) SettleOnScreen();
  return handled;
}

// While the window manager reparents the window into its frame, Qt can see the frame for a
// moment with margins that are not yet its own (the window at the frame's corner, or a frame of
// one pixel), and the window then moves into its real frame. So each new set of margins is
// settled again, and the window's place follows the frame it ends up in; a move by the user
// keeps the margins and is left alone.
void OnScreenDialog::SettleOnScreen() {
  if (!isVisible() || !windowHandle()) return;
  // A maximised frame is on its way back to the form's own size (changeEvent): moving it now
  // would give the window manager a place and margins to restore that are not the form's.
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  const QMargins margins = windowHandle()->frameMargins();
  if (margins.isNull()) {
    if (awaitingFrame_ && --settleTries_ > 0) QTimer::singleShot(100, this, [this] { SettleOnScreen(); });
    return;
  }
  if (!awaitingFrame_ && margins == settledMargins_) return;
  awaitingFrame_ = false;
  settledMargins_ = margins;
  KeepOnScreen(*this);
}

}  // namespace zarn
