/*
 * Checks the properties of a tone generator: the bounds that setters enforce, the state right
 * after construction, and which setters make the built image out of date. Tone and envelope have
 * separate stale flags, and the last test calls one setter at a time after a full build to see
 * which flag it raises. Bounds are tested through a table of member function pointers.
 */
#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

using Setter = void (TToneGen::*)(std::int16_t);
using Getter = std::int16_t (TToneGen::*)() const;

// One write through set and the value that get must return afterwards. Both are 16-bit, so 32767
// is the largest duration a caller can pass, and it is kept as is.
struct ClampCase {
  const char* name;
  Setter set;
  Getter get;
  std::int16_t written;
  std::int16_t read;
};

TEST_F(ToneGenTest, PropertiesAreClampedToTheirBounds) {
  const ClampCase cases[] = {
      {"Frequency low", &TToneGen::SetFrequency, &TToneGen::Frequency, 5, 20},
      {"Frequency high", &TToneGen::SetFrequency, &TToneGen::Frequency, 25000, 20000},
      {"Frequency inside", &TToneGen::SetFrequency, &TToneGen::Frequency, 1000, 1000},
      {"Duration low", &TToneGen::SetDuration, &TToneGen::Duration, 0, 10},
      {"Duration high", &TToneGen::SetDuration, &TToneGen::Duration, 32767, 32767},
      {"Attack", &TToneGen::SetAttack, &TToneGen::Attack, 150, 100},
      {"Hold", &TToneGen::SetHold, &TToneGen::Hold, -1, 0},
      {"Decay", &TToneGen::SetDecay, &TToneGen::Decay, 101, 100},
      {"Sustain", &TToneGen::SetSustain, &TToneGen::Sustain, -3, 0},
      {"Release", &TToneGen::SetRelease, &TToneGen::Release, 200, 100},
      {"LeftVolume", &TToneGen::SetLeftVolume, &TToneGen::LeftVolume, 101, 100},
      {"RightVolume", &TToneGen::SetRightVolume, &TToneGen::RightVolume, -5, 0},
      {"AMAmplitude", &TToneGen::SetAMAmplitude, &TToneGen::AMAmplitude, 300, 100},
  };
  for (const ClampCase& c : cases) {
    (Tone().*c.set)(c.written);
    EXPECT_EQ((Tone().*c.get)(), c.read) << c.name;
  }
}

TEST_F(ToneGenTest, CreateSetsTheDefaults) {
  TToneGen& t = Tone();
  EXPECT_EQ(t.Frequency(), 440);
  EXPECT_EQ(t.Duration(), 100);
  EXPECT_EQ(t.Waveform(), TTGWave::tgSine);
  EXPECT_EQ(t.Attack(), 10);
  EXPECT_EQ(t.Hold(), 5);
  EXPECT_EQ(t.Decay(), 20);
  EXPECT_EQ(t.Sustain(), 50);
  EXPECT_EQ(t.Release(), 30);
  EXPECT_TRUE(t.Async());
  EXPECT_FALSE(t.Loop());
  EXPECT_EQ(t.Resolution(), TTGResolution::tg16Bit);
  EXPECT_EQ(t.Quality(), TTGQuality::tgHiQ);
  EXPECT_FALSE(t.Stereo());
  EXPECT_EQ(t.AMLevel(), TTGAMLevel::tgAMLevel1);
  EXPECT_EQ(t.AMAmplitude(), 0);
  EXPECT_EQ(t.AMWaveform(), TTGWave::tgSine);
  EXPECT_EQ(t.AMFrequency(), 0.5f);
  EXPECT_TRUE(t.AMUseMultiplier());
  // Both flags start raised and there is no buffer, so the first Play has to build.
  EXPECT_TRUE(t.ToneStale());
  EXPECT_TRUE(t.EnvelopeStale());
  EXPECT_TRUE(t.HasEnvelope());
  EXPECT_TRUE(t.Idle());
  EXPECT_EQ(t.GetDataBuffer(), nullptr);
  EXPECT_EQ(t.WaveImageSize(), 0);
  EXPECT_EQ(t.Octave(), 4);
  for (int i = 0; i < AMSlotCount; ++i) {
    EXPECT_EQ(t.AMSlots().amplitudes[i], 0);
    // Frequencies run from 0.5 to 4.0. They are multipliers by default, so at 440 Hz the slots
    // stand for 220 to 1760 Hz, silent as long as their amplitudes are 0.
    EXPECT_EQ(t.AMSlots().frequencies[i], (i + 1) * 0.5f);
    EXPECT_EQ(t.AMOctave(static_cast<TTGAMLevel>(i)), 4);
  }
}

TEST_F(ToneGenTest, ToneSettersMarkTheToneStaleAndEnvelopeSettersTheEnvelope) {
  TToneGen& t = Tone();
  const std::function<void()> toneSetters[] = {
      [&] { t.SetFrequency(500); }, [&] { t.SetDuration(50); },
      [&] { t.SetWaveform(TTGWave::tgSquare); }, [&] { t.SetResolution(TTGResolution::tg8Bit); },
      [&] { t.SetQuality(TTGQuality::tgLoQ); }, [&] { t.SetStereo(true); },
      [&] { t.SetAMUseMultiplier(false); }, [&] { t.ResetAM(); },
      [&] { t.SetAMParameter(TTGAMLevel::tgAMLevel2, 10, 2, TTGWave::tgSine); },
      [&] { t.SetAMLevel(TTGAMLevel::tgAMLevel3); }};
  for (const auto& set : toneSetters) {
    // PrepareADSR lowers both flags; Prepare would leave the envelope flag raised and hide what
    // the setter did. Earlier settings stay in force, as one tone serves the whole loop.
    ASSERT_TRUE(t.PrepareADSR());
    set();
    EXPECT_TRUE(t.ToneStale());
    EXPECT_FALSE(t.EnvelopeStale());
  }
  const std::function<void()> envelopeSetters[] = {[&] { t.SetAttack(1); }, [&] { t.SetHold(1); },
                                                   [&] { t.SetDecay(1); }, [&] { t.SetSustain(1); },
                                                   [&] { t.SetRelease(1); }};
  for (const auto& set : envelopeSetters) {
    ASSERT_TRUE(t.PrepareADSR());
    set();
    EXPECT_FALSE(t.ToneStale());
    EXPECT_TRUE(t.EnvelopeStale());
    // The image in hand still carries the old envelope, so HasEnvelope stays true until a plain
    // build.
    EXPECT_TRUE(t.HasEnvelope());
  }
}

}  // namespace
