// A tone generator's component file, loaded and then built into its sound image with and without
// the envelope: long tones included, since the duration is one of the file's properties.
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "platform/linux/sound/WaveImage.h"
#include "tonegen/ToneGen.h"
#include "tonegen/ToneGenStore.h"

using namespace zarn;

namespace {

std::string Saved(TToneGen& tone) {
  std::ostringstream out;
  SaveToneGen(tone, out);
  return out.str();
}

// Every byte of the image is read (the sanitizers see a short buffer), and the sound output's
// own reader accepts it with the tone's format.
void CheckImage(const TToneGen& tone) {
  const std::uint8_t* image = tone.GetDataBuffer();
  FUZZ_CHECK(image != nullptr);
  const auto size = static_cast<std::size_t>(tone.WaveImageSize());
  const TWaveFormat format = MakeWaveFormat(tone.Quality(), tone.Resolution(), tone.Stereo(), tone.Duration());
  FUZZ_CHECK(tone.WaveImageSize() == format.ImageSize());
  volatile std::uint8_t sink = 0;
  for (std::size_t i = 0; i < size; ++i) sink = sink ^ image[i];
  const auto pcm = ParseWaveImage(image, size);
  FUZZ_CHECK(pcm.has_value());
  FUZZ_CHECK(pcm->channels == format.channels);
  FUZZ_CHECK(pcm->bitsPerSample == format.bits);
  FUZZ_CHECK(static_cast<int>(pcm->sampleRate) == format.sampleRate);
  FUZZ_CHECK(static_cast<std::int64_t>(pcm->Frames()) == format.WholeFrames());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TToneGen tone(nullptr);
  // What a fresh generator saves is the same every run.
  static const std::string before = Saved(tone);
  std::istringstream in{std::string(fuzz::Bytes(data, size))};
  try {
    LoadToneGen(tone, in);
  } catch (const EReadError&) {
    // A file that is refused changes nothing.
    FUZZ_CHECK(Saved(tone) == before);
    FUZZ_CHECK(!tone.Loading());
    return 0;
  }
  FUZZ_CHECK(!tone.Loading());

  // What is saved loads back into a fresh generator and saves the same again.
  const std::string text = Saved(tone);
  TToneGen copy(nullptr);
  std::istringstream again(text);
  try {
    LoadToneGen(copy, again);
  } catch (const EReadError&) {
    fuzz::Fail("a saved tone generator does not load");
  }
  FUZZ_CHECK(Saved(copy) == text);

  // A longer tone only runs the same loops over more samples: built for at most a few tens of
  // milliseconds, a run takes well under a millisecond instead of up to seconds.
  if (tone.Duration() > fuzz::kLongestBuiltTone) tone.SetDuration(fuzz::kLongestBuiltTone);
  FUZZ_CHECK(tone.BuildWaveImage(false));
  CheckImage(tone);
  FUZZ_CHECK(tone.BuildWaveImage(true));
  CheckImage(tone);
  return 0;
}
