#include "LoopSave.h"

#include "LoopSaveCheck.h"

#include "framework/ProgramValues.h"
#include "framework/Stream.h"
#include "framework/FileReplacement.h"

namespace marsh {

namespace {

// Larger than any save of this game; a bigger file is not one.
constexpr std::size_t kSaveLimit = 64 * 1024;

void SaveLine(LineState& line, TStream& stream) {
  for (auto& section : line.Sections) section.SaveState(stream);
  for (auto& points : line.Points) points.SaveState(stream);
  for (int t = 0; t < kTrainCount; ++t) {
    line.Times[t].SaveState(stream);
    line.Runs[t].SaveState(stream);
  }
}

void LoadLine(LineState& line, TStream& stream) {
  for (auto& section : line.Sections) section.LoadState(stream);
  for (auto& points : line.Points) points.LoadState(stream);
  for (int t = 0; t < kTrainCount; ++t) {
    line.Times[t].LoadState(stream);
    line.Runs[t].LoadState(stream);
  }
}

}  // namespace

std::string SaveLayout(const TSystem& system) {
  std::string layout = "TSystem:" + std::to_string(system.ScreenSize().Row) + ",TTSect,TTSect,TLocoHold,TLocoHold";
  for (int t = 0; t < kTrainCount; ++t) layout += ",TTrTime,TDistance";
  return layout;
}

std::vector<std::uint8_t> SaveBytes(LoopLine& game) {
  TMemoryStream stream;
  game.System().SaveState(stream);
  SaveLine(game.State(), stream);
  return stream.Bytes();
}

void LoadBytes(LoopLine& game, const std::vector<std::uint8_t>& bytes) {
  const std::vector<std::uint8_t> before = SaveBytes(game);
  if (bytes.size() != before.size())
    throw SaveError("it holds " + std::to_string(bytes.size()) + " bytes where a saved game has " +
                    std::to_string(before.size()) + ": it is damaged or cut short");
  TMemoryStream stream(bytes);
  game.System().LoadState(stream);
  LoadLine(game.State(), stream);
  if (const auto refusal = CheckLoadedGame(game)) {
    TMemoryStream undo(before);
    game.System().LoadState(undo);
    LoadLine(game.State(), undo);
    game.Adopt();
    throw SaveError(*refusal + ": no shift can come to that");
  }
}

std::string SaveFileName() { return ProgramDir + ProgramName + "." + SaveExtension; }

void SaveToFile(LoopLine& game, const std::string& path) {
  const std::vector<std::uint8_t> bytes = SaveBytes(game);
  std::string why;
  if (!WriteFileReplacing(path, bytes.data(), bytes.size(), &why))
    throw SaveError("The game could not be saved to " + path + ": " + why + "." +
                    (why == "is a folder" ? " Move or rename that folder, then save again." : ""));
}

void LoadFromFile(LoopLine& game, const std::string& path) {
  std::string why;
  const auto text = ReadSmallFile(path, kSaveLimit, why);
  if (!text) throw SaveError("The saved game " + path + " could not be read: " + why + ".");
  try {
    LoadBytes(game, std::vector<std::uint8_t>(text->begin(), text->end()));
  } catch (const SaveError& e) {
    throw SaveError("The saved game " + path + " cannot be loaded: " + e.what() + ".");
  }
}

}  // namespace marsh
