/*
 * Routes callers to the current output through one pointer, which starts at a silent object so
 * that a call made before installation still has a target.
 */
#include "tonegen/SoundOutput.h"

namespace zarn {

namespace {

// Plays nothing; keeps the volume so that reading it back works.
class NoSoundOutput final : public SoundOutput {
 public:
  void PlaySync(const std::uint8_t*, std::size_t) override {}
  void PlayAsync(const std::uint8_t*, std::size_t, bool) override {}
  void Stop() override {}
  std::uint32_t GetVolume() override { return volume_; }
  void SetVolume(std::uint32_t volume) override { volume_ = volume; }
  bool HasSeparateChannelVolume() override { return true; }

 private:
  std::uint32_t volume_ = 0xFFFFFFFF;
};

NoSoundOutput noOutput;
SoundOutput* output = &noOutput;

}  // namespace

SoundOutput& TheSoundOutput() { return *output; }
// Takes no ownership: the installed object must outlive its use or be replaced first.
void InstallSoundOutput(SoundOutput* o) { output = o ? o : &noOutput; }

}  // namespace zarn
