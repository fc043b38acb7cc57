// The write loop against scripted devices: what each answer to a write counts as.
#include "platform/linux/sound/PcmWriteLoop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <vector>

using namespace zarn;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Answers writes from a script; once the script runs out, every write gets the last answer.
struct ScriptedDevice {
  std::deque<long> answers;
  // Zero by default, so a device without a script takes nothing.
  long last = 0;
  int waits = 0;
  int recoveries = 0;
  int recoverResult = 0;
  std::vector<std::uint8_t> taken;

  // The callbacks hold a pointer to this device, so it must outlive the write that uses them.
  PcmCalls Calls() {
    return {[this](const std::uint8_t* frames, std::size_t count) -> long {
              long answer = last;
              if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
              }
              if (answer > 0) {
                // A scripted answer is capped at the frames offered, so the copy below cannot read
                // past the caller's buffer. Each frame is 2 bytes, as in kFrames.
                answer = std::min<long>(answer, static_cast<long>(count));
                taken.insert(taken.end(), frames, frames + answer * 2);
              }
              return answer;
            },
            [this](int) {
              ++waits;
              return 0;
            },
            [this](int) {
              ++recoveries;
              return recoverResult;
            }};
  }
};

const std::vector<std::uint8_t> kFrames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // five 2-byte frames

PcmWriteResult Write(ScriptedDevice& device, std::chrono::milliseconds stallLimit = 200ms,
                     std::stop_token stop = {}) {
  return WriteAllFrames(device.Calls(), kFrames.data(), 5, 2, stop, stallLimit);
}

TEST(PcmWriteLoop, PartialWritesAndPassingTroublesStillWriteEveryFrame) {
  ScriptedDevice device;
  // Two frames, then one, then two make up the five. Between them, -EAGAIN leads to a wait and
  // -EPIPE to a recovery, while an answer of 0 is retried without calling the wait callback, hence
  // one wait and one recovery.
  device.answers = {2, 0, -EAGAIN, -EPIPE, 1, 0, 2};
  EXPECT_EQ(Write(device), PcmWriteResult::Written);
  EXPECT_EQ(device.taken, kFrames);
  EXPECT_EQ(device.waits, 1);
  EXPECT_EQ(device.recoveries, 1);
}

TEST(PcmWriteLoop, ADeviceThatTakesNothingIsGivenUpAfterTheStallLimit) {
  // Answering "no frames" at once and answering "no room" both count as no progress.
  for (const long answer : {0L, static_cast<long>(-EAGAIN)}) {
    ScriptedDevice device;
    // The one accepted frame accounts for the 2 bytes expected in taken. The stall limit has to
    // run out after that, and the 5 s bound leaves room for a slow machine.
    device.answers = {1};  // progress once, then never again
    device.last = answer;
    const auto started = Clock::now();
    EXPECT_EQ(Write(device, 100ms), PcmWriteResult::GaveUp) << answer;
    const auto took = Clock::now() - started;
    EXPECT_GE(took, 100ms) << answer;
    EXPECT_LT(took, 5s) << answer;
    EXPECT_EQ(device.taken.size(), 2u) << answer;
  }
}

TEST(PcmWriteLoop, AnErrorThatCannotBeRecoveredGivesUpAtOnce) {
  ScriptedDevice device;
  device.answers = {-EIO};
  // Recovery itself fails, so the loop must not try again: one recovery is counted, and the long
  // stall limit plays no part.
  device.recoverResult = -EIO;
  EXPECT_EQ(Write(device, 10s), PcmWriteResult::GaveUp);
  EXPECT_EQ(device.recoveries, 1);
}

TEST(PcmWriteLoop, AStopEndsTheWriteWithoutGivingUp) {
  ScriptedDevice device;
  std::stop_source stop;
  // The stop is requested before the write begins, so no frame may be taken. The device would
  // accept nothing anyway, and the result must still be Stopped, which callers can tell from
  // GaveUp.
  stop.request_stop();
  EXPECT_EQ(Write(device, 10s, stop.get_token()), PcmWriteResult::Stopped);
  EXPECT_TRUE(device.taken.empty());
}

}  // namespace
