// A WAV image as the sound output reads it before handing its samples to the device.
#include "FuzzInput.h"
#include "platform/linux/sound/WaveImage.h"

using namespace zarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto sound = ParseWaveImage(data, size);
  if (!sound) return 0;
  FUZZ_CHECK(sound->channels == 1 || sound->channels == 2);
  FUZZ_CHECK(sound->bitsPerSample == 8 || sound->bitsPerSample == 16);
  FUZZ_CHECK(!sound->data.empty());
  FUZZ_CHECK(sound->data.size() % sound->FrameBytes() == 0);
  FUZZ_CHECK(sound->data.size() <= size);
  return 0;
}
