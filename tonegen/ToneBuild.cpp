// Building the WAV image from the tone's parameters, playing it and exporting it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "framework/FileReplacement.h"
#include "tonegen/Oscillator.h"
#include "tonegen/RtlRandom.h"
#include "tonegen/SoundOutput.h"
#include "tonegen/ToneGen.h"

namespace zarn {

namespace {

// A slot frequency as a multiple of the main one: truncated, then held to 20..20000 Hz.
int MultipliedFrequency(std::int16_t mainHz, float factor) {
  const double hz = static_cast<double>(mainHz) * static_cast<double>(factor);
  if (std::isnan(hz)) return 0;
  if (hz < 20) return 20;
  if (hz >= 20000) return 20000;
  return static_cast<int>(hz);
}

// A slot frequency in Hz, truncated. What does not fit a signed 16-bit number is silent,
// as are the values that truncate to 0 or below.
int AbsoluteFrequency(float hz) {
  if (!(hz >= 1.0f) || hz >= 32768.0f) return 0;
  return static_cast<int>(hz);
}

// SetAMParameter and stored slot data take any 16-bit amplitude. A negative one counts as 0:
// subtracted from the main tone's share it would lift that above full scale and wrap the samples.
int SlotLevel(std::int16_t amplitude) { return std::max<int>(amplitude, 0); }

}  // namespace

void TToneGen::MixSlots(std::uint8_t* data, const TWaveFormat& format) const {
  int total = 0;
  for (std::int16_t a : FSlots.amplitudes) total += SlotLevel(a);
  AddOscillator(data, format, {100 - total, FFreqHz, FWave});
  for (int i = 0; i < AMSlotCount; ++i) {
    int a = SlotLevel(FSlots.amplitudes[i]);
    // Slots that ask for more than the full level share it.
    if (total > 100) a = a * 100 / total;
    const float factor = FSlots.frequencies[i];
    const int f = FUseMultiplier ? MultipliedFrequency(FFreqHz, factor) : AbsoluteFrequency(factor);
    AddOscillator(data, format, {a, f, FSlots.waveforms[i]});
  }
}

TEnvelopeShares TToneGen::EnvelopeShares() const {
  return {FAttackPct, FHoldPct, FDecayPct, FSustainPct, FReleasePct};
}

bool TToneGen::BuildWaveImage(bool withEnvelope) {
  // The same parameters always give the same noise; the caller's sequence carries on after.
  RandSeedScope seed(1);
  const TWaveFormat format = MakeWaveFormat(FRateChoice, FBitDepth, FStereoOut, FDurationMs);
  std::uint8_t header[WaveHeaderSize];
  WriteWaveHeader(header, FStereoOut, FBitDepth == TTGResolution::tg16Bit,
                  FRateChoice == TTGQuality::tgHiQ, static_cast<std::uint32_t>(format.dataSize));
  // The output may still be reading the old image.
  TheSoundOutput().Stop();
  FreeImage();
  const std::int64_t size = format.ImageSize();
  std::unique_ptr<std::uint8_t[]> image(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
  if (!image) return false;
  std::memset(image.get(), format.silence, static_cast<std::size_t>(size));
  std::memcpy(image.get(), header, WaveHeaderSize);
  std::uint8_t* data = image.get() + WaveHeaderSize;
  MixSlots(data, format);
  FWaveImage = std::move(image);
  FWaveImageSize = size;
  FEnvelopeStale = true;
  FToneStale = false;
  FHasEnvelope = false;
  if (withEnvelope) {
    ApplyEnvelope(data, format.dataSize + WaveTailSize, format, EnvelopeShares());
    FEnvelopeStale = false;
    FHasEnvelope = true;
  }
  return true;
}

bool TToneGen::Prepare() {
  PresetVolume();
  return BuildWaveImage(false);
}

bool TToneGen::PrepareADSR() {
  PresetVolume();
  return BuildWaveImage(true);
}

void TToneGen::StartPlayback() {
  Stop();
  PresetVolume();
  if (!FWaveImage) return;
  const auto size = static_cast<std::size_t>(FWaveImageSize);
  if (FLooping || FAsyncPlay) {
    TheSoundOutput().PlayAsync(FWaveImage.get(), size, FLooping);
  } else {
    TheSoundOutput().PlaySync(FWaveImage.get(), size);
  }
}

void TToneGen::PlayWith(bool withEnvelope) {
  const bool due = withEnvelope ? FToneStale || FEnvelopeStale : FToneStale || FHasEnvelope;
  if (due) BuildWaveImage(withEnvelope);
  StartPlayback();
  FIdle = !FAsyncPlay && !FLooping;
}

void TToneGen::Play() { PlayWith(false); }

void TToneGen::PlayADSR() { PlayWith(true); }

bool TToneGen::ExportFile(const std::string& fileName, std::string* why) {
  if (!FWaveImage) {
    if (why) *why = "no tone has been built";
    return false;
  }
  return WriteFileReplacing(fileName, FWaveImage.get(), static_cast<std::size_t>(FWaveImageSize), why);
}

}  // namespace zarn
