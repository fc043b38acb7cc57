// What the end of a shift says: how each train made its part of the score, and the shift
// entered in the table of best shifts in the player's data folder.
#pragma once

#include <string>

#include "LoopLine.h"

namespace marsh {
using namespace zarn;

// The game's folder in the user's data folder, where the best shifts are kept.
inline constexpr const char* kDataFolderName = "MarshLoop";

// A line a train, then the wrong descriptions and the score, each line ended by CR LF.
std::string ScoreExplained(const LoopLine& game);
// Enters the shift in its table (timetable and pace) and lists that table, or says why the
// table is not kept.
std::string HighScoresAfter(const LoopLine& game);

}  // namespace marsh
