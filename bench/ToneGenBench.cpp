// Frames per second of building tone images.
#include <benchmark/benchmark.h>

#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

struct Tone {
  std::int16_t hz;
  std::int16_t ms;
  TTGWave wave;
  TTGQuality quality;
};

// Counts the frames of one image, 96000 for a second at high quality and 441 for 10 ms at low. The
// invariant-rate flag multiplies that by the iterations and divides by the time, so the figure
// must be for a single iteration.
void Report(benchmark::State& state, const TToneGen& t) {
  const int rate = t.Quality() == TTGQuality::tgHiQ ? 96000 : 44100;
  const double frames = static_cast<double>(t.Duration()) * rate / 1000;
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate);
}

// The generator is set up before the timed loop, so just the building of the image is measured.
// DoNotOptimize keeps the compiler from dropping a result that nothing reads.
void BuildTone(benchmark::State& state, Tone tone) {
  TToneGen t(nullptr);
  t.SetFrequency(tone.hz);
  t.SetDuration(tone.ms);
  t.SetWaveform(tone.wave);
  t.SetQuality(tone.quality);
  for (auto _ : state) benchmark::DoNotOptimize(t.BuildWaveImage(false));
  Report(state, t);
}

// The launcher's click tones: square, low quality, 16-bit mono.
BENCHMARK_CAPTURE(BuildTone, effect_500Hz_10ms, Tone{500, 10, TTGWave::tgSquare, TTGQuality::tgLoQ});
BENCHMARK_CAPTURE(BuildTone, effect_200Hz_400ms, Tone{200, 400, TTGWave::tgSquare, TTGQuality::tgLoQ});
// One second at each waveform, high quality.
BENCHMARK_CAPTURE(BuildTone, sine_1s, Tone{440, 1000, TTGWave::tgSine, TTGQuality::tgHiQ});
BENCHMARK_CAPTURE(BuildTone, square_1s, Tone{440, 1000, TTGWave::tgSquare, TTGQuality::tgHiQ});
BENCHMARK_CAPTURE(BuildTone, triangle_1s, Tone{440, 1000, TTGWave::tgTriangle, TTGQuality::tgHiQ});
BENCHMARK_CAPTURE(BuildTone, sawtooth_1s, Tone{440, 1000, TTGWave::tgSawtooth, TTGQuality::tgHiQ});
BENCHMARK_CAPTURE(BuildTone, noise_1s, Tone{440, 1000, TTGWave::tgNoise, TTGQuality::tgHiQ});

// The longest, finest tone: stereo, the main tone and eight sounding slots, with envelope.
void WorstCase(benchmark::State& state) {
  TToneGen t(nullptr);
  // At 96000 samples per second this length makes 3145632 frames per image.
  t.SetDuration(32767);
  t.SetStereo(true);
  t.SetWaveform(TTGWave::tgTriangle);
  const TTGWave waves[] = {TTGWave::tgSine, TTGWave::tgSquare, TTGWave::tgTriangle, TTGWave::tgSawtooth,
                           TTGWave::tgNoise, TTGWave::tgSine, TTGWave::tgSquare, TTGWave::tgSawtooth};
  for (int i = 0; i < AMSlotCount; ++i) {
    // The partials get an amplitude of 10 each, 80 together, at 0.5 to 4 times the main frequency,
    // so that none of the eight slots is left silent.
    t.SetAMParameter(static_cast<TTGAMLevel>(i), 10, 0.5f * static_cast<float>(i + 1), waves[i]);
  }
  for (auto _ : state) benchmark::DoNotOptimize(t.BuildWaveImage(true));
  Report(state, t);
}
BENCHMARK(WorstCase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
