// An open playback stream for one sound format, as the sound output uses it: ALSA's in the
// program, recording fakes in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

#include "platform/linux/sound/PcmWriteLoop.h"
#include "platform/linux/sound/WaveImage.h"

namespace zarn {

class PcmStream {
 public:
  virtual ~PcmStream() = default;  // discards whatever has not been played yet, then closes

  // True when the stream was opened for the format of this sound.
  virtual bool Fits(const PcmSound& sound) const = 0;
  // Makes the stream ready for a new sound after one has ended or been cut off; false when
  // the stream cannot be used again.
  virtual bool Restart() = 0;
  virtual PcmWriteResult Write(const std::uint8_t* frames, std::size_t count, std::stop_token stop) = 0;
  // Returns when everything written has been played, a stop is requested, or the device
  // has taken much longer than its buffer's length.
  virtual void Drain(std::stop_token stop) = 0;
  // Throws away what has been written but not yet played.
  virtual void Discard() = 0;
};

// Opens a stream for the sound's format; nothing when there is no usable device, and then
// why says the reason.
using PcmOpener = std::function<std::unique_ptr<PcmStream>(const PcmSound& format, std::string& why)>;

}  // namespace zarn
