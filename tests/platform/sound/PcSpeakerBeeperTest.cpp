/*
 * Checks how a beep reaches either the speaker's input device or, without one, the installed sound
 * output. The fixture gives the beeper a temporary directory to search, where a plain file can
 * play the device, and installs an output that records images. Tests then read back the events or
 * parse the images, and time the call, because a beep must last its full length in both cases.
 */
#include "platform/linux/sound/PcSpeakerBeeper.h"

#include <gtest/gtest.h>
#include <linux/input.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/linux/sound/SquareTone.h"
#include "platform/linux/sound/WaveImage.h"
#include "tonegen/SoundOutput.h"

using namespace zarn;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps a copy of every image played synchronously; plays nothing.
class RecordingSoundOutput final : public SoundOutput {
 public:
  // The image is copied because the caller's buffer need not outlive the call.
  void PlaySync(const std::uint8_t* image, std::size_t size) override { played.emplace_back(image, image + size); }
  void PlayAsync(const std::uint8_t*, std::size_t, bool) override {}
  void Stop() override {}
  std::uint32_t GetVolume() override { return 0xFFFFFFFF; }
  void SetVolume(std::uint32_t) override {}
  bool HasSeparateChannelVolume() override { return true; }

  std::vector<std::vector<std::uint8_t>> played;
};

class PcSpeakerBeeperTest : public testing::Test {
 protected:
  void SetUp() override {
    inputDir_ = fs::temp_directory_path() / ("pomeral-input-" + std::to_string(getpid()));
    fs::create_directories(inputDir_);
    // The beeper is not handed an output; it finds the installed one, so this must come before the
    // first beep.
    InstallSoundOutput(&output_);
  }
  void TearDown() override {
    // Uninstalled while output_ still exists, so that no pointer to a destroyed fixture member
    // stays behind.
    InstallSoundOutput(nullptr);
    fs::remove_all(inputDir_);
  }
  // A stand-in for the speaker's device node: a plain file collects the events written to it.
  fs::path AddSpeakerNode() {
    fs::create_directories(inputDir_ / "by-path");
    const auto node = inputDir_ / "by-path" / "platform-pcspkr-event-spkr";
    // The temporary stream creates an empty file and closes it at once.
    std::ofstream{node};
    return node;
  }
  // Beeps and returns how long it took.
  std::chrono::milliseconds TimedBeep(PcSpeakerBeeper& beeper, int frequency, int ms) {
    const auto start = Clock::now();
    beeper.Beep(frequency, ms);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }

  fs::path inputDir_;
  RecordingSoundOutput output_;
};

std::vector<input_event> EventsIn(const fs::path& node) {
  std::ifstream in(node, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The division drops an incomplete event at the end, and the copy below takes whole events
  // alone.
  std::vector<input_event> events(bytes.size() / sizeof(input_event));
  // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
  if (!events.empty()) std::memcpy(events.data(), bytes.data(), events.size() * sizeof(input_event));
  return events;
}

TEST_F(PcSpeakerBeeperTest, WithoutASpeakerPlaysASquareToneThroughTheSoundOutput) {
  PcSpeakerBeeper beeper(inputDir_);
  // The recording output returns at once, so the 30 ms must come from the beeper's own waiting.
  EXPECT_GE(TimedBeep(beeper, 500, 30).count(), 30);
  ASSERT_EQ(output_.played.size(), 1u);
  const auto& image = output_.played[0];
  const auto sound = ParseWaveImage(image.data(), image.size());
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->sampleRate, 44100u);
  EXPECT_EQ(sound->bitsPerSample, 16);
  EXPECT_EQ(sound->channels, 1);
  // 44100 frames a second for 30 ms is 44100 * 30 / 1000 = 1323.
  ASSERT_EQ(sound->Frames(), 1323u);
  // 500 Hz at 44100 Hz: 44.1 frames high, then 44.1 low, starting high.
  std::vector<std::int16_t> samples(sound->Frames());
  ASSERT_FALSE(samples.empty());
  std::memcpy(samples.data(), sound->data.data(), sound->data.size());
  EXPECT_EQ(samples[0], kSquareToneAmplitude);
  // The first half period ends at 44.1 frames, so frame 44 is still high and frame 45 is the first
  // low one.
  EXPECT_EQ(samples[44], kSquareToneAmplitude);
  EXPECT_EQ(samples[45], -kSquareToneAmplitude);
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_EQ(std::abs(samples[i]), kSquareToneAmplitude);
    changes += samples[i] != samples[i - 1];
  }
  // 1323 frames / 44.1 give 30 half periods, with a change of sign between neighbours: 29.
  EXPECT_EQ(changes, 29);  // 30 half periods in 30 ms
}

TEST_F(PcSpeakerBeeperTest, ALongToneGoesToTheSoundOutputInPieces) {
  PcSpeakerBeeper beeper(inputDir_);
  beeper.Beep(1000, 1500);
  ASSERT_EQ(output_.played.size(), 2u);
  std::size_t frames = 0;
  for (const auto& image : output_.played) frames += ParseWaveImage(image.data(), image.size())->Frames();
  // How the tone is divided is left open; the two pieces together must hold 1.5 seconds, 66150
  // frames.
  EXPECT_EQ(frames, 44100u * 3 / 2);
}

TEST_F(PcSpeakerBeeperTest, DrivesTheSpeakerDeviceFoundAtTheFirstBeep) {
  PcSpeakerBeeper beeper(inputDir_);  // the device appears after construction
  const auto node = AddSpeakerNode();
  EXPECT_GE(TimedBeep(beeper, 440, 20).count(), 20);
  const auto events = EventsIn(node);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, EV_SND);
  EXPECT_EQ(events[0].code, SND_TONE);
  // A tone event carries the pitch in hertz, and the value 0 in the second event turns the speaker
  // off again.
  EXPECT_EQ(events[0].value, 440);
  EXPECT_EQ(events[1].type, EV_SND);
  EXPECT_EQ(events[1].code, SND_TONE);
  EXPECT_EQ(events[1].value, 0);
  EXPECT_TRUE(output_.played.empty());
}

TEST_F(PcSpeakerBeeperTest, InaudiblePitchesAreWaitedOutInSilence) {
  const auto node = AddSpeakerNode();
  PcSpeakerBeeper beeper(inputDir_);
  // 19 and 20001 lie just outside the accepted range of 20 to 20000 Hz. Such a beep still takes
  // its full time, so a caller's rhythm is kept.
  for (const int frequency : {0, -5, 19, 20001}) {
    EXPECT_GE(TimedBeep(beeper, frequency, 15).count(), 15) << frequency;
  }
  // A zero or negative duration produces neither events nor an image.
  beeper.Beep(440, 0);
  beeper.Beep(440, -100);
  EXPECT_TRUE(EventsIn(node).empty());
  EXPECT_TRUE(output_.played.empty());
}

TEST(SquareTone, RefusesWhatItCannotBuild) {
  EXPECT_TRUE(SquareToneImage(19, 100).empty());
  EXPECT_TRUE(SquareToneImage(20001, 100).empty());
  EXPECT_TRUE(SquareToneImage(440, 0).empty());
  EXPECT_TRUE(SquareToneImage(440, 60001).empty());
  // The largest accepted pitch and length: a 44-byte header, then 60 seconds of 44100 two-byte
  // frames, 5292044 bytes in all.
  EXPECT_EQ(SquareToneImage(20000, 60000).size(), 44u + 44100u * 60 * 2);
}

}  // namespace
