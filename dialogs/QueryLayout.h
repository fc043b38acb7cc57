// The query dialog's layout as designed, in client pixels, and how each control follows a
// caller's resize: the same on every system.
#pragma once

#include "dialogs/Anchors.h"

namespace zarn {

struct QueryPlacement {
  ControlRect Designed;
  Anchors Edges;
};

inline constexpr int kQueryClientWidth = 179;
inline constexpr int kQueryClientHeight = 116;

inline constexpr QueryPlacement kQueryPrompt{{8, 8, 161, 33}, akLeft | akTop | akRight};
inline constexpr QueryPlacement kQueryLeft{{8, 54, 75, 25}, akLeft};
inline constexpr QueryPlacement kQueryRight{{96, 54, 75, 25}, akRight};
inline constexpr QueryPlacement kQueryCancel{{8, 86, 163, 25}, akLeft | akRight | akBottom};

// Where the control goes in a client area of width x height.
inline ControlRect QueryControlRect(const QueryPlacement& placement, int width, int height) {
  return AnchoredRect(placement.Designed, placement.Edges, kQueryClientWidth, kQueryClientHeight, width, height);
}

}  // namespace zarn
