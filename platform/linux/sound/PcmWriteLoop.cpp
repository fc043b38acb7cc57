#include "platform/linux/sound/PcmWriteLoop.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace zarn {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough not to spin, short enough that a stop is noticed at once.
constexpr int kWaitSliceMs = 20;
// A device that says it has room and then takes nothing is asked again after this pause.
constexpr auto kEmptyWritePause = std::chrono::milliseconds(5);

}  // namespace

PcmWriteResult WriteAllFrames(const PcmCalls& device, const std::uint8_t* frames, std::size_t count,
                              std::size_t frameBytes, std::stop_token stop,
                              std::chrono::milliseconds stallLimit) {
  auto lastProgress = Clock::now();
  while (count > 0) {
    if (stop.stop_requested()) return PcmWriteResult::Stopped;
    if (Clock::now() - lastProgress >= stallLimit) return PcmWriteResult::GaveUp;
    const long written = device.write(frames, count);
    if (written > 0) {
      lastProgress = Clock::now();
      frames += static_cast<std::size_t>(written) * frameBytes;
      count -= std::min(count, static_cast<std::size_t>(written));
    } else if (written == 0) {
      std::this_thread::sleep_for(kEmptyWritePause);
    } else if (written == -EAGAIN) {
      const int ready = device.wait(kWaitSliceMs);
      if (ready < 0 && device.recover(ready) < 0) return PcmWriteResult::GaveUp;
    } else if (device.recover(static_cast<int>(written)) < 0) {
      return PcmWriteResult::GaveUp;
    }
  }
  return PcmWriteResult::Written;
}

}  // namespace zarn
