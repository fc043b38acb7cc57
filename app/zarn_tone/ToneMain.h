// The zarn-tone command from its arguments to its exit status, for every system: the entry
// of each system only supplies its sound output and its painter.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/zarn_tone/ToneOptions.h"
#include "tonegen/SoundOutput.h"

// Makes the sound output when a command plays; report is called when a sound cannot be played.
using ToneSoundFactory = std::function<std::unique_ptr<zarn::SoundOutput>(void (*report)(const std::string& why))>;

int RunToneMain(int argc, char** argv, const ToneSoundFactory& makeSound, const TonePlotter& plot);
