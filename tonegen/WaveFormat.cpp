/*
 * Derives the sample layout and data size of a tone from its settings, and writes the header that
 * describes such data. Both functions work out rate, channels and bits for themselves, so a change
 * to one of these must be made in both.
 */
#include "tonegen/WaveFormat.h"

#include <cstring>

namespace zarn {

namespace {

// Stores the low byte first, as RIFF requires, whatever the host's byte order; bits above the
// sixteenth are dropped.
void Put16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* at, std::uint32_t value) {
  Put16(at, value);
  Put16(at + 2, value >> 16);
}

}  // namespace

TWaveFormat MakeWaveFormat(TTGQuality quality, TTGResolution resolution, bool stereo,
                           std::int16_t durationMs) {
  const bool hiQ = quality == TTGQuality::tgHiQ;
  const bool sixteen = resolution == TTGResolution::tg16Bit;
  TWaveFormat f;
  f.sampleRate = hiQ ? 96000 : 44100;
  f.samplesPer10ms = hiQ ? 960 : 441;
  f.bytesPerSample = sixteen ? 2 : 1;
  f.bits = sixteen ? 16 : 8;
  f.channels = stereo ? 2 : 1;
  // WAV samples of 8 bits are unsigned with their middle at 128; those of 16 bits are signed
  // around 0.
  f.silence = sixteen ? 0 : 128;
  f.peakToPeakScale = sixteen ? 65534 : 254;
  f.lowestScale = sixteen ? -32767 : -127;
  // Multiplies before dividing to lose less: 15 ms of 16-bit mono at 44100 Hz is 2 * 15 * 441 / 10
  // = 1323 bytes, which ends in half a frame.
  f.dataSize = std::int64_t{f.bytesPerSample} * durationMs * f.samplesPer10ms / 10;
  if (stereo) f.dataSize *= 2;
  return f;
}

void WriteWaveHeader(std::uint8_t* header, bool stereo, bool sixteenBits, bool highQuality,
                     std::uint32_t dataSize) {
  const std::uint32_t channels = stereo ? 2 : 1;
  const std::uint32_t rate = highQuality ? 96000 : 44100;
  const std::uint32_t bits = sixteenBits ? 16 : 8;
  std::memcpy(header, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36. The silent tail is not counted.
  Put32(header + 4, dataSize + 36);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);
  Put16(header + 22, channels);
  Put32(header + 24, rate);
  Put32(header + 28, channels * rate * (bits / 8));
  Put16(header + 32, (bits / 8) * channels);
  Put16(header + 34, bits);
  std::memcpy(header + 36, "data", 4);
  Put32(header + 40, dataSize);
}

}  // namespace zarn
