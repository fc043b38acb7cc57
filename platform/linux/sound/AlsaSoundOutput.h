// The process's sound output on Linux: plays WAV images through ALSA's "default" device.
//
// One sound at a time, as with a single system sound function: starting a sound stops the
// previous one, and Stop silences whatever is playing. Each sound is copied and played on a
// worker thread. The device is opened at the first sound and kept open while sounds follow one
// another (a burst of tones plays back to back), then closed once it has been idle for a moment.
// Without a usable device sounds are silently lost; a device that stalled or failed is left
// alone for a while before it is tried again. The volume is this program's own gain, applied to
// the samples as they are written; the system mixer is left alone.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/linux/sound/PcmStream.h"
#include "tonegen/SoundOutput.h"

namespace zarn {

class AlsaSoundOutput final : public SoundOutput {
 public:
  struct Timing {
    std::chrono::milliseconds keepOpen{1000};     // how long an idle device stays open
    std::chrono::milliseconds retryAfter{30000};  // how long a given-up device is left alone
  };
  // Told why, on the playing thread, each time a sound cannot be played through the device.
  using FailureReporter = std::function<void(const std::string& why)>;

  explicit AlsaSoundOutput(FailureReporter reportFailure = {});
  // With another way to open streams, for tests.
  AlsaSoundOutput(PcmOpener opener, Timing timing, FailureReporter reportFailure = {});
  ~AlsaSoundOutput() override;

  void PlaySync(const std::uint8_t* image, std::size_t size) override;
  void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) override;
  void Stop() override;

  std::uint32_t GetVolume() override;
  void SetVolume(std::uint32_t volume) override;
  bool HasSeparateChannelVolume() override;

 private:
  using Clock = std::chrono::steady_clock;

  // Stops the current sound and starts this image on the worker; sync waits until it ends.
  void Start(const std::uint8_t* image, std::size_t size, bool loop, bool sync);
  // With mutex_ held: stops the worker, then keeps the open stream for a moment.
  void StopWorker();
  void StartLingering();
  // On the worker.
  // Gives the reason when the sound could not be played to its end, unless it was stopped.
  std::optional<std::string> Play(const PcmSound& sound, bool loop, std::stop_token stop);
  PcmStream* StreamFor(const PcmSound& sound, std::string& why);
  void Linger(std::stop_token stop);

  PcmOpener opener_;
  Timing timing_;
  std::mutex mutex_;  // guards worker_
  std::jthread worker_;
  // Used by the worker, and by the others only while no worker runs.
  std::unique_ptr<PcmStream> stream_;
  Clock::time_point retryAt_{};
  std::atomic<std::uint32_t> volume_{0xFFFFFFFF};
  const FailureReporter reportFailure_;
};

}  // namespace zarn
