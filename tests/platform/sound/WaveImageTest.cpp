/*
 * Builds RIFF/WAVE images in memory, passes them to ParseWaveImage and checks the sound it
 * returns, or that the result tests false for a refused image. The accepting tests compare the
 * parsed bytes with those that went in, some after patching the image or adding chunks. The
 * patched offsets rest on the builder's layout: 12 bytes of RIFF header, 24 of format chunk, then
 * 8 of data chunk header.
 */
#include "platform/linux/sound/WaveImage.h"

#include <gtest/gtest.h>

#include "tests/platform/sound/WaveBuilder.h"

using namespace zarn;

namespace {

struct FormatCase {
  std::uint16_t channels;
  std::uint16_t bits;
  std::uint32_t rate;
};

class WaveImageFormats : public testing::TestWithParam<FormatCase> {};

TEST_P(WaveImageFormats, ReadsFormatAndCopiesData) {
  const auto [channels, bits, rate] = GetParam();
  // 400 bytes make whole frames in the four formats (1, 2 or 4 bytes a frame), so the data must
  // come back uncut.
  const auto data = Pattern(400);
  const auto image = WaveImage({1, channels, rate, bits}, data);
  const auto sound = ParseWaveImage(image.data(), image.size());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, channels);
  EXPECT_EQ(sound->bitsPerSample, bits);
  EXPECT_EQ(sound->sampleRate, rate);
  EXPECT_EQ(sound->data, data);
}

INSTANTIATE_TEST_SUITE_P(WaveImage, WaveImageFormats,
                         testing::Values(FormatCase{1, 16, 44100}, FormatCase{2, 16, 96000},
                                         FormatCase{1, 8, 44100}, FormatCase{2, 8, 96000}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                           const auto& f = info.param;
                           return std::to_string(f.channels) + "ch" + std::to_string(f.bits) + "bit" +
                                  std::to_string(f.rate);
                         });

// The tone generator's layout: a 44-byte header, odd 16-bit data, then a tail outside every chunk.
TEST(WaveImage, PlaysWholeFramesOnlyAndLeavesTheTailOut) {
  auto image = WaveImage({1, 1, 44100, 16}, Pattern(1323));
  image.pop_back();  // the builder's pad byte; this layout has none
  image.insert(image.end(), 32, 0xAA);
  const auto sound = ParseWaveImage(image.data(), image.size());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->Frames(), 661u);
  // 1323 bytes hold 661 two-byte frames and one odd byte, so 1322 bytes remain after the 44 bytes
  // of headers.
  EXPECT_EQ(sound->data, std::vector<std::uint8_t>(image.begin() + 44, image.begin() + 44 + 1322));
}

TEST(WaveImage, SkipsOtherChunksIncludingOddSizedOnes) {
  std::vector<std::uint8_t> chunks;
  // Three bytes and a pad byte put the next chunk at 12 + 8 + 3 + 1 = 24; stepping by the stated
  // size alone would land on the pad.
  AppendChunk(chunks, "LIST", {1, 2, 3});
  AppendChunk(chunks, "fmt ", FormatChunk({1, 2, 44100, 16}));
  AppendChunk(chunks, "fact", {0, 0, 0, 0});
  AppendChunk(chunks, "data", Pattern(8));
  const auto image = RiffWave(chunks);
  const auto sound = ParseWaveImage(image.data(), image.size());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->channels, 2);
  EXPECT_EQ(sound->data, Pattern(8));
}

TEST(WaveImage, CutsADataChunkThatClaimsMoreThanTheImageHolds) {
  auto image = WaveImage({1, 1, 44100, 16}, Pattern(100));
  // The size field starts at 12 + 24 + 4 = 40, low byte first; its upper two bytes are already
  // zero.
  image[40] = 0xFF;  // the data size now claims 0x7FFF bytes
  image[41] = 0x7F;
  const auto sound = ParseWaveImage(image.data(), image.size());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->data, Pattern(100));
}

// Works on its own copy, so the caller's image stays good for the next case. The bytes must fit at
// the offset, as the copy does not grow the image.
std::vector<std::uint8_t> Replaced(std::vector<std::uint8_t> image, std::size_t at, std::vector<std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

TEST(WaveImage, RejectsWhatIsNotPlayablePcm) {
  const auto good = WaveImage({1, 1, 44100, 16}, Pattern(100));
  std::vector<std::uint8_t> dataFirst;
  AppendChunk(dataFirst, "data", Pattern(4));
  AppendChunk(dataFirst, "fmt ", FormatChunk({}));
  std::vector<std::uint8_t> formatOnly;
  AppendChunk(formatOnly, "fmt ", FormatChunk({}));
  auto formatBody = FormatChunk({});
  // Cuts off the last field, the bits per sample; the chunk's stated size is then 14 too, so only
  // the missing field is wrong.
  formatBody.resize(14);
  std::vector<std::uint8_t> shortFormat;
  AppendChunk(shortFormat, "fmt ", formatBody);
  AppendChunk(shortFormat, "data", Pattern(4));

  // Sizes are chosen so that one thing is wrong at a time: 99 bytes are 33 whole 24-bit frames and
  // 96 bytes are 16 whole three-channel frames, while 3 bytes fall short of one 4-byte stereo
  // frame.
  const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
      {"empty", {}},
      {"header cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 10)},
      {"not RIFF", Replaced(good, 0, {'R', 'I', 'F', 'X'})},
      {"not WAVE", Replaced(good, 8, {'A', 'V', 'I', ' '})},
      {"float samples", WaveImage({3, 1, 44100, 32}, Pattern(100))},
      {"extensible format", WaveImage({0xFFFE, 1, 44100, 16}, Pattern(100))},
      {"24-bit", WaveImage({1, 1, 44100, 24}, Pattern(99))},
      {"no channels", WaveImage({1, 0, 44100, 16}, Pattern(100))},
      {"three channels", WaveImage({1, 3, 44100, 16}, Pattern(96))},
      {"no rate", WaveImage({1, 1, 0, 16}, Pattern(100))},
      {"less than one frame", WaveImage({1, 2, 44100, 16}, Pattern(3))},
      {"data before format", RiffWave(dataFirst)},
      {"no data chunk", RiffWave(formatOnly)},
      {"format chunk too short", RiffWave(shortFormat)},
  };
  for (const auto& [name, image] : cases) {
    EXPECT_FALSE(ParseWaveImage(image.data(), image.size())) << name;
  }
  // Unlike the empty image, this one has a size but no bytes to read.
  EXPECT_FALSE(ParseWaveImage(nullptr, 100));
}

}  // namespace
