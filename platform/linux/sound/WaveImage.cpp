/*
 * Walks the chunks of a WAV image until it reaches the samples. The format chunk must be accepted
 * first, because its fields give the frame size by which the data is cut; the first data chunk
 * then ends the walk. Other chunks are skipped by their length, which is first limited to the
 * bytes left in the image.
 */
#include "platform/linux/sound/WaveImage.h"

#include <algorithm>
#include <cstring>

namespace zarn {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr unsigned kLowestRate = 1000;
constexpr unsigned kHighestRate = 384000;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t Le32(const std::uint8_t* p) {
  // Each byte is made unsigned before the shift, since a top byte of 0x80 or more shifted by 24
  // does not fit an int.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Fills the format fields from a "fmt " chunk's body; false when it is not one we play.
bool ReadFormat(const std::uint8_t* body, std::size_t size, PcmSound& sound) {
  // The last field read ends at byte 16, hence the smallest size.
  if (size < 16 || Le16(body) != kFormatPcm) return false;
  sound.channels = Le16(body + 2);
  sound.sampleRate = Le32(body + 4);
  sound.bitsPerSample = Le16(body + 14);
  return (sound.channels == 1 || sound.channels == 2) &&
         (sound.bitsPerSample == 8 || sound.bitsPerSample == 16) &&
         sound.sampleRate >= kLowestRate && sound.sampleRate <= kHighestRate;
}

}  // namespace

std::optional<PcmSound> ParseWaveImage(const std::uint8_t* image, std::size_t size) {
  if (!image || size < 12 || !IsId(image, "RIFF") || !IsId(image + 8, "WAVE")) return std::nullopt;
  PcmSound sound;
  bool haveFormat = false;
  std::size_t at = 12;
  // Chunks are word-aligned; the format must come before the data.
  while (size - at >= kChunkHeader) {
    const std::uint8_t* chunk = image + at;
    const std::size_t available = size - at - kChunkHeader;
    const std::size_t length = std::min<std::size_t>(Le32(chunk + 4), available);
    if (IsId(chunk, "fmt ")) {
      if (!ReadFormat(chunk + kChunkHeader, length, sound)) return std::nullopt;
      haveFormat = true;
    } else if (IsId(chunk, "data")) {
      if (!haveFormat) return std::nullopt;
      // An accepted format makes the frame size at least 1. With 4-byte frames, 10 bytes are cut
      // to 8.
      const std::size_t whole = length - length % sound.FrameBytes();
      if (whole == 0) return std::nullopt;
      sound.data.assign(chunk + kChunkHeader, chunk + kChunkHeader + whole);
      return sound;
    }
    // An odd chunk is followed by a pad byte: length 5 moves on by 8 + 5 + 1 = 14.
    at += kChunkHeader + length + (length & 1);
    // The pad byte may be absent at the image's end, leaving at one past size; size - at would
    // then wrap to a huge number and the loop would read outside the image.
    if (at > size) break;
  }
  return std::nullopt;
}

}  // namespace zarn
