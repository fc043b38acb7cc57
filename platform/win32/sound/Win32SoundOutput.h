// Sound on the Windows API: WAV images played from memory with PlaySoundA, the wave output
// device's volume through waveOut, and the speaker through Beep.
#pragma once

#include "framework/Speaker.h"
#include "tonegen/SoundOutput.h"

namespace zarn {

// The device is reached at the first sound, not at start-up: a program that never sounds never
// waits for the audio system. The volume is the program's own (Windows gives each program its
// own wave output volume), kept here and given to the device when it is first reached.
class Win32SoundOutput final : public SoundOutput {
 public:
  void PlaySync(const std::uint8_t* image, std::size_t size) override;
  void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) override;
  void Stop() override;

  std::uint32_t GetVolume() override { return volume_; }
  void SetVolume(std::uint32_t volume) override;
  bool HasSeparateChannelVolume() override { return true; }

 private:
  // Whether a wave output device is there; the first call reaches it and sets its volume.
  bool DeviceReady();
  void ApplyVolume();

  std::uint32_t volume_ = 0xFFFFFFFF;
  bool checked_ = false;
  bool hasDevice_ = false;
  bool deviceHasVolume_ = false;
  bool played_ = false;
};

// On NT systems only Beep reaches the speaker; its ports are the system's.
class Win32Beeper final : public Beeper {
 public:
  void Beep(int frequency, int milliseconds) override;
};

}  // namespace zarn
