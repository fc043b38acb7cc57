// The forms' interface font: the desktop's own, at the character height the forms were
// laid out for.
#pragma once

#include <QApplication>
#include <QFont>

inline QFont DesktopFont(int pixelHeight) {
  QFont font = QApplication::font();
  font.setPixelSize(pixelHeight);
  return font;
}
