// Sound on the Windows API: WAV images played from memory with PlaySoundA, the wave output
// device's volume through waveOut, and the speaker through Beep.
#pragma once

#include "framework/Speaker.h"
#include "tonegen/SoundOutput.h"

class Win32SoundOutput final : public SoundOutput {
 public:
  void PlaySync(const std::uint8_t* image, std::size_t size) override;
  void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) override;
  void Stop() override;

  // With no wave output device: full volume read, nothing set.
  std::uint32_t GetVolume() override;
  void SetVolume(std::uint32_t volume) override;
  bool HasSeparateChannelVolume() override;
};

// On NT systems only Beep reaches the speaker; its ports are the system's.
class Win32Beeper final : public Beeper {
 public:
  void Beep(int frequency, int milliseconds) override;
};
