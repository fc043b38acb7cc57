/*
 * Moves a window just far enough that its whole frame lies in its screen's usable area.
 */
#include "platform/qt/ScreenPlace.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void KeepOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::screenAt(window.pos());
  if (!screen) screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = window.frameGeometry().size();
  // In an area 0 to 1919, a 400-wide frame goes no further right than 1520; an oversized one
  // starts at the left edge.
  const int left = std::clamp(window.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width()));
  const int top = std::clamp(window.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
  if (left != window.x() || top != window.y()) window.move(left, top);
}
