#include "platform/sound/AlsaSoundOutput.h"

#include <algorithm>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/AlsaPcm.h"
#include "platform/sound/ChannelVolume.h"
#include "platform/sound/WaveImage.h"

namespace {

// Short enough that a volume change or a stop is heard promptly.
constexpr unsigned kChunksPerSecond = 50;

// Writes the sound once, scaled by the volume in force as each chunk is written.
bool WriteOnce(AlsaPcm& pcm, const PcmSound& sound, const std::atomic<std::uint32_t>& volume,
               std::vector<std::uint8_t>& scratch, std::stop_token stop) {
  const std::size_t chunkFrames = std::max<std::size_t>(1, sound.sampleRate / kChunksPerSecond);
  const std::size_t frameBytes = sound.FrameBytes();
  scratch.resize(chunkFrames * frameBytes);
  for (std::size_t frame = 0; frame < sound.Frames(); frame += chunkFrames) {
    const std::size_t count = std::min(chunkFrames, sound.Frames() - frame);
    ApplyVolume(sound.data.data() + frame * frameBytes, scratch.data(), count, sound.channels,
                sound.bitsPerSample, volume.load());
    if (!pcm.Write(scratch.data(), count, stop)) return false;
  }
  return true;
}

// Gives the reason when the sound could not be played to its end, unless it was stopped.
std::optional<std::string> Play(const PcmSound& sound, bool loop, const std::atomic<std::uint32_t>& volume,
                                std::stop_token stop) {
  std::string why;
  const auto pcm = AlsaPcm::Open(sound, &why);
  if (!pcm) return why;
  std::vector<std::uint8_t> scratch;
  do {
    if (!WriteOnce(*pcm, sound, volume, scratch, stop)) {
      if (stop.stop_requested()) return std::nullopt;
      return "the device stopped taking sound";
    }
  } while (loop);
  pcm->Drain(stop);
  return std::nullopt;
}

}  // namespace

AlsaSoundOutput::~AlsaSoundOutput() { Stop(); }

void AlsaSoundOutput::PlaySync(const std::uint8_t* image, std::size_t size) {
  Start(image, size, false, true);
}

void AlsaSoundOutput::PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) {
  Start(image, size, loop, false);
}

void AlsaSoundOutput::Stop() {
  std::lock_guard lock(mutex_);
  StopWorker();
}

std::uint32_t AlsaSoundOutput::GetVolume() { return volume_.load(); }

void AlsaSoundOutput::SetVolume(std::uint32_t volume) { volume_.store(volume); }

bool AlsaSoundOutput::HasSeparateChannelVolume() { return true; }

void AlsaSoundOutput::Start(const std::uint8_t* image, std::size_t size, bool loop, bool sync) {
  auto sound = ParseWaveImage(image, size);
  std::promise<void> ended;
  std::future<void> played = ended.get_future();
  {
    std::lock_guard lock(mutex_);
    StopWorker();
    if (!sound) return;
    worker_ = std::jthread([this, sound = std::move(*sound), loop,
                            ended = std::move(ended)](std::stop_token stop) mutable {
      const auto failure = Play(sound, loop, volume_, stop);
      if (failure && reportFailure_) reportFailure_(*failure);
      ended.set_value();
    });
  }
  // Waited for outside the lock, so that another thread's Stop can end the sound.
  if (sync) played.wait();
}

void AlsaSoundOutput::StopWorker() {
  if (!worker_.joinable()) return;
  worker_.request_stop();
  worker_.join();
}
