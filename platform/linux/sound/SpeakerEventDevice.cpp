/*
 * Finds an input device that can sound tones and drives it by writing event records to its
 * descriptor. Entries with the speaker's udev name are tried first, and the other event devices
 * are probed only when none of those opens. The resulting descriptor, or -1, belongs to one
 * object, which closes it when destroyed.
 */
#include "platform/linux/sound/SpeakerEventDevice.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zarn {

namespace fs = std::filesystem;

namespace {

int OpenForWriting(const fs::path& path) {
  return open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
}

bool TakesToneEvents(int fd) {
  unsigned long sounds = 0;
  // SND_TONE is bit 2 of the mask, so 0x6 passes and 0x2 does not.
  return ioctl(fd, EVIOCGBIT(EV_SND, sizeof sounds), &sounds) >= 0 && (sounds >> SND_TONE & 1) != 0;
}

// The directory's entries whose names pass the test, in name order.
template <typename Test>
std::vector<fs::path> Entries(const fs::path& dir, Test test) {
  std::vector<fs::path> found;
  std::error_code error;
  // With the error code a missing directory gives an empty list instead of an exception.
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (test(entry.path().filename().string())) found.push_back(entry.path());
  }
  // Directories are listed in no fixed order; sorting keeps the choice repeatable. It is text
  // order, so event10 comes before event2.
  std::sort(found.begin(), found.end());
  return found;
}

// udev gives the PC speaker this name, so it is trusted without asking the device.
int OpenNamedSpeaker(const fs::path& inputDir) {
  for (const auto& path : Entries(inputDir / "by-path",
                                  [](const std::string& n) { return n.ends_with("-event-spkr"); })) {
    if (const int fd = OpenForWriting(path); fd >= 0) return fd;
  }
  return -1;
}

int OpenAnyToneDevice(const fs::path& inputDir) {
  for (const auto& path :
       Entries(inputDir, [](const std::string& n) { return n.starts_with("event"); })) {
    const int fd = OpenForWriting(path);
    if (fd < 0) continue;
    if (TakesToneEvents(fd)) return fd;
    close(fd);
  }
  return -1;
}

}  // namespace

SpeakerEventDevice SpeakerEventDevice::Find(const fs::path& inputDir) {
  const int fd = OpenNamedSpeaker(inputDir);
  return SpeakerEventDevice(fd >= 0 ? fd : OpenAnyToneDevice(inputDir));
}

SpeakerEventDevice::SpeakerEventDevice(SpeakerEventDevice&& other) noexcept : fd_(other.fd_) {
  // The source gives up the descriptor, or its destructor would close the one now in use here.
  other.fd_ = -1;
}

SpeakerEventDevice::~SpeakerEventDevice() {
  if (fd_ >= 0) close(fd_);
}

bool SpeakerEventDevice::Tone(int frequency) {
  if (fd_ < 0) return false;
  input_event event{};
  event.type = EV_SND;
  event.code = SND_TONE;
  event.value = frequency;
  return write(fd_, &event, sizeof event) == static_cast<ssize_t>(sizeof event);
}

}  // namespace zarn
