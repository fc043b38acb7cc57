// Beep on Linux: the PC speaker through its input device's tone events when the program may
// write to it, otherwise a square tone of that pitch through the sound output. Either way
// Beep returns when the tone's length has passed.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "framework/Speaker.h"


namespace zarn {

class SpeakerEventDevice;

class PcSpeakerBeeper final : public Beeper {
 public:
  PcSpeakerBeeper();
  // Looks for the speaker under inputDir instead of /dev/input.
  explicit PcSpeakerBeeper(std::filesystem::path inputDir);
  ~PcSpeakerBeeper() override;

  void Beep(int frequency, int milliseconds) override;

 private:
  SpeakerEventDevice* Speaker();  // looked for once, at the first beep

  std::filesystem::path inputDir_;
  std::once_flag looked_;
  std::unique_ptr<SpeakerEventDevice> speaker_;
};

}  // namespace zarn
