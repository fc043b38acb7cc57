/*
 * Exports one function with a C name that allocates the ALSA sound output for its caller.
 */
#include "platform/linux/sound/AlsaSoundOutput.h"
#include "platform/linux/sound/ToneSound.h"

using namespace zarn;

extern "C" __attribute__((visibility("default"))) SoundOutput* ZarnToneMakeSound(
    void (*report)(const std::string& why)) {
  return new AlsaSoundOutput(report);
}
