// Saving and loading a game: the system object, then the line's state objects, written one
// after another with no header (see SaveLayout).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "LoopLine.h"

namespace marsh {
using namespace zarn;

// A save that cannot be read; the message is for the player.
class SaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The classes of a saved game in stream order, as `zarn-state --layout` takes them.
std::string SaveLayout(const TSystem& system);

std::vector<std::uint8_t> SaveBytes(LoopLine& game);
// Loads a saved game; a save of the wrong length, or one that claims what no shift can make
// (LoopSaveCheck.h), raises SaveError naming what is wrong and leaves the game as it was.
void LoadBytes(LoopLine& game, const std::vector<std::uint8_t>& bytes);

// The save file: NAME.SAV in the program's folder (ProgramDir, ProgramName, SaveExtension).
std::string SaveFileName();
// Write or read the save file; SaveError names the file and the reason.
void SaveToFile(LoopLine& game, const std::string& path);
void LoadFromFile(LoopLine& game, const std::string& path);

}  // namespace marsh
