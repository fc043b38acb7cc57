/*
 * Checks sound effects and speaker control against fakes that record what they are given. The
 * fixture installs the fakes around a system object; a test then plays an effect or drives the
 * speaker and reads the fakes' logs. Two routes are covered: wave images played through the sound
 * output, and the PC speaker, reached by beeper or by timer ports depending on IsNTPlatform. The
 * fake application's Now shows how long an effect waited.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FakeSoundOutput.h"
#include "FakeSpeaker.h"
#include "SystemFixture.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/Sound.h"
#include "framework/Speaker.h"
#include "tonegen/ToneGen.h"
#include "framework/SystemInternals.h"

using namespace zarn;

namespace {

// Sign changes of a 16-bit mono image's samples: two per period of a square tone.
int SignChanges(const std::vector<std::uint8_t>& image) {
  int changes = 0;
  bool wasPositive = true;
  // Samples start after 44 header bytes and stop before the last 32. The first sample only sets
  // the sign to compare with, so it never counts as a change.
  for (std::size_t i = 44; i + 1 < image.size() - 32; i += 2) {
    const auto sample = static_cast<std::int16_t>(image[i] | image[i + 1] << 8);
    const bool positive = sample >= 0;
    if (i > 44 && positive != wasPositive) ++changes;
    wasPositive = positive;
  }
  return changes;
}

}  // namespace

class Sound : public SystemFixture {
 protected:
  void SetUp() override {
    // The fakes go in before the system is built, and whatever the set-up itself played is
    // cleared, so that tests count from nothing.
    InstallSoundOutput(&output);
    InstallBeeper(&beeper);
    InstallSpeakerPorts(&ports);
    SystemFixture::SetUp();
    output.Clear();
  }
  void TearDown() override {
    // The system goes first, while the fakes are still installed; the null pointers then keep the
    // globals from pointing at a destroyed fixture.
    SystemFixture::TearDown();
    InstallSoundOutput(nullptr);
    InstallBeeper(nullptr);
    InstallSpeakerPorts(nullptr);
  }
  std::vector<std::vector<std::uint8_t>> Plays() const {
    std::vector<std::vector<std::uint8_t>> images;
    for (const auto& e : output.events)
      if (e.kind == FakeSoundOutput::Kind::PlaySync) images.push_back(e.image);
    return images;
  }

  FakeSoundOutput output;
  FakeBeeper beeper;
  FakeSpeakerPorts ports;
};

TEST_F(Sound, EffectsThroughTheToneGeneratorPlaySynchronouslyWithoutPauses) {
  const auto start = app.Now;
  PlaySoundEffect(0);
  const auto plays = Plays();
  ASSERT_EQ(plays.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(plays[i].size(), 4410u * 2 + 76) << i;  // 100 ms, 44.1 kHz, 16-bit mono
    // A tone of f Hz changes sign f / 5 times in 100 ms: 750 Hz gives 150, the fourth tone's 870
    // Hz gives 174.
    EXPECT_NEAR(SignChanges(plays[i]), (750 + 40 * i) / 5, 2) << i;
  }
  EXPECT_EQ(app.Now, start);

  output.Clear();
  PlaySoundEffect(4);
  EXPECT_EQ(Plays().size(), 2u);
  output.Clear();
  PlaySoundEffect(3);
  ASSERT_EQ(Plays().size(), 1u);
  EXPECT_EQ(SystemInternals::ToneGen(*system)->Frequency(), 500);
  EXPECT_EQ(SystemInternals::ToneGen(*system)->Duration(), 10);
}

TEST_F(Sound, NothingSoundsWhenSoundIsOffOrTheEffectIsUnknown) {
  system->SetSoundOn(false);
  for (int effect = 0; effect < 8; ++effect) PlaySoundEffect(static_cast<std::uint8_t>(effect));
  system->SetSoundOn(true);
  PlaySoundEffect(8);
  EXPECT_FALSE(output.Played());
  EXPECT_TRUE(beeper.Beeps.empty());
}

TEST_F(Sound, SpeakerTonesAreEachFollowedByFiftyMilliseconds) {
  system->SetUsingPCSpeaker(true);
  IsNTPlatform = true;
  const auto start = app.Now;
  PlaySoundEffect(4);
  EXPECT_EQ(beeper.Beeps, (std::vector<std::pair<int, int>>{{650, 100}, {650, 100}}));
  EXPECT_EQ(app.Now - start, 2 * 50);  // the beeper blocks by itself

  IsNTPlatform = false;
  const auto portStart = app.Now;
  PlaySoundEffect(1);
  // On the ports the program waits out the 400 ms tone itself, then the 50 ms pause.
  EXPECT_EQ(app.Now - portStart, 400 + 50);
  EXPECT_FALSE(SpeakerSounding);
  EXPECT_FALSE(output.Played());
}

TEST_F(Sound, SpeakerPortsAreDrivenInTheTimersOrder) {
  SpeakerOn(1000);  // divisor 1193 = 0x04A9
  EXPECT_EQ(ports.Log, (std::vector<std::string>{"in 61", "out 61 03", "out 43 b6", "out 42 a9", "out 42 04"}));
  ports.Log.clear();
  SpeakerOn(19);  // 62799 = 0xF54F; already sounding: only the pitch changes
  EXPECT_EQ(ports.Log, (std::vector<std::string>{"in 61", "out 42 4f", "out 42 f5"}));
  ports.Log.clear();
  SpeakerOff();
  EXPECT_EQ(ports.Log, (std::vector<std::string>{"in 61", "out 61 00"}));
  ports.Log.clear();
  // 18 Hz would need a divisor of about 66288, more than 16 bits hold, so no port is touched.
  SpeakerOn(18);
  EXPECT_TRUE(ports.Log.empty());
}

TEST_F(Sound, SpeakerVolumeIsTheToneGeneratorsVolumeUpsideDown) {
  EXPECT_EQ(system->SpeakerVolume(), 50);
  // The result is also held to 0..100. INT_MAX has -1 in its low 16 bits: 100 + 1 = 101 becomes
  // 100. INT_MIN + 101 gives 100 - 101 = -1, which becomes 0.
  const struct {
    int written, volume, readBack;
  } cases[] = {{0, 100, 0},          {100, 0, 100},   {150, 0, 100},
               // 100 - v computed in 16 bits: the low 16 bits of v decide.
               {65636, 0, 100},      {-65486, 50, 50}, {INT_MIN, 100, 0}, {INT_MAX, 100, 0},
               {INT_MIN + 101, 0, 100}, {-20, 100, 0}};
  for (const auto& c : cases) {
    system->SetSpeakerVolume(c.written);
    EXPECT_EQ(SystemInternals::ToneGen(*system)->LeftVolume(), c.volume) << c.written;
    EXPECT_EQ(SystemInternals::ToneGen(*system)->RightVolume(), c.volume) << c.written;
    EXPECT_EQ(system->SpeakerVolume(), c.readBack) << c.written;
  }
  SystemInternals::ToneGen(*system)->SetRightVolume(10);
  // The read-back follows the left channel: left is still 100 from the last case, giving 0, where
  // the right one's 10 would give 90.
  EXPECT_EQ(system->SpeakerVolume(), 0);
}
