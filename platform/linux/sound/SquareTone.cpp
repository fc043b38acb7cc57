/*
 * Builds a whole WAV image in memory: a 44-byte header, then samples that switch between plus and
 * minus the amplitude. Numbers are stored byte by byte, low byte first, so the host's byte order
 * does not matter.
 */
#include "platform/linux/sound/SquareTone.h"

#include <cstring>

namespace zarn {

namespace {

constexpr std::size_t kHeaderBytes = 44;

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  Put16(p, static_cast<std::uint16_t>(v));
  Put16(p + 2, static_cast<std::uint16_t>(v >> 16));
}

void WriteHeader(std::uint8_t* p, std::uint32_t dataBytes) {
  std::memcpy(p, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  Put32(p + 4, dataBytes + 36);
  std::memcpy(p + 8, "WAVEfmt ", 8);
  Put32(p + 16, 16);
  Put16(p + 20, 1);  // PCM
  Put16(p + 22, 1);  // mono
  Put32(p + 24, kSquareToneRate);
  Put32(p + 28, kSquareToneRate * 2);
  Put16(p + 32, 2);
  Put16(p + 34, 16);
  std::memcpy(p + 36, "data", 4);
  Put32(p + 40, dataBytes);
}

}  // namespace

std::vector<std::uint8_t> SquareToneImage(int frequency, int milliseconds) {
  if (frequency < 20 || frequency > 20000 || milliseconds <= 0 || milliseconds > 60000) return {};
  // A partial frame is dropped: 1 ms is 44.1 frames and gives 44.
  const auto frames = static_cast<std::uint32_t>(std::uint64_t{kSquareToneRate} * milliseconds / 1000);
  std::vector<std::uint8_t> image(kHeaderBytes + frames * 2);
  WriteHeader(image.data(), frames * 2);
  // The phase is worked out from i each time, so rounding never adds up. At 441 Hz a half period
  // is 50 frames: 0 to 49 are high, 50 to 99 low.
  for (std::uint32_t i = 0; i < frames; ++i) {
    // Which half period frame i falls in: high first, then low.
    const bool high = (std::uint64_t{i} * 2 * frequency / kSquareToneRate) % 2 == 0;
    const std::int16_t sample = high ? kSquareToneAmplitude : -kSquareToneAmplitude;
    Put16(image.data() + kHeaderBytes + i * 2, static_cast<std::uint16_t>(sample));
  }
  return image;
}

}  // namespace zarn
