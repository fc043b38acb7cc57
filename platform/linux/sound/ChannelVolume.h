// This program's own output volume, applied to its samples on their way to the device.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarn {

// Copies whole frames from `in` to `out`, each channel scaled by its gain: the low 16 bits of
// `volume` for the left (or only) channel, the high 16 bits for the right; 0xFFFF is unchanged.
// 16-bit samples become sample × gain / 0xFFFF; 8-bit unsigned ones are scaled around 128.
void ApplyVolume(const std::uint8_t* in, std::uint8_t* out, std::size_t frames, int channels,
                 int bitsPerSample, std::uint32_t volume);

}  // namespace zarn
