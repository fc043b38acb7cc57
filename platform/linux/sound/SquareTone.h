// A square-wave tone as a WAV image (44100 Hz, 16-bit, mono), for sounding a beep through
// the sound output when there is no PC speaker to drive.
#pragma once

#include <cstdint>
#include <vector>

namespace zarn {

inline constexpr unsigned kSquareToneRate = 44100;
inline constexpr std::int16_t kSquareToneAmplitude = 8192;

// Frequency in Hz (20..20000), length in milliseconds (1..60000); an empty image otherwise.
std::vector<std::uint8_t> SquareToneImage(int frequency, int milliseconds);

}  // namespace zarn
