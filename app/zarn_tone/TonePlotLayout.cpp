/*
 * Computes where the parts of a tone's picture go, in pixels, without drawing anything.
 * LayOutTonePlot stacks one or two panels of equal size; a panel then maps its frames to columns
 * and its sample values to rows, and TimeAxisTicks places round millisecond values along the same
 * width.
 */
#include "app/zarn_tone/TonePlotLayout.h"

#include <algorithm>
#include <cmath>

using namespace zarn;

namespace {

constexpr int kWidth = 1000;
constexpr int kMarginLeft = 72;
constexpr int kMarginRight = 24;
constexpr int kTitleStrip = 48;  // the title, then the envelope's phase names
constexpr int kPlotHeight = 220;
constexpr int kAxisStrip = 40;   // the time axis and its labels
// 48 + 220 + 40 = 308 pixels for each panel, so the second one's plot area starts at row 308 + 48
// = 356.
constexpr int kBlock = kTitleStrip + kPlotHeight + kAxisStrip;

TonePlotPanel Panel(int block, std::int64_t first, std::int64_t count, bool zoom) {
  TonePlotPanel p;
  p.left = kMarginLeft;
  p.top = block * kBlock + kTitleStrip;
  p.width = kWidth - kMarginLeft - kMarginRight;
  p.height = kPlotHeight;
  p.first = first;
  p.count = count;
  p.zoom = zoom;
  return p;
}

}  // namespace

// Neighbouring columns share a boundary, so no frame is skipped or shown twice. With count at
// least width, each column gets one frame or more: 9040 frames over 904 columns give 10 each.
std::pair<std::int64_t, std::int64_t> TonePlotPanel::ColumnFrames(int c) const {
  return {first + c * count / width, first + (c + 1) * count / width};
}

int TonePlotPanel::ColumnOf(std::int64_t frame) const {
  // Keeps the division by count - 1 below from dividing by zero.
  if (count <= 1) return left;
  return left + static_cast<int>(std::lround(static_cast<double>(frame - first) * (width - 1) /
                                             static_cast<double>(count - 1)));
}

// 1 falls on the top row and -1 on the last, top + height - 1. Clamping keeps a sample slightly
// beyond -1 inside the plot.
int TonePlotPanel::RowOf(double value) const {
  value = std::clamp(value, -1.0, 1.0);
  return top + static_cast<int>(std::lround((1.0 - value) / 2.0 * (height - 1)));
}

TonePlotLayout LayOutTonePlot(const ToneTrace& trace) {
  TonePlotLayout layout;
  layout.width = kWidth;
  const auto frames = static_cast<std::int64_t>(trace.samples.size());
  layout.panels.push_back(Panel(0, 0, frames, false));
  // At 96000 samples per second and 440 Hz a period is about 218.2 frames, so 9600 frames exceed
  // ten periods and the second panel shows 873.
  const double period = static_cast<double>(trace.sampleRate) / std::max(trace.frequency, 1);
  if (static_cast<double>(frames) > kZoomAfterPeriods * period) {
    const auto zoomed = static_cast<std::int64_t>(std::ceil(kZoomPeriods * period));
    layout.panels.push_back(Panel(1, 0, std::min(frames, std::max<std::int64_t>(zoomed, 2)), true));
  }
  layout.height = static_cast<int>(layout.panels.size()) * kBlock;
  return layout;
}

double TickStep(double span, int& decimals) {
  const double raw = span / 8;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power * 5;
  for (double m : {1.0, 2.0, 5.0}) {
    // When raw is more than 5 times power, none fits and step stays at 5: a span of 50 gives raw
    // 6.25 and ten parts.
    if (m * power >= raw) {
      step = m * power;
      break;
    }
  }
  decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
  return step;
}

TimeTicks TimeAxisTicks(const ToneTrace& trace, const TonePlotPanel& p) {
  TimeTicks axis;
  const double startMs = trace.MsOf(static_cast<double>(p.first));
  const double spanMs = trace.MsOf(static_cast<double>(p.count));
  const double step = TickStep(spanMs, axis.decimals);
  // Starts at the first multiple of step within the panel; the extra thousandth keeps rounding in
  // the sum from losing the last tick.
  for (double ms = std::ceil(startMs / step) * step; ms <= startMs + spanMs + step / 1000; ms += step)
    axis.ticks.push_back({p.left + static_cast<int>(std::lround((ms - startMs) / spanMs * (p.width - 1))), ms});
  return axis;
}

const char* PhaseName(TEnvelopePhase phase) {
  switch (phase) {
    case TEnvelopePhase::Attack: return "attack";
    case TEnvelopePhase::Hold: return "hold";
    case TEnvelopePhase::Decay: return "decay";
    case TEnvelopePhase::Sustain: return "sustain";
    case TEnvelopePhase::Release: return "release";
  }
  return "";
}

const char* PlainWaveName(TTGWave wave) {
  switch (wave) {
    case TTGWave::tgSine: return "sine";
    case TTGWave::tgSquare: return "square";
    case TTGWave::tgTriangle: return "triangle";
    case TTGWave::tgSawtooth: return "sawtooth";
    case TTGWave::tgNoise: return "noise";
  }
  return "";
}
