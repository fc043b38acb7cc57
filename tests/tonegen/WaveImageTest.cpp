/*
 * Checks the wave images a tone builds in memory: the header, the length of the data and the
 * samples themselves. A test changes settings on the fixture's tone, calls Prepare and reads the
 * buffer, preparing again after further changes. Square waves serve in many places, because their
 * constant halves let period lengths and amplitudes be read straight from the samples. Where a
 * slot is to be heard alone, its amplitude of 100 takes the whole level away from the main tone.
 */
#include <algorithm>
#include <limits>
#include <cstring>
#include <set>

#include "tests/tonegen/ToneGenFixture.h"
#include "tonegen/RtlRandom.h"

using namespace zarn;

namespace {

// Skips the 44 header bytes. Tests fetch this pointer again after Prepare instead of relying on
// the buffer staying where it was.
const std::uint8_t* Data(const TToneGen& t) { return t.GetDataBuffer() + 44; }

struct HeaderCase {
  const char* name;
  TTGQuality quality;
  TTGResolution resolution;
  bool stereo;
  std::int16_t duration;
  // Expected values that follow from the settings: 100 ms at 96000 frames per second and 2 bytes
  // per frame give 19200 bytes. dataSize can be odd: 15 ms at 88200 bytes per second is 1323,
  // which ends in the middle of a sample.
  std::uint32_t dataSize, channels, rate, byteRate, blockAlign, bits;
};

TEST_F(ToneGenTest, ImageSizeAndHeaderFollowTheFormat) {
  const HeaderCase cases[] = {
      {"defaults", TTGQuality::tgHiQ, TTGResolution::tg16Bit, false, 100, 19200, 1, 96000, 192000, 2, 16},
      {"odd data", TTGQuality::tgLoQ, TTGResolution::tg16Bit, false, 15, 1323, 1, 44100, 88200, 2, 16},
      {"8-bit stereo", TTGQuality::tgLoQ, TTGResolution::tg8Bit, true, 100, 8820, 2, 44100, 88200, 2, 8},
      {"16-bit stereo", TTGQuality::tgHiQ, TTGResolution::tg16Bit, true, 10, 3840, 2, 96000, 384000, 4, 16},
  };
  for (const HeaderCase& c : cases) {
    TToneGen& t = Tone();
    t.SetQuality(c.quality);
    t.SetResolution(c.resolution);
    t.SetStereo(c.stereo);
    t.SetDuration(c.duration);
    ASSERT_TRUE(t.Prepare()) << c.name;
    const std::uint8_t* h = t.GetDataBuffer();
    // 76 is the 44-byte header plus a 32-byte tail behind the data. The size at offset 4 counts
    // neither the tail nor the first 8 bytes, hence 44 - 8 = 36.
    EXPECT_EQ(t.WaveImageSize(), c.dataSize + 76) << c.name;
    EXPECT_EQ(std::memcmp(h, "RIFF", 4), 0);
    EXPECT_EQ(U32(h + 4), c.dataSize + 36) << c.name;
    EXPECT_EQ(std::memcmp(h + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(h + 16), 16u);
    EXPECT_EQ(U16(h + 20), 1u);
    EXPECT_EQ(U16(h + 22), c.channels) << c.name;
    EXPECT_EQ(U32(h + 24), c.rate) << c.name;
    EXPECT_EQ(U32(h + 28), c.byteRate) << c.name;
    EXPECT_EQ(U16(h + 32), c.blockAlign) << c.name;
    EXPECT_EQ(U16(h + 34), c.bits) << c.name;
    EXPECT_EQ(std::memcmp(h + 36, "data", 4), 0);
    EXPECT_EQ(U32(h + 40), c.dataSize) << c.name;
  }
}

// 15 ms at 44100 frames per second is 661.5 frames, so the 1323 data bytes take in the low byte of
// frame 661 but not its high byte. At 440 Hz a period is 100.23 frames, which puts frame 661 about
// 6.6 periods in, past the middle of its period.
TEST_F(ToneGenTest, OddDataPutsTheLastSamplesHighByteInTheTail) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetDuration(15);
  t.SetWaveform(TTGWave::tgSquare);
  ASSERT_TRUE(t.Prepare());
  // Frame 661 lies in the high half of its period: +32767, its high byte at data offset 1323.
  EXPECT_EQ(Data(t)[1322], 0xFF);
  EXPECT_EQ(Data(t)[1323], 0x7F);
  // The rest of the tail stays silent.
  for (int i = 1324; i < 1323 + 32; ++i) EXPECT_EQ(Data(t)[i], 0) << i;
}

// Lengths of the runs of equal samples in 16-bit mono data.
std::vector<std::pair<std::int16_t, int>> Runs(const std::uint8_t* data, int frames) {
  std::vector<std::pair<std::int16_t, int>> runs;
  for (int i = 0; i < frames; ++i) {
    const std::int16_t s = S16(data + 2 * i);
    if (runs.empty() || runs.back().first != s) runs.push_back({s, 0});
    ++runs.back().second;
  }
  return runs;
}

TEST_F(ToneGenTest, SquareAt1000HzAlternatesHalvesOf22FramesWithAnOccasionalLongHigh) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetWaveform(TTGWave::tgSquare);
  t.SetFrequency(1000);
  t.SetDuration(1000);
  ASSERT_TRUE(t.Prepare());
  const auto runs = Runs(Data(t), 44100);  // exactly 1000 periods
  int longHighs = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The wave starts low, so even runs are low halves and odd runs are high halves.
    EXPECT_EQ(runs[i].first, i % 2 ? 32767 : -32767) << i;
    if (i % 2 == 0) {
      EXPECT_EQ(runs[i].second, 22) << i;
    } else {
      EXPECT_TRUE(runs[i].second == 22 || runs[i].second == 23) << i;
    }
    longHighs += runs[i].second == 23;
  }
  EXPECT_EQ(longHighs, 100);  // p = 44.1: one frame in ten periods
}

TEST_F(ToneGenTest, DefaultPeriodsAre218FramesAndEveryFifthOrSixth219) {
  TToneGen& t = Tone();
  t.SetWaveform(TTGWave::tgSquare);
  ASSERT_TRUE(t.Prepare());
  const auto runs = Runs(Data(t), 9600);
  std::vector<int> periods;
  for (std::size_t i = 0; i + 1 < runs.size(); i += 2) periods.push_back(runs[i].second + runs[i + 1].second);
  // The last pair ends where the data ends, not where a new period begins, so its length proves
  // nothing about the period.
  periods.pop_back();
  // 96000 / 440 is 218.18 frames. The fractions add up to one extra frame every 5.5 periods on
  // average, which shows as gaps of 5 and 6.
  int sinceLong = 0;
  for (std::size_t k = 0; k < periods.size(); ++k) {
    ASSERT_TRUE(periods[k] == 218 || periods[k] == 219) << k;
    ++sinceLong;
    if (periods[k] == 219) {
      EXPECT_TRUE(sinceLong == 5 || sinceLong == 6) << k;
      sinceLong = 0;
    }
  }
  EXPECT_EQ(runs[0].second, 109);
}

TEST_F(ToneGenTest, EightBitFullAmplitudeStaysWithinTheByteRange) {
  TToneGen& t = Tone();
  t.SetResolution(TTGResolution::tg8Bit);
  t.SetQuality(TTGQuality::tgLoQ);
  ASSERT_TRUE(t.Prepare());
  const std::uint8_t* d = Data(t);
  // 8-bit samples are unsigned around 128, so full amplitude runs from 128 - 127 = 1 to 128 + 127
  // = 255.
  EXPECT_EQ(*std::min_element(d, d + 4410), 1);
  EXPECT_EQ(*std::max_element(d, d + 4410), 255);
  t.SetWaveform(TTGWave::tgSquare);
  ASSERT_TRUE(t.Prepare());
  d = Data(t);
  EXPECT_EQ(std::set<std::uint8_t>(d, d + 4410), (std::set<std::uint8_t>{1, 255}));
}

TEST_F(ToneGenTest, StereoChannelsCarryTheSameSamples) {
  TToneGen& t = Tone();
  t.SetStereo(true);
  t.SetResolution(TTGResolution::tg8Bit);
  t.SetWaveform(TTGWave::tgTriangle);
  ASSERT_TRUE(t.Prepare());
  for (int i = 0; i < 9600; ++i) ASSERT_EQ(Data(t)[2 * i], Data(t)[2 * i + 1]) << i;
}

TEST_F(ToneGenTest, NoiseRepeatsAndLeavesTheCallersGeneratorAlone) {
  TToneGen& t = Tone();
  t.SetWaveform(TTGWave::tgNoise);
  RandSeed() = 12345;
  ASSERT_TRUE(t.Prepare());
  const std::vector<std::uint8_t> first(t.GetDataBuffer(), t.GetDataBuffer() + t.WaveImageSize());
  EXPECT_EQ(RandSeed(), 12345u);
  // Moves the caller's seed on between the two preparations, so equal images show that the noise
  // does not start from it.
  Random(1000);
  ASSERT_TRUE(t.Prepare());
  EXPECT_TRUE(std::equal(first.begin(), first.end(), t.GetDataBuffer()));
  // Noise changes from nearly every frame to the next.
  const auto runs = Runs(first.data() + 44, 9600);
  // More than 9500 runs in 9600 frames leaves room for at most 99 frames that happen to equal the
  // one before.
  EXPECT_GT(runs.size(), 9500u);
}

// The main tone's first sample, a square at its lowest: Trunc(a * -32767 / 100).
std::int16_t FirstSample(TToneGen& t) {
  // EXPECT_TRUE, because ASSERT_TRUE can be used only in functions returning void.
  EXPECT_TRUE(t.Prepare());
  return S16(Data(t));
}

TEST_F(ToneGenTest, SlotsShareTheLevelWithTheMainTone) {
  TToneGen& t = Tone();
  t.SetWaveform(TTGWave::tgSquare);
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetDuration(10);
  // Absolute slot frequencies of 0 keep the slots silent, leaving the main tone's share.
  t.SetAMUseMultiplier(false);
  t.SetAMParameter(TTGAMLevel::tgAMLevel1, 30, 0, TTGWave::tgSquare);
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 20, 0, TTGWave::tgSquare);
  // The slots take their 30 and 20 even while silent, so the main tone keeps 100 - 50 = 50, and
  // Trunc(50 * -32767 / 100) is -16383.
  EXPECT_EQ(FirstSample(t), -16383);  // 50
  // 100 and 50 ask for more than the full level: the main tone is silent, the slots get 66 and 33.
  t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, 1000, TTGWave::tgSquare);
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 50, 0, TTGWave::tgSquare);
  // The shares are 100 * 100 / 150 and 50 * 100 / 150, cut to the whole numbers 66 and 33; 66
  // gives Trunc(-21626.22). With one slot at 1000 Hz and the other at 0, the first sample is the
  // sounding slot's share alone.
  EXPECT_EQ(FirstSample(t), -21626);
  t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, 0, TTGWave::tgSquare);
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 50, 1000, TTGWave::tgSquare);
  EXPECT_EQ(FirstSample(t), -10813);
}

TEST_F(ToneGenTest, TooHighAbsoluteSlotFrequenciesAreSilent) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetAMUseMultiplier(false);
  const TTGWave waves[] = {TTGWave::tgSine, TTGWave::tgSquare, TTGWave::tgTriangle, TTGWave::tgSawtooth};
  const float silent[] = {0.5f, -100, 32768, 1e30f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  for (TTGWave w : waves) {
    for (float f : silent) {
      // At amplitude 100 nothing is left for the main tone, so a nonzero byte would have to come
      // from the slot.
      t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, f, w);
      ASSERT_TRUE(t.Prepare());
      EXPECT_TRUE(std::all_of(Data(t), Data(t) + 8820, [](std::uint8_t b) { return b == 0; }))
          << static_cast<int>(w) << " at " << f;
    }
  }
}

TEST_F(ToneGenTest, EveryWaveformIsSilentWhereItsHalfPeriodIsNoFrame) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetAMUseMultiplier(false);
  const TTGWave waves[] = {TTGWave::tgSine, TTGWave::tgSquare, TTGWave::tgTriangle, TTGWave::tgSawtooth};
  // At 44,100 samples per second the half period comes out as 0 frames above about 29,400 Hz.
  for (TTGWave w : waves) {
    for (float f : {29500.0f, 30000.0f, 32767.0f}) {
      t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, f, w);
      ASSERT_TRUE(t.Prepare());
      // In silence find_if returns the end of the range, so the difference equals its length;
      // otherwise it is the offset of the first nonzero byte, which the failure then prints. The
      // range takes in the tail, so nothing may spill past the data either.
      const auto loud = std::find_if(Data(t), Data(t) + 8820 + WaveTailSize, [](std::uint8_t b) { return b != 0; });
      EXPECT_EQ(loud - Data(t), 8820 + WaveTailSize) << static_cast<int>(w) << " at " << f << ": first sound at byte";
    }
  }
  // Just below, the others sound (a sine sampled at most twice a period is 0 anyway).
  for (TTGWave w : {TTGWave::tgSquare, TTGWave::tgTriangle, TTGWave::tgSawtooth}) {
    // A period is 1.52 frames at 29000 Hz and 1.49 at 29500 Hz, either side of the limit at 44100
    // / 1.5 = 29400 Hz.
    t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, 29000, w);
    ASSERT_TRUE(t.Prepare());
    EXPECT_FALSE(std::all_of(Data(t), Data(t) + 8820, [](std::uint8_t b) { return b == 0; })) << static_cast<int>(w);
  }
}

TEST_F(ToneGenTest, ANegativeSlotAmplitudeCountsAsZero) {
  TToneGen& t = Tone();
  t.SetWaveform(TTGWave::tgSquare);
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 30, 2, TTGWave::tgSine);
  ASSERT_TRUE(t.Prepare());
  const std::vector<std::uint8_t> expected(t.GetDataBuffer(), t.GetDataBuffer() + t.WaveImageSize());
  // Runs down to the lowest 16-bit value. If -1 were counted as it stands, the main tone's share
  // would be 100 - 30 + 1 = 71 instead of 70, and the image would differ.
  for (std::int16_t a : {-1, -100, INT16_MIN}) {
    t.SetAMParameter(TTGAMLevel::tgAMLevel1, a, 1, TTGWave::tgSine);
    ASSERT_TRUE(t.Prepare());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), t.GetDataBuffer())) << a;
    // The main square keeps its 70 percent, no more.
    EXPECT_EQ(S16(Data(t)), -22936) << a;
  }
}

TEST_F(ToneGenTest, MultipliedSlotFrequenciesAreHeldToTheAudibleRange) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetWaveform(TTGWave::tgSquare);
  t.SetFrequency(20000);
  const float factors[] = {1e30f, std::numeric_limits<float>::infinity()};
  for (float f : factors) {
    // Slot frequencies are factors of the main frequency here. The huge products are held to 20000
    // Hz, so the image must match the one for factor 1, whereas 1e30 as an absolute frequency is
    // silent.
    t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, f, TTGWave::tgSquare);
    ASSERT_TRUE(t.Prepare());
    const std::vector<std::uint8_t> held(t.GetDataBuffer(), t.GetDataBuffer() + t.WaveImageSize());
    t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, 1, TTGWave::tgSquare);
    ASSERT_TRUE(t.Prepare());
    EXPECT_TRUE(std::equal(held.begin(), held.end(), t.GetDataBuffer())) << f;
  }
  t.SetAMParameter(TTGAMLevel::tgAMLevel1, 100, std::numeric_limits<float>::quiet_NaN(), TTGWave::tgSquare);
  ASSERT_TRUE(t.Prepare());
  EXPECT_TRUE(std::all_of(Data(t), Data(t) + 8820, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
