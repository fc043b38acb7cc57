// The byte layout of the stored property "AMArrayData", little-endian throughout:
//
//   4 bytes   the highest slot index that follows, signed (the writer writes 7)
//   then for each slot from 0 to that index, 12 bytes:
//   4 bytes   amplitude, signed (the 16-bit amplitude sign-extended)
//   4 bytes   waveform, the TTGWave ordinal
//   4 bytes   frequency, IEEE 754 single precision
//
// The slot reader and the component file's checks both read it through these functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tonegen/ToneTypes.h"

namespace zarn {

namespace am_array_data {

inline constexpr std::size_t CountSize = 4;
inline constexpr std::size_t EntrySize = 12;

struct Entry {
  std::int16_t amplitude = 0;  // the low 16 bits of the stored value
  TTGWave waveform = TTGWave::tgSine;  // the low 8 bits: an ordinal with no name stays as stored
  float frequency = 0;
};

// The entries that follow a highest index: none for a negative one.
std::int64_t EntryCount(std::int32_t highest);
// The block's size for a highest index.
std::int64_t BlockSize(std::int32_t highest);

std::int32_t DecodeCount(const std::uint8_t* bytes);
Entry DecodeEntry(const std::uint8_t* bytes);
void EncodeCount(std::uint8_t* bytes, std::int32_t highest);
void EncodeEntry(std::uint8_t* bytes, const Entry& entry);

}  // namespace am_array_data

}  // namespace zarn
