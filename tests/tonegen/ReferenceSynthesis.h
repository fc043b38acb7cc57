// The image a tone generator should build, computed the plain way: frame by frame, with the
// sine and the levels worked out anew for every frame. The production code replaces this with
// per-period tables; both must give the same bits.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tonegen/ToneGen.h"

namespace zarn {

namespace reference {

inline std::int64_t Trunc(double x) { return static_cast<std::int64_t>(x); }

// Sample layout and value range. s10 is the number of frames in 10 ms, n the data size in bytes,
// c() the size of one frame. z is the stored value of silence, low the lowest signed sample, pp
// the distance from there to the highest.
struct Format {
  int s10, bytes, channels, z, pp, low;
  std::int64_t n;
  int c() const { return bytes * channels; }
};

inline Format FormatOf(const TToneGen& t) {
  Format f;
  f.s10 = t.Quality() == TTGQuality::tgHiQ ? 960 : 441;
  f.bytes = t.Resolution() == TTGResolution::tg16Bit ? 2 : 1;
  f.channels = t.Stereo() ? 2 : 1;
  f.z = f.bytes == 2 ? 0 : 128;
  f.pp = f.bytes == 2 ? 65534 : 254;
  f.low = f.bytes == 2 ? -32767 : -127;
  // The division comes before the doubling for stereo and cuts off a fraction. For 15 ms at 441 in
  // 8 bits, 6615 / 10 gives 661 and stereo 1322, while dividing last would give 1323.
  f.n = std::int64_t{f.bytes} * t.Duration() * f.s10 / 10 * (t.Stereo() ? 2 : 1);
  return f;
}

inline std::int64_t Get(const std::uint8_t* d, const Format& f) {
  return f.bytes == 2 ? static_cast<std::int16_t>(d[0] | (d[1] << 8)) : d[0] - 128;
}

// Only the low bits are stored, so a sum outside the sample range wraps round instead of being
// limited.
inline void Put(std::uint8_t* d, const Format& f, std::int64_t x) {
  d[0] = static_cast<std::uint8_t>(f.bytes == 2 ? x : x + 128);
  if (f.bytes == 2) d[1] = static_cast<std::uint8_t>(x >> 8);
}

// Adds one waveform, at a percent of full scale, to what the data already holds. The seed is
// shared between passes, so a second noise pass continues the sequence and the order of passes
// affects the result.
inline void Pass(std::uint8_t* data, const Format& f, int a, int freq, TTGWave w, std::uint32_t& seed) {
  if (a <= 0 || freq <= 0) return;
  double P = static_cast<double>(std::int64_t{a} * f.pp) / 100;
  const double V = static_cast<double>(std::int64_t{a} * f.low) / 100;
  const double p = static_cast<double>(f.s10 * 100) / freq;
  std::int64_t L = Trunc(p);
  // At 96000 frames a second and 440 Hz, p is 218.18, so L is 218 and H is 109.
  const std::int64_t H = Trunc(p + 0.5) / 2;
  if (w != TTGWave::tgNoise && H == 0) return;  // the chosen result for a zero half period
  const double step = 2 * std::numbers::pi / static_cast<double>(L);
  double level = V, slope = 0;
  if (w == TTGWave::tgSquare) P = P / 2;
  if (w == TTGWave::tgTriangle) slope = P / static_cast<double>(H);
  if (w == TTGWave::tgSawtooth) slope = P / static_cast<double>(L);
  std::int64_t j = 0, k = 1;
  for (std::int64_t frame = 0; frame * f.c() < f.n; ++frame) {
    double v = 0;
    switch (w) {
      case TTGWave::tgSine: v = static_cast<double>(Trunc(std::sin(static_cast<double>(j) * step) / 2 * P)); break;
      case TTGWave::tgSquare: v = j < H ? V : P; break;
      case TTGWave::tgTriangle:
        v = static_cast<double>(Trunc(level));
        if (j < H) {
          level = level + slope;
        } else {
          level = level - slope;
          // When a period falls for more frames than it rises, the level is held at its lowest
          // value until the period ends.
          if (level < V) level = V;
        }
        break;
      case TTGWave::tgSawtooth: v = static_cast<double>(Trunc(level)); level = level + slope; break;
      case TTGWave::tgNoise: {
        seed = seed * 134775813u + 1u;
        const auto bound = static_cast<std::uint32_t>(Trunc(P + 1));
        v = static_cast<double>((static_cast<std::uint64_t>(seed) * bound) >> 32) + V;
        break;
      }
    }
    v = v + f.z;
    std::uint8_t* s = data + frame * f.c();
    // 16 bits: sample + Trunc(v); 8 bits: byte - 128 + Trunc(v), with Get giving byte - 128.
    const std::int64_t y = Get(s, f) + Trunc(v) - (f.bytes == 2 ? 0 : 128);
    Put(s, f, y);
    if (f.channels == 2) Put(s + f.bytes, f, y);
    if (++j == L) {
      j = 0;
      level = V;
      ++k;
      // Each length is the difference of two truncated multiples of p, so the error does not add
      // up. With p = 218.18 the first five periods have 218 frames and the sixth 1309 - 1090 =
      // 219.
      L = Trunc(static_cast<double>(k) * p - static_cast<double>(Trunc(static_cast<double>(k - 1) * p)));
    }
  }
}

inline void Envelope(std::uint8_t* data, const Format& f, const TToneGen& t) {
  int a = t.Attack(), h = t.Hold(), d = t.Decay(), r = t.Release();
  const int s = t.Sustain();
  const int total = a + h + d + r;
  if (total > 100) {
    a = a * 100 / total;
    h = h * 100 / total;
    d = d * 100 / total;
    // Release takes what rounding leaves, so the sum is 100 again. 33, 33, 34 and 1 add up to 101
    // and become 32, 32, 33 and 3.
    r = 100 - a - h - d;
  }
  const int u = 100 - a - h - d - r;
  const std::int64_t c = f.c(), F = f.n / c;
  std::int64_t Q = 0;
  auto run = [&](std::int64_t n, auto shape) {
    // The loop includes n, so a phase covers n + 1 frames. The last phase can therefore run past
    // the data, into the 32 extra bytes that Image allocates.
    for (std::int64_t k = 0; k <= n; ++k) {
      for (int ch = 0; ch < f.channels; ++ch) {
        std::uint8_t* at = data + (Q + k) * c + ch * f.bytes;
        Put(at, f, shape(Get(at, f), k));
      }
    }
    Q += n + 1;
  };
  if (a > 0 && a * f.n / (c * 100) > 0) {
    const std::int64_t n = a * f.n / (c * 100);
    const double fa = 1.0 / static_cast<double>(n);
    run(n, [&](std::int64_t x, std::int64_t k) { return Trunc(static_cast<double>(x * k) * fa); });
  }
  if (h > 0 && h * f.n / (c * 100) > 0) run(h * f.n / (c * 100), [](std::int64_t x, std::int64_t) { return x; });
  if (d > 0 && d * f.n / (c * 100) > 0) {
    const std::int64_t n = d * f.n / (c * 100);
    const double fd = (static_cast<double>(100 - s) / static_cast<double>(n)) / 100;
    run(n, [&](std::int64_t x, std::int64_t k) { return x - Trunc(static_cast<double>(x * k) * fd); });
  }
  if (u > 0) {
    const std::int64_t n = r > 0 ? u * f.n / (c * 100) : std::max<std::int64_t>(0, F - Q);
    const double fs = static_cast<double>(s) / 100;
    run(n, [&](std::int64_t x, std::int64_t) { return Trunc(static_cast<double>(x) * fs); });
  }
  if (r > 0 && F - Q > 0) {
    const std::int64_t n = F - Q;
    const double fr = (static_cast<double>(s) / 100) / static_cast<double>(n);
    run(n, [&](std::int64_t x, std::int64_t k) { return Trunc(static_cast<double>(x * (n - k)) * fr); });
  }
}

// The data and tail (everything after the 44-byte header).
inline std::vector<std::uint8_t> Image(const TToneGen& t, bool withEnvelope) {
  const Format f = FormatOf(t);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(f.n + 32), static_cast<std::uint8_t>(f.z));
  std::uint32_t seed = 1;
  const TAMSlots& slots = t.AMSlots();
  int sum = 0;
  // The chosen result for a negative slot amplitude: it counts as 0.
  for (auto a : slots.amplitudes) sum += std::max<int>(a, 0);
  Pass(data.data(), f, 100 - sum, t.Frequency(), t.Waveform(), seed);
  for (int i = 0; i < 8; ++i) {
    int a = std::max<int>(slots.amplitudes[i], 0);
    // Amplitudes of 90, 70 and 45 add up to 205 and become 43, 34 and 21. The main tone, given 100
    // - 205, has already been skipped by Pass.
    if (sum > 100) a = a * 100 / sum;
    std::int64_t freq = t.AMUseMultiplier()
                            ? std::clamp<std::int64_t>(Trunc(t.Frequency() * static_cast<double>(slots.frequencies[i])), 20, 20000)
                            : static_cast<std::int16_t>(Trunc(slots.frequencies[i]));
    Pass(data.data(), f, a, static_cast<int>(freq), slots.waveforms[i], seed);
  }
  if (withEnvelope) Envelope(data.data(), f, t);
  return data;
}

}  // namespace reference

}  // namespace zarn
