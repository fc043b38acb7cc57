// Where a picture of a tone puts things: one panel with the whole tone, and for a tone of
// many periods a second one with its first periods drawn large.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/zarn_tone/ToneTrace.h"

struct TonePlotPanel {
  // The plot area in pixels; the curve stays inside it.
  int left = 0, top = 0, width = 0, height = 0;
  // The frames shown across it.
  std::int64_t first = 0, count = 0;
  bool zoom = false;

  // More frames than pixel columns: each column shows the lowest to the highest of its frames.
  bool Dense() const { return count >= width; }
  // The frames column c (0 = left edge) covers when dense: [first, end).
  std::pair<std::int64_t, std::int64_t> ColumnFrames(int c) const;
  // The pixel column of a frame when not dense.
  int ColumnOf(std::int64_t frame) const;
  // The pixel row of a sample value from -1 to 1.
  int RowOf(double value) const;
};

struct TonePlotLayout {
  int width = 0, height = 0;
  std::vector<TonePlotPanel> panels;
};

// A tone of more than this many periods gets the second panel, with this many periods.
inline constexpr int kZoomAfterPeriods = 10;
inline constexpr int kZoomPeriods = 4;

TonePlotLayout LayOutTonePlot(const ToneTrace& trace);

// The time axis's tick step: 1, 2 or 5 times a power of ten that cuts span into about eight
// parts; decimals is how many the step's labels need.
double TickStep(double span, int& decimals);

// The ticks of a panel's time axis: where each stands (x in pixels) and the milliseconds it
// shows, with the decimals its labels need.
struct TimeTicks {
  struct Tick {
    int x;
    double ms;
  };
  std::vector<Tick> ticks;
  int decimals = 0;
};
TimeTicks TimeAxisTicks(const ToneTrace& trace, const TonePlotPanel& panel);

// The curve's colour (0xRRGGBB): nothing else drawn in a plot area has it.
inline constexpr std::uint32_t kTonePlotCurveRgb = 0x1A56C8;

// The names a picture shows: an envelope's phase, and the waveform as the command line names it.
const char* PhaseName(zarn::TEnvelopePhase phase);
const char* PlainWaveName(zarn::TTGWave wave);
