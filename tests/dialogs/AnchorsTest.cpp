/*
 * Places controls with AnchoredRect at the design size, where nothing may move, and in a parent 40
 * wider and 30 taller, where an edge with both sides anchored takes up the whole growth.
 */
#include <gtest/gtest.h>

#include "dialogs/Anchors.h"

using namespace zarn;

namespace {

// The query dialog's controls, designed in a client area of 179 x 116.
struct Case {
  const char* what;
  ControlRect designed;
  Anchors anchors;
  ControlRect wider;  // in 219 x 146
};

// Without top or bottom the centre scales: 66.5 * 146 / 116 is about 83.7, less half the height
// gives 71.
const Case kCases[] = {
    {"left, top and right: stretches in width", {8, 8, 161, 33}, akLeft | akTop | akRight, {8, 8, 201, 33}},
    {"left only: keeps its left edge, centre moves in proportion", {8, 54, 75, 25}, akLeft, {8, 71, 75, 25}},
    {"right only: keeps its right distance", {96, 54, 75, 25}, akRight, {136, 71, 75, 25}},
    {"left, right, bottom: stretches and keeps to the bottom", {8, 86, 163, 25}, akLeft | akRight | akBottom,
     {8, 116, 203, 25}},
    {"all four: stretches both ways", {0, 64, 657, 482}, akLeft | akTop | akRight | akBottom, {0, 64, 697, 512}},
};

TEST(Anchors, ControlsFollowTheParentsSize) {
  for (const Case& c : kCases) {
    EXPECT_EQ(AnchoredRect(c.designed, c.anchors, 179, 116, 179, 116), c.designed) << c.what;
    EXPECT_EQ(AnchoredRect(c.designed, c.anchors, 179, 116, 219, 146), c.wider) << c.what;
  }
}

// A zero design size gives no ratio to scale by.
TEST(Anchors, AnEmptyDesignKeepsTheUnanchoredPlace) {
  EXPECT_EQ(AnchoredRect({5, 6, 7, 8}, 0, 0, 0, 100, 100), (ControlRect{5, 6, 7, 8}));
}

}  // namespace
