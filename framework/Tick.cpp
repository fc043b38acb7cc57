/*
 * Streams the tick counter through the shared record functions and counts it down to a floor of 0,
 * while the root class refuses to load or save by throwing.
 */
#include "framework/Tick.h"

#include "framework/StateFields.h"
#include "framework/StateRecord.h"

namespace zarn {

void TZarnClass::LoadState(TStream&) { throw EAbstractError("Abstract Error: TZarnClass.LoadState"); }
void TZarnClass::SaveState(TStream&) { throw EAbstractError("Abstract Error: TZarnClass.SaveState"); }

void TTick::LoadState(TStream& stream) { LoadRecord(*this, stream); }
void TTick::SaveState(TStream& stream) { SaveRecord(*this, stream); }
void TTick::StreamFields(StateFields& fields) { fields.Integer({"Tick"}, FTick); }

TColour TTick::StateColour() const { return FTick <= 0 ? clYellow : clLightRed; }

// From 1 it returns true; from 0 it returns false, and a negative count is reset to 0 without
// reporting.
bool TTick::CountDown() {
  bool reachedZero = false;
  if (FTick > 0) {
    --FTick;
    reachedZero = FTick == 0;
  }
  if (FTick < 0) FTick = 0;
  return reachedZero;
}

}  // namespace zarn
