// Reading a RIFF/WAVE PCM image into the samples and format the device is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zarn {

struct PcmSound {
  int channels = 0;           // 1 or 2, interleaved left, right
  int bitsPerSample = 0;      // 8 (unsigned, 128 is silence) or 16 (signed, little-endian)
  unsigned sampleRate = 0;    // frames per second
  std::vector<std::uint8_t> data;  // whole frames only

  std::size_t FrameBytes() const { return static_cast<std::size_t>(channels) * (bitsPerSample / 8); }
  std::size_t Frames() const { return FrameBytes() ? data.size() / FrameBytes() : 0; }
};

// The image's format and a copy of its sample data, cut to whole frames. A data chunk that
// claims more than the image holds is cut to what is there. Nothing when the image is not
// RIFF/WAVE, not integer PCM, not 8 or 16 bits, not mono or stereo, or has no data.
std::optional<PcmSound> ParseWaveImage(const std::uint8_t* image, std::size_t size);

}  // namespace zarn
