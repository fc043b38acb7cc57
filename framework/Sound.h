// Tones and the numbered sound effects, routed to the tone generator or the PC speaker.
#pragma once

#include <array>
#include <cstdint>

namespace zarn {

// Indexed by effect number 0..7.
extern const std::array<std::uint16_t, 8> EffectFrequencies;
extern const std::array<std::int32_t, 8> EffectDurations;

// Plays effect 0..7 when sound is on; numbers above 7 play nothing.
void PlaySoundEffect(std::uint8_t effect);
// One tone: frequency in Hz, duration in milliseconds.
void SoundTone(int frequency, int duration);

}  // namespace zarn
