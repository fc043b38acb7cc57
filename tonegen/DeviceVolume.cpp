// The output device's volume, stopping, and the two channel volumes in percent.
#include "tonegen/SoundOutput.h"
#include "tonegen/ToneGen.h"

namespace zarn {

void TToneGen::PresetVolume() {
  const std::uint32_t left = static_cast<std::uint32_t>(FLeftPct) * 65535 / 100;
  const std::uint32_t right = static_cast<std::uint32_t>(FRightPct) * 65535 / 100;
  TheSoundOutput().SetVolume(left + right * 65536);
}

std::uint32_t TToneGen::ReadDeviceVolume() {
  SoundOutput& out = TheSoundOutput();
  const bool separate = out.HasSeparateChannelVolume();
  std::uint32_t volume = out.GetVolume();
  // A single level is reported in the low half; it stands for both channels.
  if (!separate) volume = volume + volume * 65536;
  return volume;
}

// While a sound of ours may still be playing, a new volume waits for the next playback.
void TToneGen::ApplyVolumeChange() {
  if (Loading() || FIdle) PresetVolume();
}

void TToneGen::SetLeftVolume(std::int16_t pct) {
  FLeftPct = ClampPercent(pct);
  ApplyVolumeChange();
}

void TToneGen::SetRightVolume(std::int16_t pct) {
  FRightPct = ClampPercent(pct);
  ApplyVolumeChange();
}

void TToneGen::Stop() {
  TheSoundOutput().Stop();
  FIdle = true;
}

}  // namespace zarn
