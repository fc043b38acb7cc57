/*
 * Checks the volume arithmetic on bare sample buffers, with no device involved. Scaled() turns a
 * byte count into frames, runs ApplyVolume() into a separate buffer and returns it for comparison
 * with values worked out by hand.
 */
#include "platform/linux/sound/ChannelVolume.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/sound/WaveBuilder.h"

using namespace zarn;

namespace {

std::vector<std::uint8_t> Scaled(const std::vector<std::uint8_t>& in, int channels, int bits,
                                 std::uint32_t volume) {
  std::vector<std::uint8_t> out(in.size());
  // The length is passed in frames: 64 bytes of 16-bit stereo are 64 / 4 = 16.
  ApplyVolume(in.data(), out.data(), in.size() / (channels * bits / 8), channels, bits, volume);
  return out;
}

TEST(ChannelVolume, FullVolumeLeavesSamplesAlone) {
  const auto in = Pattern(64);
  EXPECT_EQ(Scaled(in, 2, 16, 0xFFFFFFFF), in);
  EXPECT_EQ(Scaled(in, 1, 8, 0xFFFFFFFF), in);
}

TEST(ChannelVolume, ScalesEachChannelByItsOwnGain) {
  // Left at 0x8000 (just over half), right at 0x4000 (a quarter).
  const std::uint32_t volume = 0x40008000;
  EXPECT_EQ(Scaled(Samples16({1000, 1000, -32768, -32768, 32767, 32767}), 2, 16, volume),
            Samples16({500, 250, -16384, -8192, 16383, 8191}));
  EXPECT_EQ(Scaled({228, 228, 0, 0, 255, 255, 128, 128}, 2, 8, volume),
            (std::vector<std::uint8_t>{178, 153, 64, 96, 191, 159, 128, 128}));
}

// The high half stays at 0xFFFF in the 16-bit cases to show that mono ignores it. Silence is 0 for
// 16-bit samples but 128 for unsigned 8-bit ones.
TEST(ChannelVolume, MonoTakesTheLeftGainAndZeroIsSilence) {
  EXPECT_EQ(Scaled(Samples16({1000, -1000}), 1, 16, 0xFFFF8000), Samples16({500, -500}));
  EXPECT_EQ(Scaled(Samples16({1000, -1000}), 1, 16, 0xFFFF0000), Samples16({0, 0}));
  EXPECT_EQ(Scaled({0, 255, 100}, 1, 8, 0), (std::vector<std::uint8_t>{128, 128, 128}));
}

}  // namespace
