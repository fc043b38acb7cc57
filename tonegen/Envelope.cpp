/*
 * Shapes PCM samples in place with a volume envelope. EnvelopeSchedule turns the shares into
 * consecutive runs of frames, and ApplyEnvelope hands each run to EnvelopeWalk, which scales every
 * channel's sample through Shape. The sustain level plays no part in the schedule; it enters only
 * through Factor. Since the samples are overwritten, applying the envelope twice shapes them
 * twice.
 */
#include "tonegen/Envelope.h"

#include <algorithm>

namespace zarn {

namespace {

// The cast drops the fraction toward zero, so positive and negative samples shrink alike.
std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

// Frames Q to Q + n of one phase, with k counting from 0.
struct PhaseRun {
  TEnvelopePhase phase;
  std::int64_t length;  // n
  double factor;
};

// With length 4 and x = 1000, an attack gives 0, 250, 500, 750, 1000 for k = 0 to 4. A decay to 50
// percent has the factor 0.125 and falls from 1000 to 500; a release from there ends at 0.
std::int64_t Shape(const PhaseRun& run, std::int64_t x, std::int64_t k) {
  switch (run.phase) {
    case TEnvelopePhase::Attack:
      return Trunc(static_cast<double>(x * k) * run.factor);
    case TEnvelopePhase::Hold:
      return x;
    case TEnvelopePhase::Decay:
      return x - Trunc(static_cast<double>(x * k) * run.factor);
    case TEnvelopePhase::Sustain:
      return Trunc(static_cast<double>(x) * run.factor);
    case TEnvelopePhase::Release:
      return Trunc(static_cast<double>(x * (run.length - k)) * run.factor);
  }
  return x;
}

// Attack, decay and release divide by n, so they need a length above 0, which the schedule
// ensures. Sustain may have length 0, as it does not use n.
double Factor(TEnvelopePhase phase, std::int64_t n, int s) {
  switch (phase) {
    case TEnvelopePhase::Attack:
      return 1.0 / static_cast<double>(n);
    case TEnvelopePhase::Decay:
      return (static_cast<double>(100 - s) / static_cast<double>(n)) / 100;
    case TEnvelopePhase::Sustain:
      return static_cast<double>(s) / 100;
    case TEnvelopePhase::Release:
      return (static_cast<double>(s) / 100) / static_cast<double>(n);
    case TEnvelopePhase::Hold:
      break;
  }
  return 1.0;
}

class EnvelopeWalk {
 public:
  EnvelopeWalk(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& f)
      : data_(data), capacity_(capacity), f_(f), sixteen_(f.bytesPerSample == 2) {}

  void Run(const TEnvelopeStep& step, int s) {
    const std::int64_t n = step.length;
    const PhaseRun run{step.phase, n, Factor(step.phase, n, s)};
    const int c = f_.FrameSize();
    for (std::int64_t k = 0; k <= n; ++k) {
      const std::int64_t frame = step.first + k;
      // Stops at the first frame that would not fit whole; later ones lie further on still.
      if ((frame + 1) * c > capacity_) break;
      for (int ch = 0; ch < f_.channels; ++ch) ShapeSample(data_ + frame * c + ch * f_.bytesPerSample, run, k);
    }
  }

 private:
  void ShapeSample(std::uint8_t* at, const PhaseRun& run, std::int64_t k) const {
    if (sixteen_) {
      const auto x = static_cast<std::int16_t>(at[0] | (at[1] << 8));
      const auto y = static_cast<std::uint16_t>(Shape(run, x, k));
      at[0] = static_cast<std::uint8_t>(y);
      at[1] = static_cast<std::uint8_t>(y >> 8);
    } else {
      // Silence is 128 in 8-bit data, so scaling works on the distance from it: 28 is -100, halved
      // to -50, stored as 78.
      at[0] = static_cast<std::uint8_t>(Shape(run, at[0] - 128, k) + 128);
    }
  }

  std::uint8_t* data_;
  std::int64_t capacity_;
  // Held by reference, so the format must outlive the walk.
  const TWaveFormat& f_;
  bool sixteen_;
};

// Shares adding up to more than 100 are scaled down; the release takes what is left.
TEnvelopeShares Scaled(TEnvelopeShares e) {
  const int total = e.attack + e.hold + e.decay + e.release;
  if (total > 100) {
    e.attack = e.attack * 100 / total;
    e.hold = e.hold * 100 / total;
    e.decay = e.decay * 100 / total;
    // Taking the rest makes the sum exactly 100 despite rounding: 70, 70, 0 and 70 become 33, 33,
    // 0 and 34.
    e.release = 100 - e.attack - e.hold - e.decay;
  }
  return e;
}

}  // namespace

std::vector<TEnvelopeStep> EnvelopeSchedule(const TWaveFormat& f, const TEnvelopeShares& shares) {
  const TEnvelopeShares e = Scaled(shares);
  const int sustainShare = 100 - e.attack - e.hold - e.decay - e.release;
  const std::int64_t n = f.dataSize;
  const std::int64_t perShare = std::int64_t{f.FrameSize()} * 100;
  const std::int64_t frames = f.WholeFrames();
  std::vector<TEnvelopeStep> steps;
  std::int64_t next = 0;  // Q
  const auto run = [&](TEnvelopePhase phase, std::int64_t length) {
    steps.push_back({phase, next, length});
    // The extra 1 steps past the run's included last frame, so no frame is shaped by two phases.
    next += length + 1;
  };
  const auto timed = [&](TEnvelopePhase phase, int share) {
    // Turns a share of the bytes into frames: 10 percent of 88200 bytes with 2-byte frames is
    // 882000 / 200 = 4410.
    const std::int64_t length = share * n / perShare;
    if (share > 0 && length > 0) run(phase, length);
  };
  timed(TEnvelopePhase::Attack, e.attack);
  timed(TEnvelopePhase::Hold, e.hold);
  timed(TEnvelopePhase::Decay, e.decay);
  if (sustainShare > 0) {
    run(TEnvelopePhase::Sustain,
        e.release > 0 ? sustainShare * n / perShare : std::max<std::int64_t>(0, frames - next));
  }
  // The release takes all remaining frames rather than its computed share, so rounding in earlier
  // phases leaves no unshaped gap at the end.
  if (e.release > 0 && frames - next > 0) run(TEnvelopePhase::Release, frames - next);
  return steps;
}

void ApplyEnvelope(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& f,
                   const TEnvelopeShares& shares) {
  EnvelopeWalk walk(data, capacity, f);
  for (const TEnvelopeStep& step : EnvelopeSchedule(f, shares)) walk.Run(step, shares.sustain);
}

}  // namespace zarn
