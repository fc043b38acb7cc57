/*
 * Compares the production build with the reference synthesis, byte for byte, over the data and
 * tail that follow the 44-byte header. A case sets up a tone, and the shared check then builds it
 * and lets the reference compute the same image from the tone's current properties. One test uses
 * hand-picked settings, with and without an envelope; the other sweeps frequencies for the four
 * periodic waveforms.
 */
#include <algorithm>

#include "tests/tonegen/ReferenceSynthesis.h"
#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

struct SynthCase {
  const char* name;
  std::function<void(TToneGen&)> set;
};

// Reports the first differing byte. An ASSERT that fails here leaves this function only, so the
// callers go on with their next case.
void ExpectSameAsReference(TToneGen& t, bool withEnvelope, const char* name) {
  ASSERT_TRUE(withEnvelope ? t.PrepareADSR() : t.Prepare()) << name;
  const std::vector<std::uint8_t> expected = reference::Image(t, withEnvelope);
  ASSERT_EQ(static_cast<std::size_t>(t.WaveImageSize()), expected.size() + 44) << name;
  // The sizes are known to match at this point, which mismatch needs, since it is given no end for
  // the second range.
  const auto [mine, theirs] = std::mismatch(t.GetDataBuffer() + 44, t.GetDataBuffer() + t.WaveImageSize(),
                                            expected.begin());
  EXPECT_EQ(theirs, expected.end()) << name << (withEnvelope ? " with envelope" : "") << ": first difference at data byte "
                                    << (theirs - expected.begin());
}

TEST_F(ToneGenTest, BuildsTheSameBitsAsTheFrameByFrameComputation) {
  using W = TTGWave;
  const SynthCase cases[] = {
      {"defaults", [](TToneGen&) {}},
      {"square lo 8-bit", [](TToneGen& t) { t.SetWaveform(W::tgSquare); t.SetQuality(TTGQuality::tgLoQ); t.SetResolution(TTGResolution::tg8Bit); }},
      {"triangle 16-bit stereo 20 Hz", [](TToneGen& t) { t.SetWaveform(W::tgTriangle); t.SetStereo(true); t.SetFrequency(20); t.SetDuration(300); }},
      {"triangle lo 8-bit odd", [](TToneGen& t) { t.SetWaveform(W::tgTriangle); t.SetQuality(TTGQuality::tgLoQ); t.SetResolution(TTGResolution::tg8Bit); t.SetFrequency(333); }},
      {"sawtooth 19999 Hz", [](TToneGen& t) { t.SetWaveform(W::tgSawtooth); t.SetFrequency(19999); }},
      {"sawtooth lo 15 ms", [](TToneGen& t) { t.SetWaveform(W::tgSawtooth); t.SetQuality(TTGQuality::tgLoQ); t.SetDuration(15); t.SetFrequency(1234); }},
      {"noise 8-bit stereo", [](TToneGen& t) { t.SetWaveform(W::tgNoise); t.SetResolution(TTGResolution::tg8Bit); t.SetStereo(true); }},
      {"sine at 7 kHz, odd 16-bit stereo", [](TToneGen& t) { t.SetFrequency(7000); t.SetStereo(true); t.SetQuality(TTGQuality::tgLoQ); t.SetDuration(15); }},
      {"eight slots", [](TToneGen& t) {
         const W waves[] = {W::tgSine, W::tgSquare, W::tgTriangle, W::tgSawtooth, W::tgNoise, W::tgSine, W::tgTriangle, W::tgSquare};
         // Amplitudes run from 5 to 26 and add up to 124, so the main tone gets no share and the
         // slots are scaled: 5 becomes 4 and 26 becomes 20.
         for (int i = 0; i < 8; ++i) t.SetAMParameter(static_cast<TTGAMLevel>(i), static_cast<std::int16_t>(5 + 3 * i), 0.75f + 1.37f * i, waves[i]);
         t.SetWaveform(W::tgTriangle); t.SetFrequency(261); }},
      {"slots over 100 percent, absolute", [](TToneGen& t) {
         t.SetAMUseMultiplier(false);
         t.SetAMParameter(TTGAMLevel::tgAMLevel1, 90, 123.9f, W::tgSawtooth);
         t.SetAMParameter(TTGAMLevel::tgAMLevel4, 70, 4321.5f, W::tgNoise);
         t.SetAMParameter(TTGAMLevel::tgAMLevel8, 45, 29000, W::tgSquare); }},
      {"a negative slot amplitude counts as 0", [](TToneGen& t) {
         t.SetAMParameter(TTGAMLevel::tgAMLevel2, -50, 2, W::tgSine); t.SetWaveform(W::tgSquare);
         t.SetAMParameter(TTGAMLevel::tgAMLevel3, 30, 3, W::tgTriangle); }},
      {"slots whose period is far longer than the tone, absolute", [](TToneGen& t) {
         // 10 ms is 960 frames, while one period at 1 Hz takes 96000, so the tone ends early in
         // the first period.
         t.SetAMUseMultiplier(false); t.SetDuration(10);
         t.SetAMParameter(TTGAMLevel::tgAMLevel1, 40, 1, W::tgSawtooth);
         t.SetAMParameter(TTGAMLevel::tgAMLevel2, 40, 1.5f, W::tgTriangle);
         t.SetAMParameter(TTGAMLevel::tgAMLevel3, 30, 2, W::tgSine); }},
      {"zero half periods, absolute", [](TToneGen& t) {
         t.SetAMUseMultiplier(false); t.SetQuality(TTGQuality::tgLoQ);
         // 44100 / 30000 is 1.47; adding 0.5, truncating and halving gives 0, so the reference
         // skips this pass. At 25000 the quotient is 1.76, the half period is 1 and the slot does
         // contribute.
         t.SetAMParameter(TTGAMLevel::tgAMLevel1, 20, 30000, W::tgSquare);
         t.SetAMParameter(TTGAMLevel::tgAMLevel2, 20, 32767, W::tgSawtooth);
         t.SetAMParameter(TTGAMLevel::tgAMLevel3, 20, 25000, W::tgSawtooth); }},
      {"envelope scaled", [](TToneGen& t) { t.SetAttack(60); t.SetHold(60); t.SetDecay(0); t.SetRelease(0); }},
      {"envelope all release", [](TToneGen& t) { t.SetAttack(0); t.SetHold(0); t.SetDecay(0); t.SetRelease(100); t.SetSustain(100); }},
      {"envelope no release 8-bit stereo", [](TToneGen& t) { t.SetRelease(0); t.SetDecay(45); t.SetSustain(20); t.SetResolution(TTGResolution::tg8Bit); t.SetStereo(true); }},
      {"envelope odd 16-bit", [](TToneGen& t) { t.SetQuality(TTGQuality::tgLoQ); t.SetDuration(15); t.SetAttack(33); t.SetHold(33); t.SetDecay(34); t.SetRelease(1); }},
  };
  for (const SynthCase& c : cases) {
    // A new tone brings back the defaults, so no case inherits settings from the one before.
    tone.reset();
    c.set(Tone());
    ExpectSameAsReference(Tone(), false, c.name);
    ExpectSameAsReference(Tone(), true, c.name);
  }
}

TEST_F(ToneGenTest, EveryWaveformAtEveryFrequencyStepMatchesTheReference) {
  const TTGWave waves[] = {TTGWave::tgSine, TTGWave::tgSquare, TTGWave::tgTriangle, TTGWave::tgSawtooth};
  for (TTGWave w : waves) {
    // Steps grow by about half: 20, 37, 62, 100, 157 and so on. Odd values use the low quality and
    // even ones the high.
    for (int hz = 20; hz <= 20000; hz = hz * 3 / 2 + 7) {
      tone.reset();
      Tone().SetWaveform(w);
      Tone().SetFrequency(static_cast<std::int16_t>(hz));
      Tone().SetDuration(60);
      Tone().SetQuality(hz % 2 ? TTGQuality::tgLoQ : TTGQuality::tgHiQ);
      ExpectSameAsReference(Tone(), false, WaveName(w).c_str());
    }
  }
}

}  // namespace
