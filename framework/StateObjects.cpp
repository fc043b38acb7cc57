/*
 * Defines each state class's record as one StreamFields list, so the order of the calls is the
 * byte order of the save. TTSect and TLocoHold let TTick list its fields first and add their own
 * after them. TDistance and TTrTime pass loading and saving to LoadRecord and SaveRecord, which
 * come back to the same StreamFields list.
 */
#include "framework/StateObjects.h"

#include <string>

#include "framework/Exceptions.h"
#include "framework/StateFields.h"
#include "framework/StateRecord.h"

namespace zarn {

void TTSect::StreamFields(StateFields& fields) {
  TTick::StreamFields(fields);
  fields.Boolean({"FPaused"}, FPaused);
}

bool TTSect::CountDown() { return FPaused ? false : TTick::CountDown(); }

void TLocoHold::StreamFields(StateFields& fields) {
  TTick::StreamFields(fields);
  fields.Integer({"FHoldValues", 0}, FHoldValues[0]);
  fields.Integer({"FHoldValues", 1}, FHoldValues[1]);
  fields.Byte({"FHoldFlags", 0}, FHoldFlags[0]);
  fields.Byte({"FHoldFlags", 1}, FHoldFlags[1]);
}

std::size_t TLocoHold::Slot(int index) {
  // Tested while still signed: the cast would turn -1 into a huge array index.
  if (index < 0 || index > 1) throw EZarnError("TLocoHold: there is no hold slot " + std::to_string(index));
  return static_cast<std::size_t>(index);
}

void TLocoHold::ClearHold(std::uint8_t index) {
  // The index is unsigned, so the upper bound is the only one to test; a bad slot raises before
  // anything is cleared.
  if (index > 1) throw EZarnError("ClearHold: there is no hold slot " + std::to_string(index));
  FHoldValues[index] = 0;
  FHoldFlags[index] = 0;
  if (index == 0) FTick = 0;
}

void TDistance::LoadState(TStream& stream) { LoadRecord(*this, stream); }
void TDistance::SaveState(TStream& stream) { SaveRecord(*this, stream); }

// The third value comes first.
void TDistance::StreamFields(StateFields& fields) {
  fields.Value32({"FDistValue3"}, FDistValue3);
  fields.Value32({"FDistValue1"}, FDistValue1);
  fields.Value32({"FDistValue2"}, FDistValue2);
}

void TDistance::SetDistValues(std::uint32_t v1, std::uint32_t v2, std::uint32_t v3) {
  FDistValue1 = v1;
  FDistValue2 = v2;
  FDistValue3 = v3;
}

void TTrTime::LoadState(TStream& stream) { LoadRecord(*this, stream); }
void TTrTime::SaveState(TStream& stream) { SaveRecord(*this, stream); }

void TTrTime::StreamFields(StateFields& fields) {
  fields.Value32({"FTimeValue"}, FTimeValue);
  fields.Byte({"FTimeFlag"}, FTimeFlag);
}

}  // namespace zarn
