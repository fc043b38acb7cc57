#include "tonegen/Oscillator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "tonegen/RtlRandom.h"

namespace zarn {

namespace {

std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

// The shape of a pass: levels in sample units, lengths in frames.
struct PassShape {
  double peakToPeak;  // P
  double lowest;      // V
  double period;      // p, a real number of frames
  std::int64_t firstLength;  // the first period's L
  std::int64_t half;         // H
  int silence;               // Z
  bool sixteen;
};

// What a frame adds to a sample, already reduced to the sample's width: adding it with
// wrap-around gives the same bits as (sample + Trunc(v + Z)) at 16 bits and
// (byte - 128 + Trunc(v + Z)) modulo 256 at 8 bits.
std::uint16_t Delta(const PassShape& s, double valuePlusSilence) {
  const std::int64_t t = Trunc(valuePlusSilence);
  return static_cast<std::uint16_t>(s.sixteen ? t : (t - 128) & 0xFF);
}

// The frame values of one period by index j. Every period starts from the same state
// (the level is reset to V at each period's end), so a table over j replaces the per-frame
// computation bit for bit; it grows by the same steps when a period is one frame longer.
// It grows only as far as frames are asked for: a slow oscillator's period can be far longer
// than the whole image.
class PeriodTable {
 public:
  PeriodTable(const PassShape& shape, TTGWave wave) : s_(shape), wave_(wave) {
    const double twoPi = 2 * std::numbers::pi;
    step_ = twoPi / static_cast<double>(s_.firstLength);
    if (wave_ == TTGWave::tgSquare) s_.peakToPeak = s_.peakToPeak / 2;
    if (wave_ == TTGWave::tgTriangle) slope_ = s_.peakToPeak / static_cast<double>(s_.half);
    if (wave_ == TTGWave::tgSawtooth) slope_ = s_.peakToPeak / static_cast<double>(s_.firstLength);
    level_ = s_.lowest;
  }

  const std::uint16_t* Values(std::int64_t length) {
    Extend(length);
    return values_.data();
  }

 private:
  void Extend(std::int64_t length) {
    if (static_cast<std::int64_t>(values_.size()) < length) values_.reserve(static_cast<std::size_t>(length));
    while (static_cast<std::int64_t>(values_.size()) < length) {
      values_.push_back(Delta(s_, Next(static_cast<std::int64_t>(values_.size()))));
    }
  }

  // v + Z for frame j of a period; frames are asked for in order.
  double Next(std::int64_t j) {
    switch (wave_) {
      case TTGWave::tgSine:
        return static_cast<double>(
                   Trunc(std::sin(static_cast<double>(j) * step_) / 2 * s_.peakToPeak)) +
               s_.silence;
      case TTGWave::tgSquare:
        return (j < s_.half ? s_.lowest : s_.peakToPeak) + s_.silence;
      case TTGWave::tgTriangle:
        return TriangleNext(j);
      default: {
        const std::int64_t v = Trunc(level_);
        level_ = level_ + slope_;
        return static_cast<double>(v + s_.silence);
      }
    }
  }

  double TriangleNext(std::int64_t j) {
    const std::int64_t v = Trunc(level_);
    if (j < s_.half) {
      level_ = level_ + slope_;
    } else {
      level_ = level_ - slope_;
      if (level_ < s_.lowest) level_ = s_.lowest;
    }
    return static_cast<double>(v + s_.silence);
  }

  PassShape s_;
  TTGWave wave_;
  double step_ = 0;
  double slope_ = 0;
  double level_ = 0;
  std::vector<std::uint16_t> values_;
};

std::uint16_t Load(const std::uint8_t* at, bool sixteen) {
  return sixteen ? static_cast<std::uint16_t>(at[0] | (at[1] << 8)) : at[0];
}

void Store(std::uint8_t* at, std::uint16_t value, bool sixteen) {
  at[0] = static_cast<std::uint8_t>(value);
  if (sixteen) at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Adds delta to the frame's first channel; the other channel gets the same new value.
inline void AddToFrame(std::uint8_t* frame, std::uint16_t delta, const TWaveFormat& f, bool sixteen) {
  const std::uint16_t value = static_cast<std::uint16_t>(Load(frame, sixteen) + delta);
  Store(frame, value, sixteen);
  if (f.channels == 2) Store(frame + f.bytesPerSample, value, sixteen);
}

// The common case, mono 16-bit, as a tight loop over little-endian words.
void AddMono16(std::uint8_t* frames, const std::uint16_t* deltas, std::int64_t count) {
  if constexpr (std::endian::native == std::endian::little) {
    for (std::int64_t j = 0; j < count; ++j) {
      std::uint16_t sample;
      std::memcpy(&sample, frames + 2 * j, 2);
      sample = static_cast<std::uint16_t>(sample + deltas[j]);
      std::memcpy(frames + 2 * j, &sample, 2);
    }
  } else {
    for (std::int64_t j = 0; j < count; ++j) {
      Store(frames + 2 * j, static_cast<std::uint16_t>(Load(frames + 2 * j, true) + deltas[j]), true);
    }
  }
}

void AddRun(std::uint8_t* frames, const std::uint16_t* deltas, std::int64_t count,
            const TWaveFormat& f, bool sixteen) {
  if (sixteen && f.channels == 1) return AddMono16(frames, deltas, count);
  const int c = f.FrameSize();
  for (std::int64_t j = 0; j < count; ++j) AddToFrame(frames + j * c, deltas[j], f, sixteen);
}

std::int64_t FramesToWalk(const TWaveFormat& f) {
  const int c = f.FrameSize();
  return (f.dataSize + c - 1) / c;
}

void AddNoise(std::uint8_t* data, const TWaveFormat& f, const PassShape& s) {
  const auto bound = static_cast<std::uint32_t>(Trunc(s.peakToPeak + 1));
  std::uint32_t& state = RandSeed();
  const std::int64_t frames = FramesToWalk(f);
  const int c = f.FrameSize();
  for (std::int64_t i = 0; i < frames; ++i) {
    const double v = static_cast<double>(RandomDraw(state, bound)) + s.lowest;
    AddToFrame(data + i * c, Delta(s, v + s.silence), f, s.sixteen);
  }
}

void AddPeriodic(std::uint8_t* data, const TWaveFormat& f, const PassShape& s, TTGWave wave) {
  PeriodTable table(s, wave);
  const std::int64_t frames = FramesToWalk(f);
  const int c = f.FrameSize();
  std::int64_t length = s.firstLength;
  std::int64_t k = 1;
  for (std::int64_t frame = 0; frame < frames;) {
    const std::int64_t count = std::min(length, frames - frame);
    AddRun(data + frame * c, table.Values(count), count, f, s.sixteen);
    frame += count;
    ++k;
    // Period k ends at frame Trunc(k * p), so lengths vary by one to keep the average at p.
    length = Trunc(static_cast<double>(k) * s.period -
                   static_cast<double>(Trunc(static_cast<double>(k - 1) * s.period)));
    length = std::max<std::int64_t>(length, 1);  // never a period that walks no frame
  }
}

bool KnownWave(TTGWave wave) { return static_cast<int>(wave) <= static_cast<int>(TTGWave::tgNoise); }

}  // namespace

void AddOscillator(std::uint8_t* data, const TWaveFormat& f, const TOscillator& osc) {
  if (osc.amplitude <= 0 || osc.frequency <= 0 || !KnownWave(osc.wave)) return;
  PassShape s;
  s.peakToPeak = static_cast<double>(std::int64_t{osc.amplitude} * f.peakToPeakScale) / 100;
  s.lowest = static_cast<double>(std::int64_t{osc.amplitude} * f.lowestScale) / 100;
  s.period = static_cast<double>(f.samplesPer10ms * 100) / osc.frequency;
  s.firstLength = Trunc(s.period);
  s.half = Trunc(s.period + 0.5) / 2;
  s.silence = f.silence;
  s.sixteen = f.bytesPerSample == 2;
  if (osc.wave == TTGWave::tgNoise) return AddNoise(data, f, s);
  // Under one and a half frames a period cannot carry the waveform: the square would be a
  // constant level and the sawtooth a pulse train at some other pitch.
  if (s.half < 1) return;
  AddPeriodic(data, f, s, osc.wave);
}

}  // namespace zarn
