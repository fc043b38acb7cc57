// What a save may claim: only what some shift, played by the rules, can reach. Each refusal
// names the field and says what the rules allow, for the player's message.
#pragma once

#include <optional>
#include <string>

#include "LoopLine.h"

namespace marsh {
using namespace zarn;

// Why the game, freshly loaded into the system object and the line, is none that a shift can
// make, as the player is told; nothing when it is one. A save of an earlier version is taken
// as one of this version when this version's rules allow it, and refused saying so when not.
// Adopts the loaded timetable and pace once their values are known to be sound.
std::optional<std::string> CheckLoadedGame(LoopLine& game);
// The rules themselves, which every game obeys after each tick and move: each train's run
// agrees with its departure and its section's count, the points with every cleared route, the
// score and the log with the moves the time gone allows. Why not, or nothing.
std::optional<std::string> CheckRules(const LoopLine& game);

}  // namespace marsh
