/*
 * Checks when TToneGen reads and sets the output device's volume, using a fake output that keeps
 * the current volume and records each call. The first instance saves the device's volume and sets
 * it to full, and the last one destroyed gives it back, so the instances share this state. In
 * between, a component's channel volumes reach the device at once when it is idle, and otherwise
 * at the next Play or when loading ends.
 */
#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

using K = FakeSoundOutput::Kind;

TEST_F(ToneGenTest, FirstInstanceSavesTheVolumeAndSetsFull) {
  sound.volume = 0x11112222;
  Tone();
  EXPECT_EQ(TToneGen::SavedVolume(), 0x11112222u);
  EXPECT_EQ(sound.volume, 0xFFFFFFFFu);
}

TEST_F(ToneGenTest, ChannelVolumesInPercentSetTheDeviceVolume) {
  struct Case {
    std::int16_t left, right;
    std::uint32_t device;
  };
  // The left channel is the low word and the right the high word, each the percentage of 0xFFFF
  // rounded down: 50 % is 32767.5 and gives 0x7FFF, 1 % is 655.35 and gives 0x028F.
  const Case cases[] = {{50, 100, 0xFFFF7FFF}, {50, 50, 0x7FFF7FFF}, {1, 0, 0x0000028F},
                        {0, 100, 0xFFFF0000}, {100, 100, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    // A fresh component is idle, so each change reaches the device at once.
    Tone().SetLeftVolume(c.left);
    Tone().SetRightVolume(c.right);
    EXPECT_EQ(sound.volume, c.device) << c.left << "/" << c.right;
  }
}

TEST_F(ToneGenTest, VolumeWaitsWhileAnAsynchronousSoundPlays) {
  TToneGen& t = Tone();
  t.Play();  // Async is on by default
  EXPECT_FALSE(t.Idle());
  t.SetLeftVolume(50);
  EXPECT_EQ(sound.volume, 0xFFFFFFFFu);
  t.Play();
  // The waiting change is applied by the next Play, not dropped.
  EXPECT_EQ(sound.volume, 0xFFFF7FFFu);
  t.Stop();
  EXPECT_TRUE(t.Idle());
  t.SetRightVolume(50);
  EXPECT_EQ(sound.volume, 0x7FFF7FFFu);
}

TEST_F(ToneGenTest, LoadingAppliesTheVolumeEvenWhilePlaying) {
  TToneGen& t = Tone();
  t.Play();
  t.SetLoading(true);
  t.SetLeftVolume(50);
  t.SetLoading(false);
  EXPECT_EQ(sound.volume, 0xFFFF7FFFu);
}

TEST_F(ToneGenTest, OnlyTheLastInstanceGivesTheSavedVolumeBack) {
  sound.volume = 0x12345678;
  auto first = std::make_unique<TToneGen>(nullptr);
  auto second = std::make_unique<TToneGen>(nullptr);
  EXPECT_EQ(TToneGen::InstanceCount(), 2);
  second->SetLeftVolume(10);
  first.reset();
  // Destroying one of two instances must not bring back the saved 0x12345678.
  EXPECT_EQ(sound.volume, 0xFFFF1999u);  // the second instance's 10 % left, 100 % right
  second.reset();
  EXPECT_EQ(sound.volume, 0x12345678u);
  EXPECT_EQ(TToneGen::InstanceCount(), 0);
}

TEST_F(ToneGenTest, ASingleLevelIsSavedForBothChannels) {
  sound.separateChannelVolume = false;
  sound.volume = 0x1234;
  Tone();
  // The one level is copied into both words, and the doubled value is also what the device gets
  // back.
  EXPECT_EQ(TToneGen::SavedVolume(), 0x12341234u);
  tone.reset();
  EXPECT_EQ(sound.volume, 0x12341234u);
}

TEST_F(ToneGenTest, ADesigningComponentLeavesTheDeviceAlone) {
  TComponent form(nullptr);
  form.SetDesigning(true);
  {
    TToneGen designed(&form);
    EXPECT_TRUE(designed.Designing());
    EXPECT_EQ(designed.Owner(), &form);
    EXPECT_EQ(TToneGen::InstanceCount(), 1);
  }
  // Counted after the inner block, so the destructor is covered as well as the constructor.
  EXPECT_EQ(sound.Count(K::SetVolume), 0u);
  EXPECT_EQ(sound.Count(K::GetVolume), 0u);
  EXPECT_EQ(TToneGen::InstanceCount(), 0);
}

TEST_F(ToneGenTest, StopStopsTheWholeOutputAndDestroyStopsFirst) {
  Tone().Stop();
  EXPECT_EQ(sound.events.back().kind, K::Stop);
  sound.Clear();
  tone.reset();
  ASSERT_FALSE(sound.events.empty());
  // The stop has to come before anything else the destructor asks of the output, such as restoring
  // the volume.
  EXPECT_EQ(sound.events.front().kind, K::Stop);
}

}  // namespace
