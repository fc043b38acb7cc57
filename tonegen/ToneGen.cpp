// Creation, destruction and the tone's properties.
#include "tonegen/ToneGen.h"

#include "tonegen/SoundOutput.h"

namespace zarn {

namespace {

// Shared by all instances, which are created and destroyed on one thread.
int toneGenCount = 0;
std::uint32_t savedWaveVolume = 0;

}  // namespace

TToneGen::TToneGen(TComponent* owner) : TComponent(owner) {
  ResetAM();
  // Copied after ResetAM so that the shadows match what it left in the first slot, the one
  // FSlotIndex selects at the start.
  FSlotFrequency = FSlots.frequencies[0];
  FSlotWaveform = FSlots.waveforms[0];
  FSlotAmplitude = FSlots.amplitudes[0];
  FAMOctaves.fill(FOctave);
  FToneStale = true;
  if (toneGenCount == 0 && !Designing()) {
    // Read before PresetVolume can change the device, and only while the count is still 0, so
    // later instances leave the saved value alone.
    savedWaveVolume = ReadDeviceVolume();
    PresetVolume();
  }
  ++toneGenCount;
}

TToneGen::~TToneGen() {
  // Playback ends before the image is released, since the sound may still be reading that memory.
  Stop();
  FreeImage();
  // Counted down first, so that the last instance sees 0 in the test below.
  --toneGenCount;
  // The volume in force before the first tone generator comes back with the last one.
  if (toneGenCount == 0 && !Designing()) TheSoundOutput().SetVolume(savedWaveVolume);
}

int TToneGen::InstanceCount() { return toneGenCount; }
std::uint32_t TToneGen::SavedVolume() { return savedWaveVolume; }

std::int16_t TToneGen::ClampToRange(std::int16_t minimum, std::int16_t maximum, std::int16_t value) {
  if (value < minimum) return minimum;
  if (value > maximum) return maximum;
  return value;
}

void TToneGen::SetFrequency(std::int16_t hz) {
  FFreqHz = ClampToRange(20, 20000, hz);
  FToneStale = true;
}

void TToneGen::SetDuration(std::int16_t ms) {
  // 32767 is the largest value the type holds, so only the lower bound can act: 5 becomes 10.
  FDurationMs = ClampToRange(10, 32767, ms);
  FToneStale = true;
}

void TToneGen::SetWaveform(TTGWave wave) {
  FWave = wave;
  FToneStale = true;
}

// The envelope settings raise their own flag and leave FToneStale alone; 120 is stored as 100.
void TToneGen::SetAttack(std::int16_t pct) {
  FAttackPct = ClampPercent(pct);
  FEnvelopeStale = true;
}

void TToneGen::SetHold(std::int16_t pct) {
  FHoldPct = ClampPercent(pct);
  FEnvelopeStale = true;
}

void TToneGen::SetDecay(std::int16_t pct) {
  FDecayPct = ClampPercent(pct);
  FEnvelopeStale = true;
}

void TToneGen::SetSustain(std::int16_t pct) {
  FSustainPct = ClampPercent(pct);
  FEnvelopeStale = true;
}

void TToneGen::SetRelease(std::int16_t pct) {
  FReleasePct = ClampPercent(pct);
  FEnvelopeStale = true;
}

void TToneGen::SetResolution(TTGResolution resolution) {
  FBitDepth = resolution;
  FToneStale = true;
}

void TToneGen::SetQuality(TTGQuality quality) {
  FRateChoice = quality;
  FToneStale = true;
}

void TToneGen::SetStereo(bool stereo) {
  FStereoOut = stereo;
  FToneStale = true;
}

void TToneGen::FreeImage() {
  // Pointer and size are cleared together, so an absent image has size 0.
  FWaveImage.reset();
  FWaveImageSize = 0;
}

}  // namespace zarn
