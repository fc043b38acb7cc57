// The attack, hold, decay, sustain and release envelope, applied to PCM data in place.
#pragma once

#include <cstdint>

#include "tonegen/WaveFormat.h"

// Each in percent: attack, hold, decay and release of the duration, sustain of full level.
struct TEnvelopeShares {
  int attack = 0;
  int hold = 0;
  int decay = 0;
  int sustain = 0;
  int release = 0;
};

// Shapes the frames of data (format.dataSize bytes). Each phase takes one frame more than its
// length, so the last frames can land in the tail; nothing at or past capacity is touched.
void ApplyEnvelope(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& format,
                   const TEnvelopeShares& shares);
