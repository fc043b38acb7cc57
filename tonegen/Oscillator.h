// One oscillator pass: adds a waveform of a given amplitude and frequency into PCM data.
#pragma once

#include <cstdint>

#include "tonegen/ToneTypes.h"
#include "tonegen/WaveFormat.h"

namespace zarn {

struct TOscillator {
  int amplitude = 0;  // percent of full scale
  int frequency = 0;  // Hz
  TTGWave wave = TTGWave::tgSine;
};

// Adds the oscillator to every frame whose first byte lies before format.dataSize.
// A frame straddling the end runs into the tail, so data must hold dataSize + WaveTailSize bytes.
// Silent (adds nothing): amplitude or frequency not above 0, an unknown waveform, or a
// periodic waveform whose half period comes out as 0 frames (a period under 1.5 frames).
// Noise draws from the process's shared generator.
void AddOscillator(std::uint8_t* data, const TWaveFormat& format, const TOscillator& osc);

}  // namespace zarn
