// The process's shared pseudo-random generator: a 32-bit linear congruential one.
#pragma once

#include <cstdint>

namespace zarn {

// The generator's state, shared by everything in the process that draws from it.
std::uint32_t& RandSeed();

// Advances the state and gives a number from 0 to bound - 1 (0 when bound is 0).
inline std::uint32_t RandomDraw(std::uint32_t& state, std::uint32_t bound) {
  state = state * 134775813u + 1u;
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * bound) >> 32);
}

// Seeds the shared state from the clock.
void Randomize();

inline std::uint32_t Random(std::uint32_t bound) { return RandomDraw(RandSeed(), bound); }

// Sets the state for its lifetime and gives the previous one back afterwards.
class RandSeedScope {
 public:
  explicit RandSeedScope(std::uint32_t seed) : saved_(RandSeed()) { RandSeed() = seed; }
  ~RandSeedScope() { RandSeed() = saved_; }
  RandSeedScope(const RandSeedScope&) = delete;
  RandSeedScope& operator=(const RandSeedScope&) = delete;

 private:
  std::uint32_t saved_;
};

}  // namespace zarn
