// One open ALSA playback stream on the "default" device, set up for one sound format.
// Never blocks for long: the device is opened non-blocking and every wait has a time limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/linux/sound/PcmStream.h"

struct _snd_pcm;

namespace zarn {

class AlsaPcm final : public PcmStream {
 public:
  // The stream, or nothing when the device cannot be opened or does not take the format;
  // then why, if given, receives ALSA's reason. ALSA's own error messages are silenced for
  // the whole process on the first call.
  static std::unique_ptr<AlsaPcm> Open(const PcmSound& format, std::string* why = nullptr);
  ~AlsaPcm() override;
  AlsaPcm(const AlsaPcm&) = delete;
  AlsaPcm& operator=(const AlsaPcm&) = delete;

  bool Fits(const PcmSound& sound) const override;
  bool Restart() override;
  // Gives up when the device takes no frame for two seconds.
  PcmWriteResult Write(const std::uint8_t* frames, std::size_t count, std::stop_token stop) override;
  void Drain(std::stop_token stop) override;
  void Discard() override;

 private:
  AlsaPcm(_snd_pcm* pcm, const PcmSound& format, std::chrono::microseconds bufferTime);

  _snd_pcm* pcm_;
  int channels_;
  int bitsPerSample_;
  unsigned sampleRate_;
  std::chrono::microseconds bufferTime_;
  PcmCalls calls_;
};

}  // namespace zarn
