#include "framework/Tick.h"

TColour TTick::StateColour() const { return FTick <= 0 ? clYellow : clLightRed; }

bool TTick::CountDown() {
  bool reachedZero = false;
  if (FTick > 0) {
    --FTick;
    reachedZero = FTick == 0;
  }
  if (FTick < 0) FTick = 0;
  return reachedZero;
}
