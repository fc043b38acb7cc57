// Basic value types shared by the framework and the units built on it.
#pragma once

#include <cstdint>

namespace zarn {

// Colours are 0x00BBGGRR: blue in the high byte.
using TColour = std::uint32_t;

inline constexpr TColour clBlack = 0x000000;
inline constexpr TColour clNormalText = 0xA3A3A3;
inline constexpr TColour clWhite = 0xFFFFFF;
inline constexpr TColour clHighlightBack = 0x0050B0;
inline constexpr TColour clYellow = 0x55FFFF;
inline constexpr TColour clLightRed = 0x5151FF;

// A cell of the screen grid: 1-based, column 1 row 1 is the top-left cell.
struct TCell {
  int Column = 1;
  int Row = 1;
  friend bool operator==(const TCell&, const TCell&) = default;
};

// A point in client pixels.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

}  // namespace zarn
