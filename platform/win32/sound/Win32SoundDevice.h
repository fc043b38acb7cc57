// Whether Windows has a wave output device to play on, for commands that say when it has not.
#pragma once

#include <optional>
#include <string>

namespace zarn {

// Why nothing can be played ("no wave output device"), or nothing when a device is there.
std::optional<std::string> WaveOutputMissing();

}  // namespace zarn
