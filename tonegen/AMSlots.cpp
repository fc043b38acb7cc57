// The eight AM slots: the selected slot's shadow properties, direct edits, and their stored form.
#include <istream>
#include <ostream>

#include "tonegen/AMArrayData.h"
#include "tonegen/ToneGen.h"

namespace zarn {

void TToneGen::SetAMLevel(TTGAMLevel level) {
  if (!ValidLevel(level)) return;
  // Must come before the setters below, which write to the slot FSlotIndex names; otherwise the
  // previously selected slot would be overwritten.
  FSlotIndex = level;
  // Selecting a slot shows its values, and writes them back through the clamping setters.
  const std::size_t i = Index(level);
  // An amplitude that came in unclamped, through SetAMParameter or ReadAMData, is clamped here on
  // selection. The setters also mark the tone stale, so merely selecting a slot does that too.
  SetAMAmplitude(FSlots.amplitudes[i]);
  SetAMWaveform(FSlots.waveforms[i]);
  SetAMFrequency(FSlots.frequencies[i]);
}

// Keeps the shown value and the selected slot's entry equal, both after clamping.
void TToneGen::SetAMAmplitude(std::int16_t pct) {
  const std::int16_t a = ClampPercent(pct);
  FSlotAmplitude = a;
  FSlots.amplitudes[Index(FSlotIndex)] = a;
  FToneStale = true;
}

void TToneGen::SetAMWaveform(TTGWave wave) {
  FSlotWaveform = wave;
  FSlots.waveforms[Index(FSlotIndex)] = wave;
  FToneStale = true;
}

void TToneGen::SetAMFrequency(float frequency) {
  FSlotFrequency = frequency;
  FSlots.frequencies[Index(FSlotIndex)] = frequency;
  FToneStale = true;
}

void TToneGen::SetAMUseMultiplier(bool useMultiplier) {
  FUseMultiplier = useMultiplier;
  FToneStale = true;
}

void TToneGen::ResetAM() {
  for (int i = 0; i < AMSlotCount; ++i) {
    FSlots.amplitudes[i] = 0;
    FSlots.waveforms[i] = TTGWave::tgSine;
    // Gives 0.5 for slot 0, then steps of 0.5 up to 4 for slot 7.
    FSlots.frequencies[i] = static_cast<float>(i + 1) / 2;
  }
  FToneStale = true;
}

// Edits any slot without selecting it. The amplitude is stored as given, and FSlotAmplitude,
// FSlotWaveform and FSlotFrequency stay as they are, even for the selected slot, until SetAMLevel
// loads them.
void TToneGen::SetAMParameter(TTGAMLevel level, std::int16_t amplitude, float frequency, TTGWave wave) {
  if (!ValidLevel(level)) return;
  const std::size_t i = Index(level);
  FSlots.frequencies[i] = frequency;
  FSlots.waveforms[i] = wave;
  FSlots.amplitudes[i] = amplitude;
  FToneStale = true;
}

void TToneGen::DefineProperties(TFiler& filer) {
  TComponent::DefineProperties(filer);
  filer.DefineBinaryProperty(
      "AMArrayData", [this](std::istream& in) { ReadAMData(in); },
      [this](std::ostream& out) { WriteAMData(out); }, true);
}

namespace {

// Reads exactly the bytes asked for, or throws.
void ReadBytes(std::istream& in, std::uint8_t* bytes, std::size_t size) {
  // A read that gets fewer bytes than asked for sets the stream's fail state, so a partly filled
  // buffer is never decoded.
  if (!in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(size))) {
    throw EReadError("AMArrayData ends early");
  }
}

}  // namespace

void TToneGen::ReadAMData(std::istream& stream) {
  using namespace am_array_data;
  std::uint8_t count[CountSize];
  ReadBytes(stream, count, CountSize);
  // A negative stored index gives no entries, and the slots keep their values.
  const std::int64_t entries = EntryCount(DecodeCount(count));
  for (std::int64_t i = 0; i < entries; ++i) {
    std::uint8_t bytes[EntrySize];
    ReadBytes(stream, bytes, EntrySize);
    // Surplus entries are still read before being dropped, so the stream ends up behind the block
    // and a block that is cut short there still throws.
    if (i >= AMSlotCount) continue;  // there are eight slots only
    const Entry entry = DecodeEntry(bytes);
    FSlots.amplitudes[i] = entry.amplitude;
    FSlots.waveforms[i] = entry.waveform;
    FSlots.frequencies[i] = entry.frequency;
  }
}

void TToneGen::WriteAMData(std::ostream& stream) const {
  using namespace am_array_data;
  std::uint8_t bytes[EntrySize];
  // Stores the highest index, 7, not the number of slots. The entry buffer is reused, with only
  // its first 4 bytes written out.
  EncodeCount(bytes, AMSlotCount - 1);
  stream.write(reinterpret_cast<const char*>(bytes), CountSize);
  for (int i = 0; i < AMSlotCount; ++i) {
    EncodeEntry(bytes, {FSlots.amplitudes[i], FSlots.waveforms[i], FSlots.frequencies[i]});
    stream.write(reinterpret_cast<const char*>(bytes), EntrySize);
  }
}

}  // namespace zarn
