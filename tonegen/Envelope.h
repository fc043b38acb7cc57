// The attack, hold, decay, sustain and release envelope, applied to PCM data in place.
#pragma once

#include <cstdint>
#include <vector>

#include "tonegen/WaveFormat.h"

namespace zarn {

// Each in percent: attack, hold, decay and release of the duration, sustain of full level.
struct TEnvelopeShares {
  int attack = 0;
  int hold = 0;
  int decay = 0;
  int sustain = 0;
  int release = 0;
};

enum class TEnvelopePhase { Attack, Hold, Decay, Sustain, Release };

// One phase of the envelope: it shapes the frames first to first + length, both included.
struct TEnvelopeStep {
  TEnvelopePhase phase;
  std::int64_t first;
  std::int64_t length;
};

// The phases that run, in order; phases without a share or a length are left out.
std::vector<TEnvelopeStep> EnvelopeSchedule(const TWaveFormat& format, const TEnvelopeShares& shares);

// Shapes the frames of data (format.dataSize bytes). Each phase takes one frame more than its
// length, so the last frames can land in the tail; nothing at or past capacity is touched.
void ApplyEnvelope(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& format,
                   const TEnvelopeShares& shares);

}  // namespace zarn
