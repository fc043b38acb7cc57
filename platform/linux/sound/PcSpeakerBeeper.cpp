#include "platform/linux/sound/PcSpeakerBeeper.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/linux/sound/SpeakerEventDevice.h"
#include "platform/linux/sound/SquareTone.h"
#include "tonegen/SoundOutput.h"

namespace zarn {

namespace {

using Clock = std::chrono::steady_clock;

// Long tones go to the sound output in pieces, so that no image grows large.
constexpr int kLongestPieceMs = 1000;

bool Audible(int frequency) { return frequency >= 20 && frequency <= 20000; }

void SoundThroughOutput(int frequency, int milliseconds) {
  for (int left = milliseconds; left > 0; left -= kLongestPieceMs) {
    const auto image = SquareToneImage(frequency, std::min(left, kLongestPieceMs));
    TheSoundOutput().PlaySync(image.data(), image.size());
  }
}

}  // namespace

PcSpeakerBeeper::PcSpeakerBeeper() : PcSpeakerBeeper("/dev/input") {}

PcSpeakerBeeper::PcSpeakerBeeper(std::filesystem::path inputDir) : inputDir_(std::move(inputDir)) {}

PcSpeakerBeeper::~PcSpeakerBeeper() = default;

void PcSpeakerBeeper::Beep(int frequency, int milliseconds) {
  if (milliseconds <= 0) return;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  if (Audible(frequency)) {
    SpeakerEventDevice* speaker = Speaker();
    if (speaker && speaker->Tone(frequency)) {
      std::this_thread::sleep_until(end);
      speaker->Tone(0);
      return;
    }
    SoundThroughOutput(frequency, milliseconds);
  }
  // The output may have had no device and returned early; the caller still gets the full wait.
  std::this_thread::sleep_until(end);
}

SpeakerEventDevice* PcSpeakerBeeper::Speaker() {
  std::call_once(looked_, [this] {
    auto found = SpeakerEventDevice::Find(inputDir_);
    if (found.Present()) speaker_ = std::make_unique<SpeakerEventDevice>(std::move(found));
  });
  return speaker_.get();
}

}  // namespace zarn
