// The process's sound output on Linux: plays WAV images through ALSA's "default" device.
//
// One sound at a time, as with a single system sound function: starting a sound stops the
// previous one, and Stop silences whatever is playing. Each sound is copied and played on a
// worker thread. The device is opened per sound, so nothing touches it before the first one;
// without a usable device sounds are silently lost. The volume is this program's own gain,
// applied to the samples as they are written; the system mixer is left alone.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "tonegen/SoundOutput.h"

class AlsaSoundOutput final : public SoundOutput {
 public:
  // Told why, on the playing thread, each time a sound cannot be played through the device.
  using FailureReporter = std::function<void(const std::string& why)>;

  explicit AlsaSoundOutput(FailureReporter reportFailure = {}) : reportFailure_(std::move(reportFailure)) {}
  ~AlsaSoundOutput() override;

  void PlaySync(const std::uint8_t* image, std::size_t size) override;
  void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) override;
  void Stop() override;

  std::uint32_t GetVolume() override;
  void SetVolume(std::uint32_t volume) override;
  bool HasSeparateChannelVolume() override;

 private:
  // Stops the current sound and starts this image on the worker; sync waits until it ends.
  void Start(const std::uint8_t* image, std::size_t size, bool loop, bool sync);
  void StopWorker();  // with mutex_ held

  std::mutex mutex_;  // guards worker_
  std::jthread worker_;
  std::atomic<std::uint32_t> volume_{0xFFFFFFFF};
  const FailureReporter reportFailure_;
};
