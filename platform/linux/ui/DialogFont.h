// The forms' interface font. The forms were laid out for a Windows sans serif of 8 points
// at 96 dots per inch (11 pixels; 13 and 17 for larger text), whose letters average 6
// pixels (its dialog unit) in a line of 13. Liberation Sans, with Arial's metrics, is that
// size of sans serif: at 11 pixels its letters average 6 too, in a line of 12. The usual
// desktop face, DejaVu Sans, averages 7 and would crowd the designed controls. Sizes stay
// in pixels, as the layout's do, whatever the screen's DPI.
#pragma once

#include <QFont>
#include <QStringList>

namespace zarn {

inline QFont DialogFont(int pixelHeight) {
  QFont font;
  // Its metric twins where it is missing; then whatever sans serif the system has.
  font.setFamilies({"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelHeight);
  return font;
}

}  // namespace zarn
