// The zarn-tone command's sound output on Linux: ALSA's, in a module of its own
// (CommandModule.h), zarn-tone-sound.so, which the command loads only to play, so that an export
// or a usage message neither loads nor binds the ALSA library.
#pragma once

#include <memory>
#include <string>

#include "tonegen/SoundOutput.h"

// The module's file name in the command's folder, and the name of its one entry.
inline constexpr char kToneSoundModule[] = "zarn-tone-sound.so";
inline constexpr char kToneSoundEntry[] = "ZarnToneMakeSound";

// The module's entry: a new ALSA sound output that calls report when a sound cannot be played.
extern "C" zarn::SoundOutput* ZarnToneMakeSound(void (*report)(const std::string& why));
using ToneSoundEntry = decltype(&ZarnToneMakeSound);

// In the command: loads the module and makes its output; when the module cannot be loaded,
// says so through report and gives nothing, so that the tone is built but not heard.
std::unique_ptr<zarn::SoundOutput> MakeToneSound(void (*report)(const std::string& why));
