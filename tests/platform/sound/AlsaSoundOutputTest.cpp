// Plays through the real ALSA library, with the default device pointed at ALSA's file plugin
// so that what reached the device can be read back.
#include "platform/linux/sound/AlsaSoundOutput.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/platform/sound/WaveBuilder.h"

using namespace zarn;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void UseAlsaConfig(const char* name) {
  // The final argument makes setenv() replace a value that is already set, so a test can switch
  // configurations within one process.
  setenv("ALSA_CONFIG_PATH", (fs::path(POMERAL_SOUND_TEST_DIR) / name).c_str(), 1);
}

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AlsaSoundOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep test processes that run side by side from sharing a
    // file.
    played_ = fs::temp_directory_path() /
              ("pomeral-pcm-" + std::to_string(getpid()) + "-" + test->name() + ".raw");
    setenv("POMERAL_TEST_PCM_FILE", played_.c_str(), 1);
    // Set again for each test, because the no-device test leaves ALSA_CONFIG_PATH at its last
    // configuration. SetUp() runs before the test body, so both variables are in place before an
    // output can open the device.
    UseAlsaConfig("alsa-file.conf");
  }
  void TearDown() override { fs::remove(played_); }

  std::vector<std::uint8_t> Played() const { return ReadAll(played_); }
  std::uintmax_t PlayedSize() const {
    std::error_code error;
    const auto size = fs::file_size(played_, error);
    // A file that does not exist yet counts as empty. On failure file_size() returns the largest
    // uintmax_t, which would satisfy WaitUntilPlayed() at once.
    return error ? 0 : size;
  }
  // The worker writes on its own time; this waits for it, long enough for a slow machine.
  bool WaitUntilPlayed(std::uintmax_t bytes) const {
    for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (PlayedSize() >= bytes) return true;
      std::this_thread::sleep_for(1ms);
    }
    return false;
  }

  fs::path played_;
};

TEST_F(AlsaSoundOutputTest, OpensTheDeviceOnlyAtTheFirstSound) {
  AlsaSoundOutput output;
  output.Stop();
  output.SetVolume(0x12345678);
  // The missing file is the evidence that neither Stop() nor SetVolume() opened the device.
  EXPECT_FALSE(fs::exists(played_));
  EXPECT_EQ(output.GetVolume(), 0x12345678u);
  EXPECT_TRUE(output.HasSeparateChannelVolume());
}

TEST_F(AlsaSoundOutputTest, SyncPlayHasWrittenEverySampleWhenItReturns) {
  AlsaSoundOutput output;
  EXPECT_EQ(output.GetVolume(), 0xFFFFFFFFu);
  for (const WaveFormat format : {WaveFormat{1, 1, 44100, 16}, WaveFormat{1, 2, 96000, 16},
                                  WaveFormat{1, 1, 96000, 8}, WaveFormat{1, 2, 44100, 8}}) {
    const auto data = Pattern(4000);
    const auto image = WaveImage(format, data);
    output.PlaySync(image.data(), image.size());
    // Each format differs from the one before, so the device is reopened and the file starts
    // afresh: Played() holds just this round's 4000 bytes. There is no wait here, since PlaySync()
    // must not return before the last sample is written.
    EXPECT_EQ(Played(), data) << format.channels << " channels, " << format.bits << " bits";
  }
}

TEST_F(AlsaSoundOutputTest, TonesInARowGoToTheDeviceOpenedForTheFirst) {
  AlsaSoundOutput output;
  const auto first = Pattern(2000);
  const auto second = Samples16({1, -1, 2, -2});
  const auto firstImage = WaveImage({1, 1, 44100, 16}, first);
  const auto secondImage = WaveImage({1, 1, 44100, 16}, second);
  output.PlaySync(firstImage.data(), firstImage.size());
  // Stop() between two tones must leave the device open. Both images have the same format, so the
  // second tone is appended to the first one's file.
  output.Stop();
  output.PlaySync(secondImage.data(), secondImage.size());
  // Reopening the device would have started the file afresh.
  auto both = first;
  both.insert(both.end(), second.begin(), second.end());
  EXPECT_EQ(Played(), both);
}

TEST_F(AlsaSoundOutputTest, SyncPlayAppliesTheVolumePerChannel) {
  AlsaSoundOutput output;
  output.SetVolume(0x40008000);
  const auto image16 = WaveImage({1, 2, 44100, 16}, Samples16({1000, 1000, -32768, -32768, 32767, 32767}));
  output.PlaySync(image16.data(), image16.size());
  // The low half of the volume is the left gain and the high half the right: 0x8000 turns 1000
  // into 500, 0x4000 turns it into 250. Fractions are dropped, so 32767 becomes 16383 and 8191.
  EXPECT_EQ(Played(), Samples16({500, 250, -16384, -8192, 16383, 8191}));
  const auto image8 = WaveImage({1, 2, 44100, 8}, {228, 228, 0, 0, 255, 255});
  output.PlaySync(image8.data(), image8.size());
  // Eight-bit samples are unsigned around 128, and the gain applies to the distance from there:
  // 228 lies 100 above, which gives 128 + 50 = 178 on the left and 128 + 25 = 153 on the right.
  // The new format restarted the file, so the 16-bit samples are gone.
  EXPECT_EQ(Played(), (std::vector<std::uint8_t>{178, 153, 64, 96, 191, 159}));
}

TEST_F(AlsaSoundOutputTest, AsyncPlayReturnsAndPlaysItsOwnCopy) {
  AlsaSoundOutput output;
  // At 4 bytes a frame this is 22050 frames, half a second of sound, so that a player still
  // reading the caller's buffer would be likely to pick up the zeros written below.
  const auto data = Pattern(88200);
  auto image = WaveImage({1, 2, 44100, 16}, data);
  output.PlayAsync(image.data(), image.size(), false);
  std::fill(image.begin(), image.end(), 0);  // the caller's buffer is no longer needed
  // Stop() cuts a sound short, so the wait has to come first.
  ASSERT_TRUE(WaitUntilPlayed(data.size()));
  output.Stop();
  EXPECT_EQ(Played(), data);
}

// Every whole repetition is the sound; what was cut off by the stop is the start of it.
void ExpectRepetitionsOf(const std::vector<std::uint8_t>& played, const std::vector<std::uint8_t>& data) {
  // With 40 bytes played of a 16-byte sound, this compares 16 bytes at 0, 16 at 16 and the
  // remaining 8 at 32. The sound must not be empty, or the loop would not advance; an empty
  // recording passes, so callers first wait for output.
  for (std::size_t at = 0; at < played.size(); at += data.size()) {
    const std::size_t n = std::min(data.size(), played.size() - at);
    ASSERT_TRUE(std::equal(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n),
                           played.begin() + static_cast<std::ptrdiff_t>(at)))
        << "repetition at byte " << at;
  }
}

TEST_F(AlsaSoundOutputTest, LoopRepeatsUntilStopped) {
  AlsaSoundOutput output;
  output.SetVolume(0x80008000);
  const auto data = Samples16({1000, -1000, 2000, -2000, 3000, -3000, 30000, -30000});
  const auto image = WaveImage({1, 1, 44100, 16}, data);
  output.PlayAsync(image.data(), image.size(), true);
  ASSERT_TRUE(WaitUntilPlayed(2 * data.size()));
  output.Stop();
  const auto stoppedAt = PlayedSize();
  // A worker that was still looping would add to the file during this pause.
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(PlayedSize(), stoppedAt);
  ExpectRepetitionsOf(Played(), Samples16({500, -500, 1000, -1000, 1500, -1500, 15000, -15000}));
  output.Stop();  // nothing playing: harmless
}

TEST_F(AlsaSoundOutputTest, AVolumeChangeReachesTheSoundThatIsPlaying) {
  AlsaSoundOutput output;
  // Both bytes of 12345 (0x3039) are nonzero, so a sample at the old volume cannot pass for
  // silence in the bytewise check below.
  const auto image = WaveImage({1, 1, 44100, 16}, Samples16(std::vector<std::int16_t>(1000, 12345)));
  output.PlayAsync(image.data(), image.size(), true);
  ASSERT_TRUE(WaitUntilPlayed(4000));
  output.SetVolume(0);
  const auto changedAt = PlayedSize();
  // What was already on its way to the device keeps the old volume; well after it, silence.
  constexpr std::uintmax_t kInFlight = 20000;
  // The checked window runs from 20000 to 40000 bytes after the change, so the file must reach its
  // far end before the iterators below are valid.
  ASSERT_TRUE(WaitUntilPlayed(changedAt + 2 * kInFlight));
  output.Stop();
  const auto played = Played();
  EXPECT_TRUE(std::all_of(played.begin() + static_cast<std::ptrdiff_t>(changedAt + kInFlight),
                          played.begin() + static_cast<std::ptrdiff_t>(changedAt + 2 * kInFlight),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST_F(AlsaSoundOutputTest, ANewSoundStopsTheLoopingOne) {
  AlsaSoundOutput output;
  const auto looping = WaveImage({1, 1, 44100, 16}, Pattern(2000));
  const auto next = Pattern(500);
  // Eight bits instead of 16 forces a reopened device and a fresh file, so whatever the loop wrote
  // is gone and the file must equal the new sound exactly.
  const auto nextImage = WaveImage({1, 1, 44100, 8}, next);
  output.PlayAsync(looping.data(), looping.size(), true);
  ASSERT_TRUE(WaitUntilPlayed(2000));
  output.PlaySync(nextImage.data(), nextImage.size());
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(Played(), next);
}

TEST_F(AlsaSoundOutputTest, AnUnplayableImageStopsTheCurrentSoundAndPlaysNothing) {
  AlsaSoundOutput output;
  const auto looping = WaveImage({1, 1, 44100, 16}, Pattern(2000));
  // Format tag 3 with 32 bits is floating-point PCM in a WAVE header, which the output does not
  // play.
  const auto floats = WaveImage({3, 1, 44100, 32}, Pattern(2000));
  output.PlayAsync(looping.data(), looping.size(), true);
  ASSERT_TRUE(WaitUntilPlayed(2000));
  output.PlayAsync(floats.data(), floats.size(), true);
  // Read as soon as PlayAsync() returns: the old loop must have ended by then, although the new
  // image cannot replace it.
  const auto stoppedAt = PlayedSize();
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(PlayedSize(), stoppedAt);
}

// Runs the action with stderr sent to a file; returns what was written there.
template <typename Action>
std::string StderrOf(Action action) {
  const fs::path path = fs::temp_directory_path() / ("pomeral-stderr-" + std::to_string(getpid()));
  // Flushed before the switch so that earlier text goes to the real stderr, and again after the
  // action so that its own text reaches the file.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Redirecting the descriptor, not a C++ stream, also catches what the ALSA library prints
  // itself.
  dup2(file, STDERR_FILENO);
  close(file);
  action();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  const auto written = ReadAll(path);
  fs::remove(path);
  return {written.begin(), written.end()};
}

TEST_F(AlsaSoundOutputTest, WithoutADeviceSoundIsLostSilently) {
  for (const char* config : {"alsa-no-card.conf", "alsa-dmix-no-card.conf", "alsa-no-default.conf"}) {
    UseAlsaConfig(config);
    const auto image = WaveImage({1, 1, 44100, 16}, Pattern(882));
    const auto started = std::chrono::steady_clock::now();
    const std::string errors = StderrOf([&] {
      // Constructed inside the action so that messages from opening and from the destructor are
      // captured too.
      AlsaSoundOutput output;
      output.PlaySync(image.data(), image.size());
      output.PlayAsync(image.data(), image.size(), true);
      output.Stop();
    });
    EXPECT_EQ(errors, "") << config;
    // The time taken goes into the test report for each configuration; no limit is checked.
    RecordProperty(std::string("ms_") + config,
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - started).count()));
  }
}

}  // namespace
