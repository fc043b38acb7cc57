// TRodent: a rectangle of cells that answers the mouse while its group is shown.
#pragma once

#include "framework/Types.h"

namespace zarn {

class TRodent {
 public:
  // The zone covers columns col..col+width-1 and rows row..row+height-1.
  TRodent(int col, int row, int width, int height, int action, int group);
  virtual ~TRodent() = default;

  TCell GetOrigin() const { return {FLeft, FTop}; }
  bool InGroup(int group) const { return group == FGroup; }
  // Whether the cell of the last recorded click lies in the zone.
  bool ContainsClick() const;
  int GetAction() const { return FAction; }

  int FGroup;   // the MenuMode in which the zone is live
  int FAction;  // > 0 answers clicks; 0 inert
  int FLeft;
  int FTop;
  int FRight;   // inclusive
  int FBottom;  // inclusive
};

}  // namespace zarn
