// Random bytes loaded as a Marsh Loop save: refused with the game unchanged, or loaded into a
// game that keeps the game's rules, saves and loads back the same, and whose shift ends within
// 2000 ticks, keeping the rules at every tick: no save may freeze the game or lead it where no
// shift can.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FakeApplication.h"
#include "FuzzInput.h"
#include "FakeForm.h"
#include "LoopSave.h"
#include "LoopSaveCheck.h"

using namespace zarn;

namespace {

struct Game {
  FakeApplication app;
  FakeForm form;
  TSystem system{form, 0, 0, marsh::kTicksPerMinute, 110, 30, false, false, false};
  marsh::LoopLine line{system};
  Game() {
    InstallApplication(&app);
    TheSystem = &system;
    system.ResetSystem();
    system.SetCellFont(12);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  // A new game is the same every time: its save is made once.
  static const std::vector<std::uint8_t> before = (game.line.NewGame(), marsh::SaveBytes(game.line));
  game.line.NewGame();
  try {
    marsh::LoadBytes(game.line, std::vector<std::uint8_t>(data, data + size));
  } catch (const marsh::SaveError&) {
    if (marsh::SaveBytes(game.line) != before) std::abort();  // a refused save changed the game
    return 0;
  }
  FUZZ_CHECK(!marsh::CheckRules(game.line));
  const std::vector<std::uint8_t> loaded = marsh::SaveBytes(game.line);
  marsh::LoadBytes(game.line, loaded);
  if (marsh::SaveBytes(game.line) != loaded) std::abort();  // a loaded game does not save as it is
  for (int i = 0; i < 2000 && !game.line.Over(); ++i) {
    game.line.Tick();
    FUZZ_CHECK(!marsh::CheckRules(game.line));
  }
  FUZZ_CHECK(game.line.Over());
  return 0;
}
