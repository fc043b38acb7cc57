// Writes the save of a Marsh Loop game in the middle of a crossing to the file named, and
// prints the save's layout: the input of the zarn-state round trip test.
#include <iostream>
#include <memory>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "LoopSave.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: write_sample_save FILE\n";
    return 2;
  }
  using namespace marsh;
  FakeApplication app;
  InstallApplication(&app);
  PosixFileSystem files;
  InstallFileSystem(&files);
  FakeForm form;
  TSystem system(form, 0, 0, kTicksPerMinute, 110, 30, false, false, false);
  TheSystem = &system;
  system.ResetSystem();
  system.SetCellFont(12);
  LoopLine game(system);
  game.NewGame();
  game.Describe(0, "U11");
  for (int i = 0; i < 2 * kTicksPerMinute; ++i) game.Tick();  // 06:02, U11 booked away
  game.ClearSignal(Signal::WestbyStarter);
  game.ClearSignal(Signal::LoopHomeUp);
  game.SwitchPoints(kEastPoints);
  for (int i = 0; i < 4 * kTicksPerMinute; ++i) game.Tick();
  SaveToFile(game, argv[1]);
  std::cout << SaveLayout(system) << "\n";
  TheSystem = nullptr;
  InstallFileSystem(nullptr);
  InstallApplication(nullptr);
  return 0;
}
