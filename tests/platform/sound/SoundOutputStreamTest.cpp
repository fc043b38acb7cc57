// The sound output's use of its device streams, with recording streams in place of ALSA:
// when a stream is opened, reused, closed and given up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/linux/sound/AlsaSoundOutput.h"
#include "tests/platform/sound/WaveBuilder.h"

using namespace zarn;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the streams saw, shared with the test; the worker thread writes it.
struct DeviceLog {
  std::mutex mutex;
  int opened = 0;
  int closed = 0;
  std::size_t framesWritten = 0;
  std::atomic<bool> stuck = false;  // streams opened from now on take nothing

  int Opened() {
    std::lock_guard lock(mutex);
    return opened;
  }
  int Closed() {
    std::lock_guard lock(mutex);
    return closed;
  }
  std::size_t FramesWritten() {
    std::lock_guard lock(mutex);
    return framesWritten;
  }
};

class RecordingStream final : public PcmStream {
 public:
  RecordingStream(DeviceLog& log, const PcmSound& format) : log_(log), format_(format), stuck_(log.stuck) {}
  ~RecordingStream() override {
    std::lock_guard lock(log_.mutex);
    ++log_.closed;
  }
  bool Fits(const PcmSound& sound) const override {
    return sound.channels == format_.channels && sound.bitsPerSample == format_.bitsPerSample &&
           sound.sampleRate == format_.sampleRate;
  }
  bool Restart() override { return true; }
  PcmWriteResult Write(const std::uint8_t*, std::size_t count, std::stop_token) override {
    if (stuck_) return PcmWriteResult::GaveUp;
    std::lock_guard lock(log_.mutex);
    log_.framesWritten += count;
    return PcmWriteResult::Written;
  }
  void Drain(std::stop_token) override {}
  void Discard() override {}

 private:
  DeviceLog& log_;
  PcmSound format_;
  bool stuck_;
};

class SoundOutputStreamTest : public testing::Test {
 protected:
  std::unique_ptr<AlsaSoundOutput> Output(AlsaSoundOutput::Timing timing) {
    return std::make_unique<AlsaSoundOutput>(
        [this](const PcmSound& format, std::string&) -> std::unique_ptr<PcmStream> {
          std::lock_guard lock(log_.mutex);
          ++log_.opened;
          return std::make_unique<RecordingStream>(log_, format);
        },
        timing);
  }
  // Waits, long enough for a slow machine, until the condition holds.
  template <typename Condition>
  static bool Eventually(Condition condition) {
    for (const auto end = Clock::now() + 10s; Clock::now() < end; std::this_thread::sleep_for(1ms)) {
      if (condition()) return true;
    }
    return false;
  }

  DeviceLog log_;
  const std::vector<std::uint8_t> tone_ = WaveImage({1, 1, 44100, 16}, std::vector<std::uint8_t>(882, 0));
  const std::vector<std::uint8_t> tone8_ = WaveImage({1, 1, 44100, 8}, std::vector<std::uint8_t>(441, 128));
};

TEST_F(SoundOutputStreamTest, ABurstOfTonesUsesOneStreamWhichClosesWhenIdle) {
  auto output = Output({.keepOpen = 300ms, .retryAfter = 10s});
  // As a four-tone effect plays: stop, then a synchronous tone, four times.
  for (int i = 0; i < 4; ++i) {
    output->Stop();
    output->PlaySync(tone_.data(), tone_.size());
  }
  EXPECT_EQ(log_.Opened(), 1);
  EXPECT_EQ(log_.FramesWritten(), 4u * 441);
  // Another format needs another stream.
  output->PlaySync(tone8_.data(), tone8_.size());
  EXPECT_EQ(log_.Opened(), 2);
  EXPECT_EQ(log_.Closed(), 1);
  EXPECT_TRUE(Eventually([&] { return log_.Closed() == 2; }));
  // Once closed, the next sound opens the device again.
  output->PlaySync(tone8_.data(), tone8_.size());
  EXPECT_EQ(log_.Opened(), 3);
  output.reset();
  EXPECT_EQ(log_.Closed(), 3);
}

TEST_F(SoundOutputStreamTest, AStoppedStreamStillClosesWhenIdle) {
  auto output = Output({.keepOpen = 50ms, .retryAfter = 10s});
  output->PlayAsync(tone_.data(), tone_.size(), true);
  output->Stop();
  EXPECT_TRUE(Eventually([&] { return log_.Closed() == 1; }));
  EXPECT_EQ(log_.Opened(), 1);
}

TEST_F(SoundOutputStreamTest, AGivenUpDeviceIsLeftAloneForAWhile) {
  log_.stuck = true;
  auto output = Output({.keepOpen = 10s, .retryAfter = 300ms});
  const auto started = Clock::now();
  for (int i = 0; i < 4; ++i) output->PlaySync(tone_.data(), tone_.size());
  EXPECT_EQ(log_.Opened(), 1);
  EXPECT_EQ(log_.Closed(), 1);
  if (Clock::now() - started < 300ms) {
    log_.stuck = false;
    EXPECT_TRUE(Eventually([&] {
      output->PlaySync(tone_.data(), tone_.size());
      return log_.Opened() == 2;
    }));
    EXPECT_GE(Clock::now() - started, 300ms);
    EXPECT_GT(log_.FramesWritten(), 0u);
  }
}

}  // namespace
