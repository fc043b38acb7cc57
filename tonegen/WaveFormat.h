// The PCM format of a tone image and its 44-byte RIFF/WAVE header.
#pragma once

#include <cstdint>

#include "tonegen/ToneTypes.h"

namespace zarn {

inline constexpr int WaveHeaderSize = 44;
// Silence after the data, outside every chunk: the envelope may run a few frames into it.
inline constexpr int WaveTailSize = 32;

struct TWaveFormat {
  int sampleRate = 0;       // R
  int samplesPer10ms = 0;
  int bytesPerSample = 0;   // B
  int bits = 0;
  int channels = 0;         // C
  int silence = 0;          // Z: the value of a silent sample
  int peakToPeakScale = 0;  // at full amplitude
  int lowestScale = 0;      // the lowest value at full amplitude
  std::int64_t dataSize = 0;  // N, in bytes; not rounded to whole frames

  int FrameSize() const { return bytesPerSample * channels; }
  std::int64_t WholeFrames() const { return dataSize / FrameSize(); }
  std::int64_t ImageSize() const { return dataSize + WaveHeaderSize + WaveTailSize; }
};

TWaveFormat MakeWaveFormat(TTGQuality quality, TTGResolution resolution, bool stereo,
                           std::int16_t durationMs);

// Fills header[0..43].
void WriteWaveHeader(std::uint8_t* header, bool stereo, bool sixteenBits, bool highQuality,
                     std::uint32_t dataSize);

}  // namespace zarn
