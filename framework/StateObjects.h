// The simulations' further state classes: a section count that can pause, a
// locomotive hold, a distance and a train time. Each streams its fields in a fixed
// order (StreamFields) with no header.
#pragma once

#include <array>
#include <cstdint>

#include "framework/Tick.h"

namespace zarn {

// A tick count that stands still while paused.
class TTSect : public TTick {
 public:
  static TTSect CreateEmpty() { return TTSect(); }

  std::string_view ClassName() const override { return "TTSect"; }
  void StreamFields(StateFields& fields) override;
  // A paused section neither counts nor fires.
  bool CountDown() override;

  bool Paused() const { return FPaused; }
  void SetPaused(bool value) { FPaused = value; }

 protected:
  bool FPaused = false;
};

// A tick count with two hold slots, each a value and a flag.
class TLocoHold : public TTick {
 public:
  static TLocoHold CreateEmpty() { return TLocoHold(); }

  std::string_view ClassName() const override { return "TLocoHold"; }
  void StreamFields(StateFields& fields) override;

  // Clears slot 0 or 1; clearing slot 0 also clears the count. Other slots raise EZarnError.
  void ClearHold(std::uint8_t index);

  // Slots 0 and 1; another raises EZarnError.
  std::int32_t HoldValue(int index) const { return FHoldValues[Slot(index)]; }
  void SetHoldValue(int index, std::int32_t value) { FHoldValues[Slot(index)] = value; }
  std::uint8_t HoldFlag(int index) const { return FHoldFlags[Slot(index)]; }
  void SetHoldFlag(int index, std::uint8_t value) { FHoldFlags[Slot(index)] = value; }

 protected:
  std::array<std::int32_t, 2> FHoldValues{};
  std::array<std::uint8_t, 2> FHoldFlags{};

 private:
  static std::size_t Slot(int index);
};

// Three raw 32-bit values; what they measure is the simulation's business.
class TDistance : public TZarnClass {
 public:
  std::string_view ClassName() const override { return "TDistance"; }
  void LoadState(TStream& stream) override;
  void SaveState(TStream& stream) override;
  void StreamFields(StateFields& fields) override;

  std::uint32_t DistValue1() const { return FDistValue1; }
  std::uint32_t DistValue2() const { return FDistValue2; }
  std::uint32_t DistValue3() const { return FDistValue3; }
  void SetDistValues(std::uint32_t v1, std::uint32_t v2, std::uint32_t v3);

 protected:
  std::uint32_t FDistValue1 = 0;
  std::uint32_t FDistValue2 = 0;
  std::uint32_t FDistValue3 = 0;
};

// A raw 32-bit time value and a flag byte.
class TTrTime : public TZarnClass {
 public:
  std::string_view ClassName() const override { return "TTrTime"; }
  void LoadState(TStream& stream) override;
  void SaveState(TStream& stream) override;
  void StreamFields(StateFields& fields) override;

  std::uint32_t TimeValue() const { return FTimeValue; }
  void SetTimeValue(std::uint32_t value) { FTimeValue = value; }
  std::uint8_t TimeFlag() const { return FTimeFlag; }
  void SetTimeFlag(std::uint8_t value) { FTimeFlag = value; }

 protected:
  std::uint32_t FTimeValue = 0;
  std::uint8_t FTimeFlag = 0;
};

}  // namespace zarn
