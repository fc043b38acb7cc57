/*
 * Gets the sound output from a separately loaded module through its named entry, or reports why
 * that failed.
 */
#include "platform/linux/shell/CommandModule.h"
#include "platform/linux/sound/ToneSound.h"

using namespace zarn;

std::unique_ptr<SoundOutput> MakeToneSound(void (*report)(const std::string& why)) {
  std::string why;
  const auto make = reinterpret_cast<ToneSoundEntry>(CommandModuleEntry(kToneSoundModule, kToneSoundEntry, why));
  if (make == nullptr) {
    report(why);
    return nullptr;
  }
  // The entry returns a raw pointer, owned by the caller from here on.
  return std::unique_ptr<SoundOutput>(make(report));
}
