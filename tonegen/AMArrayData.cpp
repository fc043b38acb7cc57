/*
 * Translates between AM slot values and their stored bytes. Load32 and Store32 do the byte work
 * with shifts, so the result does not depend on the machine's byte order, and the other functions
 * build on them. No function here checks a buffer's length: the caller must provide CountSize or
 * EntrySize bytes.
 */
#include "tonegen/AMArrayData.h"

#include <bit>

namespace zarn {

namespace am_array_data {

namespace {

constexpr std::size_t FieldSize = 4;

std::uint32_t Load32(const std::uint8_t* b) {
  // The top byte is widened to unsigned first, as 128 or more shifted by 24 would not fit an int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t{b[3]} << 24);
}

void Store32(std::uint8_t* b, std::uint32_t value) {
  for (std::size_t i = 0; i < FieldSize; ++i) b[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

// Widened before the addition, so 2147483647 gives 2147483648 instead of overflowing.
std::int64_t EntryCount(std::int32_t highest) { return highest < 0 ? 0 : std::int64_t{highest} + 1; }

std::int64_t BlockSize(std::int32_t highest) {
  // A highest index of 7 gives 4 + 12 * 8 = 100 bytes, a negative one just the 4 of the count.
  return static_cast<std::int64_t>(CountSize) + static_cast<std::int64_t>(EntrySize) * EntryCount(highest);
}

std::int32_t DecodeCount(const std::uint8_t* bytes) { return static_cast<std::int32_t>(Load32(bytes)); }

Entry DecodeEntry(const std::uint8_t* bytes) {
  return {static_cast<std::int16_t>(Load32(bytes)), static_cast<TTGWave>(static_cast<std::uint8_t>(Load32(bytes + 4))),
          std::bit_cast<float>(Load32(bytes + 8))};
}

void EncodeCount(std::uint8_t* bytes, std::int32_t highest) { Store32(bytes, static_cast<std::uint32_t>(highest)); }

void EncodeEntry(std::uint8_t* bytes, const Entry& entry) {
  Store32(bytes, static_cast<std::uint32_t>(std::int32_t{entry.amplitude}));
  Store32(bytes + 4, static_cast<std::uint32_t>(entry.waveform));
  Store32(bytes + 8, std::bit_cast<std::uint32_t>(entry.frequency));
}

}  // namespace am_array_data

}  // namespace zarn
