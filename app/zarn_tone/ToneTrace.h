// What a picture of a built tone shows: its samples over time and its envelope's phases.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tonegen/Envelope.h"
#include "tonegen/ToneTypes.h"

namespace zarn {
class TToneGen;
}

struct ToneTrace {
  struct Span {
    zarn::TEnvelopePhase phase;
    std::int64_t first;  // frames first to first + count - 1, within the sound
    std::int64_t count;
  };

  int sampleRate = 0;
  int bits = 0;
  bool stereo = false;
  int frequency = 0;
  zarn::TTGWave wave = zarn::TTGWave::tgSine;
  // The first channel's samples of the whole frames, from -1 (lowest) to 1 (highest).
  std::vector<float> samples;
  // Empty when the image carries no envelope.
  std::vector<Span> phases;

  double MsOf(double frame) const { return frame * 1000.0 / sampleRate; }
};

// The trace of the tone's image; the tone must have been built.
ToneTrace TraceOf(const zarn::TToneGen& tone);
