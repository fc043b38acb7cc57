// TToneGen: synthesises a tone into an in-memory WAV image, plays it and sets the output volume.
// A tone is one of five waveforms, mixed with up to eight partials (the AM slots) and optionally
// shaped by an attack, hold, decay, sustain and release envelope.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "tonegen/Component.h"
#include "tonegen/Envelope.h"
#include "tonegen/ToneTypes.h"
#include "tonegen/WaveFormat.h"

namespace zarn {

// The eight AM slots: amplitude in percent, waveform, and frequency (a multiple of the main
// frequency, or Hz when the multiplier is off).
struct TAMSlots {
  std::array<std::int16_t, AMSlotCount> amplitudes{};
  std::array<TTGWave, AMSlotCount> waveforms{};
  std::array<float, AMSlotCount> frequencies{};
};

class TToneGen : public TComponent {
 public:
  // --- Creation and destruction (ToneGen.cpp) ---
  explicit TToneGen(TComponent* owner);
  ~TToneGen() override;

  // --- Published properties, in published order; writing clamps (ToneGen.cpp) ---
  std::int16_t Frequency() const { return FFreqHz; }          // 20..20000 Hz
  void SetFrequency(std::int16_t hz);
  std::int16_t Duration() const { return FDurationMs; }       // 10..32767 ms
  void SetDuration(std::int16_t ms);
  TTGWave Waveform() const { return FWave; }
  void SetWaveform(TTGWave wave);
  std::int16_t Attack() const { return FAttackPct; }          // envelope shares, 0..100
  void SetAttack(std::int16_t pct);
  std::int16_t Hold() const { return FHoldPct; }
  void SetHold(std::int16_t pct);
  std::int16_t Decay() const { return FDecayPct; }
  void SetDecay(std::int16_t pct);
  std::int16_t Sustain() const { return FSustainPct; }
  void SetSustain(std::int16_t pct);
  std::int16_t Release() const { return FReleasePct; }
  void SetRelease(std::int16_t pct);
  bool Async() const { return FAsyncPlay; }
  void SetAsync(bool async) { FAsyncPlay = async; }
  bool Loop() const { return FLooping; }
  void SetLoop(bool loop) { FLooping = loop; }
  TTGResolution Resolution() const { return FBitDepth; }
  void SetResolution(TTGResolution resolution);
  TTGQuality Quality() const { return FRateChoice; }
  void SetQuality(TTGQuality quality);
  std::int16_t LeftVolume() const { return FLeftPct; }        // 0..100 (DeviceVolume.cpp)
  void SetLeftVolume(std::int16_t pct);
  std::int16_t RightVolume() const { return FRightPct; }
  void SetRightVolume(std::int16_t pct);
  bool Stereo() const { return FStereoOut; }
  void SetStereo(bool stereo);
  // The selected AM slot and its shadows (AMSlots.cpp).
  TTGAMLevel AMLevel() const { return FSlotIndex; }
  void SetAMLevel(TTGAMLevel level);
  std::int16_t AMAmplitude() const { return FSlotAmplitude; }
  void SetAMAmplitude(std::int16_t pct);
  TTGWave AMWaveform() const { return FSlotWaveform; }
  void SetAMWaveform(TTGWave wave);
  float AMFrequency() const { return FSlotFrequency; }
  void SetAMFrequency(float frequency);
  bool AMUseMultiplier() const { return FUseMultiplier; }
  void SetAMUseMultiplier(bool useMultiplier);

  // --- Playing and building (ToneBuild.cpp) ---
  void Play();
  void PlayADSR();
  bool Prepare();
  bool PrepareADSR();
  // True when every byte of the image (header, data and tail) reached the file; why, when
  // given, then says what failed. The file is written as WriteFileReplacing does
  // (framework/FileReplacement.h).
  bool ExportFile(const std::string& fileName, std::string* why = nullptr);
  // The image, or nullptr before the first build and after a failed one. Valid until the
  // next build or the component's end; never freed by the caller.
  const std::uint8_t* GetDataBuffer() const { return FWaveImage.get(); }
  std::int64_t WaveImageSize() const { return FWaveImageSize; }
  // Rebuilds the image; false (no image, flags kept) when memory runs out.
  bool BuildWaveImage(bool withEnvelope);

  // --- Sound output and volume (DeviceVolume.cpp) ---
  void Stop();
  void PresetVolume();

  // --- AM slots and notes (AMSlots.cpp, Notes.cpp) ---
  void ResetAM();
  void SetAMParameter(TTGAMLevel level, std::int16_t amplitude, float frequency, TTGWave wave);
  // The frequency set, or 0 when the note is rejected (nothing changes then).
  int SetNote(const std::string& note);
  float SetAMNote(TTGAMLevel level, const std::string& note);
  const TAMSlots& AMSlots() const { return FSlots; }
  int Octave() const { return FOctave; }
  int AMOctave(TTGAMLevel level) const { return ValidLevel(level) ? FAMOctaves[Index(level)] : 0; }

  // --- The stored binary property "AMArrayData" (AMSlots.cpp) ---
  void DefineProperties(TFiler& filer) override;
  // Reads as far as the stream goes; a short read throws EReadError after
  // storing the slots read before it. Entries past the eighth are read and skipped.
  void ReadAMData(std::istream& stream);
  void WriteAMData(std::ostream& stream) const;

  // --- State of the image, for those who need to know whether a build is due ---
  bool ToneStale() const { return FToneStale; }
  bool EnvelopeStale() const { return FEnvelopeStale; }
  bool HasEnvelope() const { return FHasEnvelope; }
  // The envelope's five settings, as a build applies them.
  TEnvelopeShares EnvelopeShares() const;
  bool Idle() const { return FIdle; }

  static std::int16_t ClampToRange(std::int16_t minimum, std::int16_t maximum, std::int16_t value);
  static std::int16_t ClampPercent(std::int16_t value) { return ClampToRange(0, 100, value); }
  // Live instances, and the device volume saved when the first of them was created.
  static int InstanceCount();
  static std::uint32_t SavedVolume();

 private:
  // Levels outside the eight slots change nothing.
  static bool ValidLevel(TTGAMLevel level) { return static_cast<int>(level) < AMSlotCount; }
  static std::size_t Index(TTGAMLevel level) { return static_cast<std::size_t>(level); }
  std::uint32_t ReadDeviceVolume();
  void ApplyVolumeChange();
  void StartPlayback();
  void PlayWith(bool withEnvelope);
  void MixSlots(std::uint8_t* data, const TWaveFormat& format) const;
  void FreeImage();

  std::int16_t FFreqHz = 440;
  std::int16_t FDurationMs = 100;
  TTGWave FWave = TTGWave::tgSine;
  std::int16_t FAttackPct = 10;
  std::int16_t FHoldPct = 5;
  std::int16_t FDecayPct = 20;
  std::int16_t FSustainPct = 50;
  std::int16_t FReleasePct = 30;
  bool FAsyncPlay = true;
  bool FLooping = false;
  TTGResolution FBitDepth = TTGResolution::tg16Bit;
  TTGQuality FRateChoice = TTGQuality::tgHiQ;
  std::int16_t FLeftPct = 100;
  std::int16_t FRightPct = 100;
  bool FStereoOut = false;
  TTGAMLevel FSlotIndex = TTGAMLevel::tgAMLevel1;
  std::int16_t FSlotAmplitude = 0;
  TTGWave FSlotWaveform = TTGWave::tgSine;
  float FSlotFrequency = 0.5f;
  bool FUseMultiplier = true;

  bool FToneStale = true;
  bool FEnvelopeStale = true;
  bool FHasEnvelope = true;
  bool FIdle = true;
  std::unique_ptr<std::uint8_t[]> FWaveImage;
  std::int64_t FWaveImageSize = 0;
  int FOctave = 4;
  TAMSlots FSlots;
  std::array<int, AMSlotCount> FAMOctaves{};
};

}  // namespace zarn
