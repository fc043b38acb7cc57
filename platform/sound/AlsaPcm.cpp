#include "platform/sound/AlsaPcm.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr unsigned kLatencyUs = 60000;
constexpr int kWaitSliceMs = 20;
// A device that accepts nothing for this long is taken as stuck.
constexpr int kStallLimitMs = 2000;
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
  return std::unique_ptr<AlsaPcm>(new AlsaPcm(pcm, format.FrameBytes(), bufferTime));
}

AlsaPcm::AlsaPcm(snd_pcm_t* pcm, std::size_t frameBytes, std::chrono::microseconds bufferTime)
    : pcm_(pcm), frameBytes_(frameBytes), bufferTime_(bufferTime) {}

AlsaPcm::~AlsaPcm() {
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
}

bool AlsaPcm::Write(const std::uint8_t* frames, std::size_t count, std::stop_token stop) {
  int stalledMs = 0;
  while (count > 0) {
    if (stop.stop_requested()) return false;
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, frames, count);
    if (written == -EAGAIN) {
      if (!WaitForRoom(stalledMs)) return false;
    } else if (written < 0) {
      if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
    } else {
      stalledMs = 0;
      frames += static_cast<std::size_t>(written) * frameBytes_;
      count -= static_cast<std::size_t>(written);
    }
  }
  return true;
}

bool AlsaPcm::WaitForRoom(int& stalledMs) {
  const int ready = snd_pcm_wait(pcm_, kWaitSliceMs);
  if (ready < 0) return snd_pcm_recover(pcm_, ready, 1) >= 0;
  if (ready == 0) stalledMs += kWaitSliceMs;
  return stalledMs < kStallLimitMs;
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
