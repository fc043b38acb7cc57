#include "tonegen/RtlRandom.h"

std::uint32_t& RandSeed() {
  static std::uint32_t state = 0;
  return state;
}
