// The process's sound output, as the tone generator needs it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarn {

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;

  // Plays a complete in-memory WAV image (RIFF/WAVE PCM) and returns when it has been played.
  virtual void PlaySync(const std::uint8_t* image, std::size_t size) = 0;
  // Starts playing the image and returns at once; with loop, repeats it until stopped.
  // The image must stay in place until it has ended or Stop has been called.
  virtual void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) = 0;
  // Stops everything this process plays.
  virtual void Stop() = 0;

  // Output volume: low 16 bits left, high 16 bits right, each 0 (silent) to 0xFFFF (full).
  virtual std::uint32_t GetVolume() = 0;
  virtual void SetVolume(std::uint32_t volume) = 0;
  virtual bool HasSeparateChannelVolume() = 0;
};

// The output in use; the program installs the real one at start. Until then,
// and whenever given nullptr, a silent stand-in is used.
SoundOutput& TheSoundOutput();
void InstallSoundOutput(SoundOutput* output);

}  // namespace zarn
