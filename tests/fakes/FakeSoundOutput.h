// A recording SoundOutput: every play (with a copy of its image), stop and volume call, in order.
// Install with InstallSoundOutput(&fake) and put back with InstallSoundOutput(nullptr).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tonegen/SoundOutput.h"

namespace zarn {

class FakeSoundOutput final : public SoundOutput {
 public:
  enum class Kind { PlaySync, PlayAsync, PlayLoop, Stop, GetVolume, SetVolume, Capabilities };

  struct Event {
    Kind kind;
    std::vector<std::uint8_t> image;  // the plays only
    std::uint32_t volume = 0;         // the volume read or set
  };

  // What the device reports; tests set these.
  std::uint32_t volume = 0xFFFFFFFF;
  bool separateChannelVolume = true;

  std::vector<Event> events;
  // Runs as each play begins, while the tone would sound: a test can look at the screen.
  std::function<void()> OnPlay;

  void PlaySync(const std::uint8_t* image, std::size_t size) override {
    if (OnPlay) OnPlay();
    events.push_back({Kind::PlaySync, {image, image + size}});
  }
  void PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) override {
    if (OnPlay) OnPlay();
    events.push_back({loop ? Kind::PlayLoop : Kind::PlayAsync, {image, image + size}});
  }
  void Stop() override { events.push_back({Kind::Stop, {}}); }
  std::uint32_t GetVolume() override {
    events.push_back({Kind::GetVolume, {}, volume});
    return volume;
  }
  void SetVolume(std::uint32_t v) override {
    volume = v;
    events.push_back({Kind::SetVolume, {}, v});
  }
  bool HasSeparateChannelVolume() override {
    events.push_back({Kind::Capabilities, {}});
    return separateChannelVolume;
  }

  std::size_t Count(Kind kind) const {
    std::size_t n = 0;
    for (const Event& e : events) n += e.kind == kind;
    return n;
  }
  bool Played() const { return Count(Kind::PlaySync) + Count(Kind::PlayAsync) + Count(Kind::PlayLoop) > 0; }
  // The last play's event, or nullptr.
  const Event* LastPlay() const {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      if (it->kind == Kind::PlaySync || it->kind == Kind::PlayAsync || it->kind == Kind::PlayLoop) return &*it;
    }
    return nullptr;
  }
  void Clear() { events.clear(); }
};

}  // namespace zarn
