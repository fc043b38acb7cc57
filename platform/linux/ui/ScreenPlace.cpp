#include "platform/linux/ui/ScreenPlace.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

namespace zarn {

void KeepOnScreen(QWidget& window) {
  // Once shown, the window's own frame is asked for: the widget's copy of the frame's margins
  // can lag behind the window manager's framing.
  QWindow* shown = window.windowHandle() && window.windowHandle()->isVisible() ? window.windowHandle() : nullptr;
  const QRect frame = shown ? shown->frameGeometry() : window.frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
  if (!screen) screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int left = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
  const int top = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
  if (left == frame.x() && top == frame.y()) return;
  if (shown)
    shown->setFramePosition(QPoint(left, top));
  else
    window.move(left, top);
}

}  // namespace zarn
