// Colours of the framework (0x00BBGGRR) as Qt colours.
#pragma once

#include <QColor>

#include "framework/Types.h"

namespace zarn {

inline QColor ToQColor(TColour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace zarn
