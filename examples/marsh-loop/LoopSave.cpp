/*
 * Turns a running game into bytes or a file and back by handing one list of its state objects to
 * the framework's stream functions. Saving and loading share that list, so its order is the file
 * format. A load writes straight into the running game, is checked there and is undone if refused.
 */
#include "LoopSave.h"

#include "LoopSaveCheck.h"

#include "framework/ProgramValues.h"
#include "framework/StateLoad.h"
#include "framework/Stream.h"
#include "framework/FileReplacement.h"

namespace marsh {
using namespace zarn;

namespace {

// Larger than any save of this game; a bigger file is not one.
constexpr std::size_t kSaveLimit = 64 * 1024;

// The objects of a save in the order of their records: one list for saving and loading.
StateObjectList SavedObjects(LoopLine& game) {
  LineState& line = game.State();
  StateObjectList objects{&game.System()};
  objects.reserve(1 + line.Sections.size() + line.Points.size() + 2 * kTrainCount);
  for (auto& section : line.Sections) objects.push_back(&section);
  for (auto& points : line.Points) objects.push_back(&points);
  for (int t = 0; t < kTrainCount; ++t) {
    objects.push_back(&line.Times[t]);
    objects.push_back(&line.Runs[t]);
  }
  return objects;
}

}  // namespace

std::string SaveLayout(const TSystem& system) {
  // Has to name the classes in the order SavedObjects lists them, with each train's time and run
  // side by side.
  std::string layout = "TSystem:" + std::to_string(system.ScreenSize().Row) + ",TTSect,TTSect,TLocoHold,TLocoHold";
  for (int t = 0; t < kTrainCount; ++t) layout += ",TTrTime,TDistance";
  return layout;
}

std::vector<std::uint8_t> SaveBytes(LoopLine& game) {
  TMemoryStream stream;
  SaveStates(SavedObjects(game), stream);
  return stream.Bytes();
}

void LoadBytes(LoopLine& game, const std::vector<std::uint8_t>& bytes) {
  // Serves only as the measure of length: the running game's own records give the size a save must
  // have.
  const std::vector<std::uint8_t> before = SaveBytes(game);
  if (bytes.size() != before.size())
    throw SaveError("it holds " + std::to_string(bytes.size()) + " bytes where a saved game has " +
                    std::to_string(before.size()) + ": it is damaged or cut short");
  TMemoryStream stream(bytes);
  try {
    // The kit gives every object back as it was when a record or the rules refuse the save.
    LoadStates(SavedObjects(game), stream, [&game]() -> std::string { return CheckLoadedGame(game).value_or(""); });
  } catch (const EStateLoadError& e) {
    // CheckLoadedGame may already have built the refused save's timetable, which is not among the
    // objects given back, so it is built again from the restored state values.
    game.Adopt();
    throw SaveError(e.what());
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
    // Wraps the reason LoadBytes gives, so that the player also learns which file it concerns.
    throw SaveError("The saved game " + path + " cannot be loaded: " + e.what() + ".");
  }
}

}  // namespace marsh
