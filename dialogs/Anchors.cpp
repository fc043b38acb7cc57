/*
 * Fits a control's designed rectangle to a resized parent, each axis on its own: both edges
 * anchored stretch it, one edge keeps its distance, and none keeps the centre's relative place.
 */
#include "dialogs/Anchors.h"

namespace zarn {

namespace {

struct Span {
  int Start;
  int Length;
};

// One axis: near and far are the anchors of its two edges.
Span Follow(Span designed, bool nearEdge, bool farEdge, int designLength, int length) {
  const int delta = length - designLength;
  if (nearEdge && farEdge) return {designed.Start, designed.Length + delta};
  if (nearEdge) return designed;
  if (farEdge) return {designed.Start + delta, designed.Length};
  if (designLength <= 0) return designed;
  const long long centre = designed.Start + designed.Length / 2;
  // Half of designLength is added to round to nearest: a centre of 50 in 200 becomes 75 in 300.
  // The long long centre keeps the product from overflowing int.
  const int scaled = static_cast<int>((centre * length + designLength / 2) / designLength);
  return {scaled - designed.Length / 2, designed.Length};
}

}  // namespace

ControlRect AnchoredRect(const ControlRect& designed, Anchors anchors, int designWidth, int designHeight,
                         int width, int height) {
  const Span x = Follow({designed.Left, designed.Width}, anchors & akLeft, anchors & akRight, designWidth, width);
  const Span y = Follow({designed.Top, designed.Height}, anchors & akTop, anchors & akBottom, designHeight, height);
  return {x.Start, y.Start, x.Length, y.Length};
}

}  // namespace zarn
