// One open ALSA playback stream on the "default" device, set up for one sound's format.
// Never blocks for long: the device is opened non-blocking and every wait has a time limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/sound/WaveImage.h"

struct _snd_pcm;

class AlsaPcm {
 public:
  // The stream, or nothing when the device cannot be opened or does not take the format;
  // then why, if given, receives ALSA's reason. ALSA's own error messages are silenced for
  // the whole process on the first call.
  static std::unique_ptr<AlsaPcm> Open(const PcmSound& format, std::string* why = nullptr);
  ~AlsaPcm();  // discards whatever has not been played yet, then closes
  AlsaPcm(const AlsaPcm&) = delete;
  AlsaPcm& operator=(const AlsaPcm&) = delete;

  // Writes whole frames; false when the device stalled or failed, or a stop was requested.
  bool Write(const std::uint8_t* frames, std::size_t count, std::stop_token stop);
  // Returns when everything written has been played, a stop is requested, or the device
  // has taken much longer than its buffer's length.
  void Drain(std::stop_token stop);

 private:
  AlsaPcm(_snd_pcm* pcm, std::size_t frameBytes, std::chrono::microseconds bufferTime);
  bool WaitForRoom(int& stalledMs);

  _snd_pcm* pcm_;
  std::size_t frameBytes_;
  std::chrono::microseconds bufferTime_;
};
