/*
 * Reads a built tone's image back into the numbers a picture needs. TraceOf copies the format and
 * settings, turns the first channel into floats, then cuts the envelope's phases to the sound's
 * length.
 */
#include "app/zarn_tone/ToneTrace.h"

#include <algorithm>

#include "tonegen/ToneGen.h"
#include "tonegen/WaveFormat.h"

using namespace zarn;

namespace {

// 16-bit samples are signed with the low byte first; 8-bit ones are unsigned around 128, so 255
// gives 1 and 1 gives -1.
float SampleAt(const std::uint8_t* at, int bits) {
  if (bits == 16) return static_cast<float>(static_cast<std::int16_t>(at[0] | (at[1] << 8))) / 32767.0f;
  return static_cast<float>(at[0] - 128) / 127.0f;
}

}  // namespace

ToneTrace TraceOf(const TToneGen& tone) {
  ToneTrace trace;
  const TWaveFormat format = MakeWaveFormat(tone.Quality(), tone.Resolution(), tone.Stereo(), tone.Duration());
  trace.sampleRate = format.sampleRate;
  trace.bits = format.bits;
  trace.stereo = tone.Stereo();
  trace.frequency = tone.Frequency();
  trace.wave = tone.Waveform();
  const std::uint8_t* image = tone.GetDataBuffer();
  // Without an image the trace keeps its settings but has no samples.
  if (image == nullptr) return trace;
  const std::int64_t frames = format.WholeFrames();
  trace.samples.reserve(static_cast<std::size_t>(frames));
  for (std::int64_t i = 0; i < frames; ++i)
    trace.samples.push_back(SampleAt(image + WaveHeaderSize + i * format.FrameSize(), format.bits));
  if (!tone.HasEnvelope()) return trace;
  // The last phase runs a frame or two into the silence after the sound; that is not shown.
  for (const TEnvelopeStep& step : EnvelopeSchedule(format, tone.EnvelopeShares())) {
    // With 1000 frames, a step from 900 of length 150 is cut to 100.
    const std::int64_t count = std::min(step.length + 1, frames - step.first);
    if (count > 0) trace.phases.push_back({step.phase, step.first, count});
  }
  return trace;
}
