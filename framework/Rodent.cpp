/*
 * Turns a cell, width and height into inclusive edges once, then tests the system's last clicked
 * cell against them.
 */
#include "framework/Rodent.h"

#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"

namespace zarn {

// Column 3 with width 5 ends at 3 + 5 - 1 = 7.
TRodent::TRodent(int col, int row, int width, int height, int action, int group)
    : FGroup(group),
      FAction(action),
      FLeft(col),
      FTop(row),
      FRight(col + width - 1),
      FBottom(row + height - 1) {}

// TheSystem must be set before this is called.
bool TRodent::ContainsClick() const {
  const TCell cell = TheSystem->ClickedCell();
  return InRange(cell.Column, FLeft, FRight) && InRange(cell.Row, FTop, FBottom);
}

}  // namespace zarn
