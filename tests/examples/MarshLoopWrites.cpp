// The two files Marsh Loop writes, one write a run, for the fault-injection script
// (tools/fault_writes.py):
//   marsh_loop_writes save FILE        a game in the middle of a crossing saved to FILE
//   marsh_loop_writes highscore FOLDER a shift's score entered in FOLDER's high-score table
// A failed write prints the message the player would see and exits 1; exit 3 when the game or
// the table shown changed although the write failed.
#include <iostream>
#include <string>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "HighScores.h"
#include "LoopSave.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

namespace {

using namespace marsh;

int Save(LoopLine& game, const std::string& file) {
  game.NewGame();
  game.Describe(0, "U11");
  for (int i = 0; i < 3 * kTicksPerMinute; ++i) game.Tick();
  const std::vector<std::uint8_t> before = SaveBytes(game);
  try {
    SaveToFile(game, file);
  } catch (const SaveError& e) {
    std::cerr << e.what() << "\n";
    return SaveBytes(game) == before ? 1 : 3;
  }
  return SaveBytes(game) == before ? 0 : 3;
}

int EnterScore(const std::string& folder) {
  const HighScoreRecord record = RecordHighScore(folder + "/", HighScoreKey{}, {42, "2026-12-18 06:00"});
  if (record.Problem.empty()) return 0;
  std::cerr << record.Problem << "\n";
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "save" && mode != "highscore") {
    std::cerr << "usage: marsh_loop_writes save FILE | highscore FOLDER\n";
    return 2;
  }
  FakeApplication app;
  InstallApplication(&app);
  PosixFileSystem files;
  InstallFileSystem(&files);
  FakeForm form;
  TSystem system(form, 0, 0, kTicksPerMinute, 110, 30, false, false, false);
  TheSystem = &system;
  system.ResetSystem();
  system.SetCellFont(12);
  int status = 0;
  {
    LoopLine game(system);
    status = mode == "save" ? Save(game, argv[2]) : EnterScore(argv[2]);
  }
  TheSystem = nullptr;
  InstallFileSystem(nullptr);
  InstallApplication(nullptr);
  return status;
}
