// Writing whole frames to a non-blocking playback device that may take some of them, none, or
// stop taking any at all.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>

namespace zarn {

enum class PcmWriteResult {
  Written,  // every frame was taken
  Stopped,  // a stop was requested first
  GaveUp,   // the device failed, or took nothing for the stall limit
};

// The device calls the loop needs, with ALSA's conventions: a negative result is -errno.
struct PcmCalls {
  std::function<long(const std::uint8_t* frames, std::size_t count)> write;  // frames taken
  std::function<int(int milliseconds)> wait;  // above 0: room; 0: timed out
  std::function<int(int error)> recover;      // 0 when the stream can go on after the error
};

// A write that takes no frame is no progress, however often the device answers at once.
PcmWriteResult WriteAllFrames(const PcmCalls& device, const std::uint8_t* frames, std::size_t count,
                              std::size_t frameBytes, std::stop_token stop,
                              std::chrono::milliseconds stallLimit);

}  // namespace zarn
