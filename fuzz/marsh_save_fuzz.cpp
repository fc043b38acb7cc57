// Random bytes loaded as a Marsh Loop save: refused with the game unchanged, or loaded into a
// game that keeps the game's rules, saves and loads back the same, and moves on, keeping the
// rules at every tick: no save may freeze the game or lead it where no shift can.
//
// A run plays a few minutes after the load, not the rest of the shift: a whole shift is up to
// 720 ticks, each checked, and made a run cost milliseconds. The shift's end is still asked
// for: the rules hold the clock between the shift's start and end and ask that a shift at its
// end is over, so a game whose clock moves on a minute every kTicksPerMinute ticks ends at
// 07:30 at the latest. Later moments of a shift are saves the fuzzer reaches through the
// save's own clock and counts.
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

// The screen's rows, which set the log lines a save holds: seven rows hold none, each further
// row one line of 151 bytes. The game's 30 rows give 23 lines, 3.5 KB of text that the rules never
// read, copied half a dozen times a run; two lines keep the log's wrapping and a save of 480 bytes.
constexpr int kRows = 9;

// Enough for a train to leave, be stopped at a signal or points to move, with a minute's
// offers in between; the fuzzer reaches later moments through the save's own clock and counts.
constexpr int kMinutesPlayed = 3;

struct Game {
  FakeApplication app;
  FakeForm form;
  TSystem system{form, 0, 0, marsh::kTicksPerMinute, 110, kRows, false, false, false};
  marsh::LoopLine line{system};
  Game() {
    InstallApplication(&app);
    TheSystem = &system;
    system.ResetSystem();
    system.SetCellFont(12);
  }
};

// The ticks after a load: the rules after each one, and the clock a minute on at least every
// kTicksPerMinute ticks until the shift is over.
void Play(marsh::LoopLine& line) {
  int sinceClockMoved = 0;
  for (int i = 0; i < kMinutesPlayed * marsh::kTicksPerMinute && !line.Over(); ++i) {
    const int clock = line.Clock();
    line.Tick();
    FUZZ_CHECK(!marsh::CheckRules(line));
    sinceClockMoved = line.Clock() == clock ? sinceClockMoved + 1 : 0;
    FUZZ_CHECK(line.Over() || sinceClockMoved < marsh::kTicksPerMinute);
  }
}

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
  Play(game.line);
  return 0;
}
