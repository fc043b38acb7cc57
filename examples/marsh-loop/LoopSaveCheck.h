// What a save may claim: only what some shift, played by the rules, can reach. Each refusal
// names the field and says what the rules allow, for the player's message.
#pragma once

#include <optional>
#include <string>

#include "LoopLine.h"

namespace marsh {

// Why the game, freshly loaded into the system object and the line, is none that a shift can
// make; nothing when it is one. Adopts the loaded timetable and pace once their values are
// known to be sound.
std::optional<std::string> CheckLoadedGame(LoopLine& game);

}  // namespace marsh
