#include "tonegen/Envelope.h"

#include <algorithm>

namespace {

std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

enum class Phase { Attack, Hold, Decay, Sustain, Release };

// Frames Q to Q + n of one phase, with k counting from 0.
struct PhaseRun {
  Phase phase;
  std::int64_t length;  // n
  double factor;
};

std::int64_t Shape(const PhaseRun& run, std::int64_t x, std::int64_t k) {
  switch (run.phase) {
    case Phase::Attack:
      return Trunc(static_cast<double>(x * k) * run.factor);
    case Phase::Hold:
      return x;
    case Phase::Decay:
      return x - Trunc(static_cast<double>(x * k) * run.factor);
    case Phase::Sustain:
      return Trunc(static_cast<double>(x) * run.factor);
    case Phase::Release:
      return Trunc(static_cast<double>(x * (run.length - k)) * run.factor);
  }
  return x;
}

double Factor(Phase phase, std::int64_t n, int s) {
  switch (phase) {
    case Phase::Attack:
      return 1.0 / static_cast<double>(n);
    case Phase::Decay:
      return (static_cast<double>(100 - s) / static_cast<double>(n)) / 100;
    case Phase::Sustain:
      return static_cast<double>(s) / 100;
    case Phase::Release:
      return (static_cast<double>(s) / 100) / static_cast<double>(n);
    case Phase::Hold:
      break;
  }
  return 1.0;
}

class EnvelopeWalk {
 public:
  EnvelopeWalk(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& f)
      : data_(data), capacity_(capacity), f_(f), sixteen_(f.bytesPerSample == 2) {}

  std::int64_t next() const { return next_; }

  void Run(Phase phase, std::int64_t n, int s) {
    const PhaseRun run{phase, n, Factor(phase, n, s)};
    const int c = f_.FrameSize();
    for (std::int64_t k = 0; k <= n; ++k) {
      const std::int64_t frame = next_ + k;
      if ((frame + 1) * c > capacity_) break;
      for (int ch = 0; ch < f_.channels; ++ch) ShapeSample(data_ + frame * c + ch * f_.bytesPerSample, run, k);
    }
    next_ += n + 1;
  }

 private:
  void ShapeSample(std::uint8_t* at, const PhaseRun& run, std::int64_t k) const {
    if (sixteen_) {
      const auto x = static_cast<std::int16_t>(at[0] | (at[1] << 8));
      const auto y = static_cast<std::uint16_t>(Shape(run, x, k));
      at[0] = static_cast<std::uint8_t>(y);
      at[1] = static_cast<std::uint8_t>(y >> 8);
    } else {
      at[0] = static_cast<std::uint8_t>(Shape(run, at[0] - 128, k) + 128);
    }
  }

  std::uint8_t* data_;
  std::int64_t capacity_;
  const TWaveFormat& f_;
  bool sixteen_;
  std::int64_t next_ = 0;  // Q
};

// Shares adding up to more than 100 are scaled down; the release takes what is left.
TEnvelopeShares Scaled(TEnvelopeShares e) {
  const int total = e.attack + e.hold + e.decay + e.release;
  if (total > 100) {
    e.attack = e.attack * 100 / total;
    e.hold = e.hold * 100 / total;
    e.decay = e.decay * 100 / total;
    e.release = 100 - e.attack - e.hold - e.decay;
  }
  return e;
}

}  // namespace

void ApplyEnvelope(std::uint8_t* data, std::int64_t capacity, const TWaveFormat& f,
                   const TEnvelopeShares& shares) {
  const TEnvelopeShares e = Scaled(shares);
  const int sustainShare = 100 - e.attack - e.hold - e.decay - e.release;
  const std::int64_t n = f.dataSize;
  const std::int64_t perShare = std::int64_t{f.FrameSize()} * 100;
  const std::int64_t frames = f.WholeFrames();
  EnvelopeWalk walk(data, capacity, f);
  const auto timed = [&](Phase phase, int share) {
    const std::int64_t length = share * n / perShare;
    if (share > 0 && length > 0) walk.Run(phase, length, e.sustain);
  };
  timed(Phase::Attack, e.attack);
  timed(Phase::Hold, e.hold);
  timed(Phase::Decay, e.decay);
  if (sustainShare > 0) {
    const std::int64_t length = e.release > 0 ? sustainShare * n / perShare
                                              : std::max<std::int64_t>(0, frames - walk.next());
    walk.Run(Phase::Sustain, length, e.sustain);
  }
  if (e.release > 0 && frames - walk.next() > 0) walk.Run(Phase::Release, frames - walk.next(), e.sustain);
}
