/*
 * Checks when Play, PlayADSR and the Prepare calls rebuild the wave image, and which calls reach
 * the sound output in which order. The fake output records calls as events, and Builds derives the
 * number of builds from the stops that no playback accounts for. Tests that look at exact events
 * clear the record first.
 */
#include <algorithm>

#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

using K = FakeSoundOutput::Kind;

// A plain image and one with an envelope cannot stand in for each other, so switching between Play
// and PlayADSR builds again, which brings the count to 4 and then 5. Changing the sustain and
// later the frequency then forces PlayADSR to build, which makes 6 and 7.
TEST_F(ToneGenTest, PlayReusesTheImageUntilSomethingShapingItChanges) {
  TToneGen& t = Tone();
  t.Play();
  t.Play();
  EXPECT_EQ(Builds(), 1u);
  t.PlayADSR();
  t.Play();
  EXPECT_EQ(Builds(), 3u);
  t.PlayADSR();
  t.PlayADSR();
  EXPECT_EQ(Builds(), 4u);
  t.SetSustain(10);
  t.Play();  // the image in hand has no envelope to go stale
  EXPECT_EQ(Builds(), 5u);
  t.SetSustain(20);
  t.PlayADSR();
  t.SetFrequency(880);
  t.PlayADSR();
  EXPECT_EQ(Builds(), 7u);
}

TEST_F(ToneGenTest, PrepareAlwaysBuildsAndSetsTheVolume) {
  TToneGen& t = Tone();
  sound.Clear();
  EXPECT_TRUE(t.Prepare());
  EXPECT_TRUE(t.PrepareADSR());
  EXPECT_EQ(Builds(), 2u);
  EXPECT_EQ(sound.Count(K::SetVolume), 2u);
  EXPECT_FALSE(sound.Played());
}

TEST_F(ToneGenTest, ImageFlagsFollowTheBuilds) {
  TToneGen& t = Tone();
  ASSERT_TRUE(t.Prepare());
  EXPECT_FALSE(t.ToneStale());
  // A plain build applies no envelope, so the envelope stays stale until PrepareADSR.
  EXPECT_TRUE(t.EnvelopeStale());
  EXPECT_FALSE(t.HasEnvelope());
  ASSERT_TRUE(t.PrepareADSR());
  EXPECT_FALSE(t.ToneStale());
  EXPECT_FALSE(t.EnvelopeStale());
  EXPECT_TRUE(t.HasEnvelope());
}

struct PlayCase {
  bool async, loop;
  K kind;
  bool idleAfter;
};

TEST_F(ToneGenTest, PlaysSynchronouslyAsynchronouslyOrLooping) {
  const PlayCase cases[] = {{false, false, K::PlaySync, true},
                            {true, false, K::PlayAsync, false},
                            {false, true, K::PlayLoop, false},
                            {true, true, K::PlayLoop, false}};
  for (const PlayCase& c : cases) {
    TToneGen& t = Tone();
    t.SetAsync(c.async);
    t.SetLoop(c.loop);
    sound.Clear();
    t.Play();
    const FakeSoundOutput::Event* play = sound.LastPlay();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->kind, c.kind);
    EXPECT_EQ(t.Idle(), c.idleAfter);
    // The whole image is handed over, tail included.
    ASSERT_EQ(play->image.size(), static_cast<std::size_t>(t.WaveImageSize()));
    EXPECT_TRUE(std::equal(play->image.begin(), play->image.end(), t.GetDataBuffer()));
    // Playback stops what is playing and sets the volume before it starts.
    EXPECT_EQ(sound.events[sound.events.size() - 3].kind, K::Stop);
    EXPECT_EQ(sound.events[sound.events.size() - 2].kind, K::SetVolume);
  }
}

TEST_F(ToneGenTest, ABuildStopsPlaybackBeforeReplacingTheImage) {
  TToneGen& t = Tone();
  t.SetLoop(true);
  t.Play();
  sound.Clear();
  ASSERT_TRUE(t.Prepare());
  // Clear dropped the events of Play, so these two belong to Prepare alone.
  ASSERT_EQ(sound.events.size(), 2u);
  EXPECT_EQ(sound.events[0].kind, K::SetVolume);
  EXPECT_EQ(sound.events[1].kind, K::Stop);
  EXPECT_FALSE(t.Idle());  // a build leaves the idle flag as it was
}

}  // namespace
