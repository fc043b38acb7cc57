#include "platform/linux/sound/AlsaSoundOutput.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/sound/AlsaPcm.h"
#include "platform/linux/sound/ChannelVolume.h"
#include "platform/linux/sound/WaveImage.h"

namespace zarn {

namespace {

// Short enough that a volume change or a stop is heard promptly.
constexpr unsigned kChunksPerSecond = 50;

// Writes the sound once, scaled by the volume in force as each chunk is written.
PcmWriteResult WriteOnce(PcmStream& stream, const PcmSound& sound, const std::atomic<std::uint32_t>& volume,
                         std::vector<std::uint8_t>& scratch, std::stop_token stop) {
  const std::size_t chunkFrames = std::max<std::size_t>(1, sound.sampleRate / kChunksPerSecond);
  const std::size_t frameBytes = sound.FrameBytes();
  scratch.resize(chunkFrames * frameBytes);
  for (std::size_t frame = 0; frame < sound.Frames(); frame += chunkFrames) {
    const std::size_t count = std::min(chunkFrames, sound.Frames() - frame);
    ApplyVolume(sound.data.data() + frame * frameBytes, scratch.data(), count, sound.channels,
                sound.bitsPerSample, volume.load());
    const PcmWriteResult result = stream.Write(scratch.data(), count, stop);
    if (result != PcmWriteResult::Written) return result;
  }
  return PcmWriteResult::Written;
}

std::unique_ptr<PcmStream> OpenAlsa(const PcmSound& format, std::string& why) {
  return AlsaPcm::Open(format, &why);
}

}  // namespace

AlsaSoundOutput::AlsaSoundOutput(FailureReporter reportFailure)
    : AlsaSoundOutput(OpenAlsa, Timing{}, std::move(reportFailure)) {}

AlsaSoundOutput::AlsaSoundOutput(PcmOpener opener, Timing timing, FailureReporter reportFailure)
    : opener_(std::move(opener)), timing_(timing), reportFailure_(std::move(reportFailure)) {}

AlsaSoundOutput::~AlsaSoundOutput() {
  std::lock_guard lock(mutex_);
  StopWorker();
  stream_.reset();
}

void AlsaSoundOutput::PlaySync(const std::uint8_t* image, std::size_t size) {
  Start(image, size, false, true);
}

void AlsaSoundOutput::PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) {
  Start(image, size, loop, false);
}

void AlsaSoundOutput::Stop() {
  std::lock_guard lock(mutex_);
  StopWorker();
  StartLingering();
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
    if (!sound) return StartLingering();
    worker_ = std::jthread([this, sound = std::move(*sound), loop,
                            ended = std::move(ended)](std::stop_token stop) mutable {
      const auto failure = Play(sound, loop, stop);
      if (failure && reportFailure_) reportFailure_(*failure);
      ended.set_value();
      Linger(stop);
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

void AlsaSoundOutput::StartLingering() {
  if (stream_) worker_ = std::jthread([this](std::stop_token stop) { Linger(stop); });
}

std::optional<std::string> AlsaSoundOutput::Play(const PcmSound& sound, bool loop, std::stop_token stop) {
  // Already reported when it was given up.
  if (Clock::now() < retryAt_) return std::nullopt;
  std::string why;
  PcmStream* stream = StreamFor(sound, why);
  if (!stream) return why;
  std::vector<std::uint8_t> scratch;
  PcmWriteResult result;
  do {
    result = WriteOnce(*stream, sound, volume_, scratch, stop);
  } while (loop && result == PcmWriteResult::Written && !stop.stop_requested());
  if (result == PcmWriteResult::GaveUp) {
    stream_.reset();
    retryAt_ = Clock::now() + timing_.retryAfter;
    return "the device stopped taking sound";
  }
  if (!stop.stop_requested()) stream->Drain(stop);
  // A stopped sound ends now, not when the device has played its buffer.
  if (stop.stop_requested()) stream->Discard();
  return std::nullopt;
}

// The open stream when it takes this format and can start again, else a newly opened one.
PcmStream* AlsaSoundOutput::StreamFor(const PcmSound& sound, std::string& why) {
  if (stream_ && (!stream_->Fits(sound) || !stream_->Restart())) stream_.reset();
  if (!stream_) stream_ = opener_(sound, why);
  return stream_.get();
}

// Keeps the stream open for the next sound; closes it when none has come in time.
void AlsaSoundOutput::Linger(std::stop_token stop) {
  if (!stream_) return;
  std::mutex mutex;
  std::condition_variable_any wake;
  std::unique_lock lock(mutex);
  wake.wait_for(lock, stop, timing_.keepOpen, [] { return false; });
  if (!stop.stop_requested()) stream_.reset();
}

}  // namespace zarn
