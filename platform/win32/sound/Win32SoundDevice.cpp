/*
 * Asks Windows how many wave output devices it has; zero gives the reason text.
 */
#include "platform/win32/sound/Win32SoundDevice.h"

#include <windows.h>
#include <mmsystem.h>

namespace zarn {

std::optional<std::string> WaveOutputMissing() {
  if (waveOutGetNumDevs() == 0) return std::string("no wave output device");
  return std::nullopt;
}

}  // namespace zarn
