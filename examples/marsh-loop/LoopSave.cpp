#include "LoopSave.h"

#include "framework/ProgramValues.h"
#include "framework/Stream.h"
#include "framework/FileReplacement.h"

namespace marsh {

namespace {

// Larger than any save of this game; a bigger file is not one.
constexpr std::size_t kSaveLimit = 64 * 1024;
// Far beyond any score a shift can give or take.
constexpr int kScoreLimit = 100000;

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

// What no game of this shift can hold: a clock, a booked or a run's time outside the shift, a
// state or road that does not exist, a count beyond its run, a score no shift can reach.
bool Plausible(const TSystem& system, const LineState& line) {
  const int start = ClockMinutes(kStartHour, kStartMinute), end = ClockMinutes(kEndHour, kEndMinute);
  if (system.FStartTime != start || system.FEndTime != end) return false;
  if (system.FClock < start || system.FClock > end) return false;
  for (const auto& section : line.Sections)
    if (section.Tick() < 0 || section.Tick() > kSectionTicks) return false;
  for (const auto& points : line.Points)
    if (points.Tick() < 0 || points.Tick() > kPointsTicks || (points.HoldValue(0) != kMainRoad &&
                                                              points.HoldValue(0) != kLoopRoad))
      return false;
  for (const auto& time : line.Times) {
    if ((time.TimeFlag() & 0x0F) > static_cast<int>(TrainState::Arrived) || (time.TimeFlag() & 0x80)) return false;
    if (time.TimeValue() < static_cast<std::uint32_t>(start) || time.TimeValue() > static_cast<std::uint32_t>(end))
      return false;
  }
  auto inShift = [&](std::uint32_t minute) {
    return minute == 0 || (minute >= static_cast<std::uint32_t>(start) && minute <= static_cast<std::uint32_t>(end));
  };
  for (const auto& run : line.Runs)
    if (run.DistValue1() > 2 * kSectionChains || !inShift(run.DistValue2()) || !inShift(run.DistValue3()))
      return false;
  return system.FStateValueC >= -kScoreLimit && system.FStateValueC <= kScoreLimit;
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
  TSystem& system = game.System();
  system.LoadState(stream);
  LineState line;
  LoadLine(line, stream);
  if (!Plausible(system, line)) {
    TMemoryStream undo(before);
    system.LoadState(undo);
    throw SaveError("it holds values no game can have: it is damaged");
  }
  game.State() = line;
}

std::string SaveFileName() { return ProgramDir + ProgramName + "." + SaveExtension; }

void SaveToFile(LoopLine& game, const std::string& path) {
  const std::vector<std::uint8_t> bytes = SaveBytes(game);
  std::string why;
  if (!WriteFileReplacing(path, bytes.data(), bytes.size(), &why))
    throw SaveError("The game could not be saved to " + path + ": " + why + ".");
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
