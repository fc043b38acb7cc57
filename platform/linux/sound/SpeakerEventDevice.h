// The PC speaker as the kernel offers it: an input device that takes tone events.
#pragma once

#include <filesystem>

namespace zarn {

class SpeakerEventDevice {
 public:
  // Looks under inputDir (normally /dev/input) for a writable speaker: first the by-path
  // entries udev names "*-event-spkr", then any event device that takes tone events.
  static SpeakerEventDevice Find(const std::filesystem::path& inputDir);
  SpeakerEventDevice(SpeakerEventDevice&& other) noexcept;
  SpeakerEventDevice& operator=(SpeakerEventDevice&&) = delete;
  ~SpeakerEventDevice();

  bool Present() const { return fd_ >= 0; }
  // Sounds the frequency in Hz until the next call; 0 silences. False when the write failed.
  bool Tone(int frequency);

 private:
  explicit SpeakerEventDevice(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace zarn
