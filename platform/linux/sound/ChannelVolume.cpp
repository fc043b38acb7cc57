/*
 * Copies interleaved 8-bit or 16-bit samples from one buffer to another, multiplying each by its
 * channel's gain. Full volume on both channels takes a plain copy instead of the arithmetic.
 */
#include "platform/linux/sound/ChannelVolume.h"

#include <cstring>

namespace zarn {

namespace {

constexpr std::int64_t kFullGain = 0xFFFF;

std::int64_t GainOf(std::uint32_t volume, int channel) {
  // For 0x8000FFFF channel 0 gets 0xFFFF, unchanged, and channel 1 gets 0x8000, about half.
  return channel == 0 ? volume & 0xFFFF : volume >> 16;
}

void Scale16(const std::uint8_t* in, std::uint8_t* out, std::int64_t gain) {
  const auto sample = static_cast<std::int16_t>(in[0] | in[1] << 8);
  // The division rounds towards zero: -1000 at gain 0x8000 gives -32768000 / 65535, stored as
  // -500.
  const auto scaled = static_cast<std::uint16_t>(sample * gain / kFullGain);
  out[0] = static_cast<std::uint8_t>(scaled & 0xFF);
  out[1] = static_cast<std::uint8_t>(scaled >> 8);
}

// Silence is 128, so only the distance from it is scaled: 0 at gain 0x8000 becomes 128 - 64 = 64.
void Scale8(const std::uint8_t* in, std::uint8_t* out, std::int64_t gain) {
  *out = static_cast<std::uint8_t>(128 + (*in - 128) * gain / kFullGain);
}

}  // namespace

void ApplyVolume(const std::uint8_t* in, std::uint8_t* out, std::size_t frames, int channels,
                 int bitsPerSample, std::uint32_t volume) {
  const std::size_t sampleBytes = static_cast<std::size_t>(bitsPerSample / 8);
  if (volume == 0xFFFFFFFF) {
    std::memcpy(out, in, frames * channels * sampleBytes);
    return;
  }
  for (std::size_t frame = 0; frame < frames; ++frame) {
    for (int channel = 0; channel < channels; ++channel) {
      const std::int64_t gain = GainOf(volume, channel);
      if (bitsPerSample == 16) {
        Scale16(in, out, gain);
      } else {
        Scale8(in, out, gain);
      }
      in += sampleBytes;
      out += sampleBytes;
    }
  }
}

}  // namespace zarn
