// The system object's simulation state as a stream record.
#include "framework/StateFields.h"
#include "framework/System.h"
#include "tonegen/RtlRandom.h"

namespace zarn {

// A short stream throws out of the base load, so the long delay is restarted only after a complete
// record has been read.
void TSystem::LoadState(TStream& stream) {
  Randomize();
  TTick::LoadState(stream);
  RestartLongDelay();
}

// The visiting order is the record's layout for loading and saving alike, the base class's Tick
// first; moving a field changes the format.
void TSystem::StreamFields(StateFields& fields) {
  TTick::StreamFields(fields);
  fields.Boolean({"FStateFlag"}, FStateFlag);
  fields.Integer({"FStateValueA"}, FStateValueA);
  fields.Integer({"FStateValueAInitial"}, FStateValueAInitial);
  fields.Integer({"FStateValueC"}, FStateValueC);
  fields.Integer({"FStateValueB"}, FStateValueB);
  fields.Boolean({"FForceLongDelay"}, FForceLongDelay);
  fields.Integer({"FClock"}, FClock);
  // The end comes before the start.
  fields.Integer({"FEndTime"}, FEndTime);
  fields.Integer({"FStartTime"}, FStartTime);
  fields.Value32({"FLineMark"}, FLineMark);
  // Records of the two variants differ in layout here.
  if (!FWttVariant) fields.SavedLines({"FSavedLines"}, FSavedLines);
}

}  // namespace zarn
