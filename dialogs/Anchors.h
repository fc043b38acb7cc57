// How a control follows its parent's size: each edge it is anchored to keeps its distance
// to that edge of the parent. With neither edge of an axis anchored, the control keeps its
// size and its centre stays at the same fraction of the parent.
#pragma once

namespace zarn {

struct ControlRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const ControlRect&) const = default;
};

enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using Anchors = unsigned;

// The control's place in a parent of the given client size, when it was designed at
// designed in a parent of designWidth x designHeight.
ControlRect AnchoredRect(const ControlRect& designed, Anchors anchors, int designWidth, int designHeight,
                         int width, int height);

}  // namespace zarn
