// The eight AM slots: the selected slot's shadow properties, direct edits, and their stored form.
#include <bit>
#include <istream>
#include <ostream>

#include "tonegen/ToneGen.h"

void TToneGen::SetAMLevel(TTGAMLevel level) {
  if (!ValidLevel(level)) return;
  FSlotIndex = level;
  // Selecting a slot shows its values, and writes them back through the clamping setters.
  const std::size_t i = Index(level);
  SetAMAmplitude(FSlots.amplitudes[i]);
  SetAMWaveform(FSlots.waveforms[i]);
  SetAMFrequency(FSlots.frequencies[i]);
}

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
    FSlots.frequencies[i] = static_cast<float>(i + 1) / 2;
  }
  FToneStale = true;
}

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

std::uint32_t Read32(std::istream& in) {
  unsigned char b[4];
  if (!in.read(reinterpret_cast<char*>(b), 4)) throw EReadError("AMArrayData ends early");
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
}

void Write32(std::ostream& out, std::uint32_t value) {
  const char b[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                     static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
  out.write(b, 4);
}

}  // namespace

void TToneGen::ReadAMData(std::istream& stream) {
  const auto highest = static_cast<std::int32_t>(Read32(stream));
  for (std::int64_t i = 0; i <= highest; ++i) {
    const auto amplitude = static_cast<std::int16_t>(Read32(stream));
    const auto wave = static_cast<TTGWave>(static_cast<std::uint8_t>(Read32(stream)));
    const auto frequency = std::bit_cast<float>(Read32(stream));
    if (i >= AMSlotCount) continue;  // there are eight slots only
    FSlots.amplitudes[i] = amplitude;
    FSlots.waveforms[i] = wave;
    FSlots.frequencies[i] = frequency;
  }
}

void TToneGen::WriteAMData(std::ostream& stream) const {
  Write32(stream, AMSlotCount - 1);
  for (int i = 0; i < AMSlotCount; ++i) {
    Write32(stream, static_cast<std::uint32_t>(std::int32_t{FSlots.amplitudes[i]}));
    Write32(stream, static_cast<std::uint32_t>(FSlots.waveforms[i]));
    Write32(stream, std::bit_cast<std::uint32_t>(FSlots.frequencies[i]));
  }
}
