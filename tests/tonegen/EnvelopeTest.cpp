#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tonegen/Envelope.h"

using namespace zarn;

namespace {

// 16-bit mono data of constant samples, tail included, so the value of each frame after the
// envelope shows its phase.
struct ConstantData {
  TWaveFormat format = MakeWaveFormat(TTGQuality::tgHiQ, TTGResolution::tg16Bit, false, 100);
  std::vector<std::int16_t> frames = std::vector<std::int16_t>(9600 + 16, 1000);

  void Apply(const TEnvelopeShares& shares) {
    ApplyEnvelope(reinterpret_cast<std::uint8_t*>(frames.data()), format.dataSize + WaveTailSize, format, shares);
  }
};

TEST(Envelope, DefaultPhasesCoverTheirFramesAndReachIntoTheTail) {
  ConstantData d;
  d.Apply({10, 5, 20, 50, 30});
  EXPECT_EQ(d.frames[0], 0);                      // attack 0..960 rises from 0
  EXPECT_NEAR(d.frames[480], 500, 1);
  EXPECT_NEAR(d.frames[960], 1000, 1);
  for (int i = 961; i <= 1441; ++i) ASSERT_EQ(d.frames[i], 1000) << i;  // hold
  EXPECT_EQ(d.frames[1442], 1000);                // decay 1442..3362 falls to half
  EXPECT_NEAR(d.frames[3362], 500, 1);
  for (int i = 3363; i <= 6723; ++i) ASSERT_EQ(d.frames[i], 500) << i;  // sustain at half
  EXPECT_NEAR(d.frames[6724], 500, 1);            // release 6724..9600 falls to 0
  EXPECT_EQ(d.frames[9600], 0);                   // in the tail
  EXPECT_EQ(d.frames[9601], 1000);                // beyond the schedule
}

TEST(Envelope, SharesAbove100AreScaledAndTheHoldRunsIntoTheTail) {
  ConstantData d;
  d.Apply({60, 60, 0, 50, 0});  // scaled to 50 and 50, no sustain or release
  EXPECT_EQ(d.frames[0], 0);
  EXPECT_LT(d.frames[4799], 1000);
  EXPECT_NEAR(d.frames[4800], 1000, 1);
  for (int i = 4801; i <= 9601; ++i) ASSERT_EQ(d.frames[i], 1000) << i;
}

TEST(Envelope, NoAttackStartsAtFullLevel) {
  ConstantData d;
  d.Apply({0, 5, 20, 50, 30});
  EXPECT_EQ(d.frames[0], 1000);
}

TEST(Envelope, NothingAtOrPastTheCapacityIsTouched) {
  ConstantData d;
  // A release over the whole sound ends at frame 9600, the first one past the data.
  ApplyEnvelope(reinterpret_cast<std::uint8_t*>(d.frames.data()), d.format.dataSize, d.format, {0, 0, 0, 50, 100});
  EXPECT_NEAR(d.frames[9599], 0, 1);
  EXPECT_EQ(d.frames[9600], 1000);
}

TEST(Envelope, EightBitSamplesAreShapedAroundTheirMiddle) {
  const TWaveFormat format = MakeWaveFormat(TTGQuality::tgLoQ, TTGResolution::tg8Bit, false, 100);
  std::vector<std::uint8_t> data(4410 + WaveTailSize, 28);  // x = -100
  ApplyEnvelope(data.data(), static_cast<std::int64_t>(data.size()), format, {0, 0, 0, 50, 100});
  EXPECT_NEAR(data[0], 128 - 50, 1);  // release from half level
  EXPECT_EQ(data[4410], 128);        // its last frame, in the tail, at 0
  EXPECT_EQ(data[4411], 28);
}

}  // namespace
