/*
 * Keeps the generator state, starting at 0 so that unseeded runs repeat; Randomize overwrites it
 * with the low 32 bits of the clock's microseconds.
 */
#include "tonegen/RtlRandom.h"

#include <chrono>

namespace zarn {

std::uint32_t& RandSeed() {
  static std::uint32_t state = 0;
  return state;
}

void Randomize() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  RandSeed() = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace zarn
