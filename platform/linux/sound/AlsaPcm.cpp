#include "platform/linux/sound/AlsaPcm.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace zarn {

namespace {

constexpr unsigned kLatencyUs = 60000;
// A device that accepts nothing for this long is taken as stuck.
constexpr auto kStallLimit = std::chrono::milliseconds(2000);
constexpr auto kPollInterval = std::chrono::milliseconds(5);
// What is left to drain is at most one buffer; a device that needs much longer is stuck.
constexpr auto kDrainMargin = std::chrono::milliseconds(500);

// Sound is optional for this program: a missing or busy device must not print anything.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsaErrors() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(IgnoreAlsaError); });
}

// After our data the device plays silence, not stale buffer contents, until it is stopped.
void SilenceWhatHasBeenPlayed(snd_pcm_t* pcm) {
  snd_pcm_sw_params_t* sw = nullptr;
  snd_pcm_sw_params_alloca(&sw);
  snd_pcm_uframes_t boundary = 0;
  if (snd_pcm_sw_params_current(pcm, sw) < 0 || snd_pcm_sw_params_get_boundary(sw, &boundary) < 0)
    return;
  snd_pcm_sw_params_set_silence_threshold(pcm, sw, 0);
  snd_pcm_sw_params_set_silence_size(pcm, sw, boundary);
  snd_pcm_sw_params(pcm, sw);
}

}  // namespace

std::unique_ptr<AlsaPcm> AlsaPcm::Open(const PcmSound& format, std::string* why) {
  SilenceAlsaErrors();
  const auto failed = [why](const char* what, int error) {
    if (why) *why = std::string(what) + ": " + snd_strerror(error);
    return nullptr;
  };
  snd_pcm_t* pcm = nullptr;
  if (const int error = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK); error < 0)
    return failed("cannot open the device", error);
  const auto sampleFormat = format.bitsPerSample == 16 ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U8;
  if (const int error = snd_pcm_set_params(pcm, sampleFormat, SND_PCM_ACCESS_RW_INTERLEAVED,
                                           static_cast<unsigned>(format.channels), format.sampleRate, 1,
                                           kLatencyUs);
      error < 0) {
    snd_pcm_close(pcm);
    return failed("the device does not take the sound's format", error);
  }
  SilenceWhatHasBeenPlayed(pcm);
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  snd_pcm_get_params(pcm, &bufferFrames, &periodFrames);
  const auto bufferTime = std::chrono::microseconds(bufferFrames * 1000000ULL / format.sampleRate);
  return std::unique_ptr<AlsaPcm>(new AlsaPcm(pcm, format, bufferTime));
}

AlsaPcm::AlsaPcm(snd_pcm_t* pcm, const PcmSound& format, std::chrono::microseconds bufferTime)
    : pcm_(pcm),
      channels_(format.channels),
      bitsPerSample_(format.bitsPerSample),
      sampleRate_(format.sampleRate),
      bufferTime_(bufferTime) {
  calls_.write = [pcm](const std::uint8_t* frames, std::size_t count) -> long {
    return snd_pcm_writei(pcm, frames, count);
  };
  calls_.wait = [pcm](int ms) { return snd_pcm_wait(pcm, ms); };
  calls_.recover = [pcm](int error) { return snd_pcm_recover(pcm, error, 1); };
}

AlsaPcm::~AlsaPcm() {
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
}

bool AlsaPcm::Fits(const PcmSound& sound) const {
  return sound.channels == channels_ && sound.bitsPerSample == bitsPerSample_ && sound.sampleRate == sampleRate_;
}

bool AlsaPcm::Restart() {
  // A drained or stopped stream waits in its set-up state; preparing it makes it take frames again.
  if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) return true;
  snd_pcm_drop(pcm_);
  return snd_pcm_prepare(pcm_) >= 0;
}

void AlsaPcm::Discard() { snd_pcm_drop(pcm_); }

PcmWriteResult AlsaPcm::Write(const std::uint8_t* frames, std::size_t count, std::stop_token stop) {
  return WriteAllFrames(calls_, frames, count, static_cast<std::size_t>(channels_) * (bitsPerSample_ / 8), stop,
                        kStallLimit);
}

void AlsaPcm::Drain(std::stop_token stop) {
  // Plugins that drain on their own finish here; the others leave the application to wait.
  if (snd_pcm_drain(pcm_) != -EAGAIN) return;
  const auto deadline = std::chrono::steady_clock::now() + bufferTime_ + kDrainMargin;
  while (!stop.stop_requested() && std::chrono::steady_clock::now() < deadline) {
    snd_pcm_avail_update(pcm_);  // lets user-space plugins notice the end
    if (snd_pcm_state(pcm_) != SND_PCM_STATE_DRAINING) return;
    std::this_thread::sleep_for(kPollInterval);
  }
}

}  // namespace zarn
