// The crossing's own test on Zarn::Testing, as the guide's "Testing your simulation" shows:
// no display, no real time, no disk. Its save and load are the guide's, word for word.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/Delay.h"
#include "framework/Shortcuts.h"
#include "framework/StateLoad.h"
#include "framework/StateObjects.h"
#include "framework/Stream.h"
#include "framework/System.h"
#include "framework/UserMessages.h"
#include "testing/TestScreen.h"

using namespace zarn;

namespace {

constexpr int kLoweringTicks = 6;

class MyGame {
 public:
  StateObjectList Saved();
  std::string Check() const;
  std::vector<std::uint8_t> Save();
  void Load(const std::vector<std::uint8_t>& bytes);

  TTick barrier_;
  struct {
    TTrTime Booked;
    TDistance Run;
  } train_;
};

// One list for both, so that saving and loading never disagree on the order.
StateObjectList MyGame::Saved() { return {TheSystem, &barrier_, &train_.Booked, &train_.Run}; }

std::string MyGame::Check() const {   // empty: a game can hold this
  if (barrier_.Tick() > kLoweringTicks)
    return "the barrier's count " + std::to_string(barrier_.Tick()) + " is longer than lowering takes";
  return {};
}

std::vector<std::uint8_t> MyGame::Save() {
  TMemoryStream stream;
  SaveStates(Saved(), stream);
  return stream.Bytes();   // then WriteFileReplacing
}

void MyGame::Load(const std::vector<std::uint8_t>& bytes) {   // from ReadSmallFile
  TMemoryStream stream(bytes);
  try {
    LoadStates(Saved(), stream, [this] { return Check(); });
  } catch (const EStateLoadError& e) {
    ShowUserMessage("The saved game cannot be loaded: " + std::string(e.what()) + ".");
  }
}

// A good save comes back; a cut one is refused and the game stays as it was.
bool SavesAndLoads() {
  MyGame game;
  game.barrier_.SetTick(3);
  const std::vector<std::uint8_t> saved = game.Save();
  game.barrier_.SetTick(5);
  const std::vector<std::uint8_t> running = game.Save();
  TMemoryStream cut(std::vector<std::uint8_t>(saved.begin(), saved.end() - 2));
  try {
    LoadStates(game.Saved(), cut, [&] { return game.Check(); });
    return false;
  } catch (const EStateLoadError& e) {
    if (std::string(e.what()).find("record 4 of 4 (TDistance)") == std::string::npos) return false;
  }
  if (game.Save() != running) return false;
  game.Load(saved);
  return game.barrier_.Tick() == 3 && game.Save() == saved;
}

}  // namespace

int main() {
  TestScreen screen(40, 12);
  WriteAt(2, 2, "BARRIERS UP");
  screen.Clock().OnEvents = [&] { screen.System().SetKey('b'); };
  Delay(6000);
  const bool ok = screen.Canvas().RowText(2) == " BARRIERS UP" && screen.Clock().Now == 6000 &&
                  screen.System().KeyPressed() && screen.Canvas().At(2, 2).Fore == clNormalText &&
                  SavesAndLoads();
  std::printf("%s\n", ok ? "crossing test passed" : "crossing test FAILED");
  return ok ? 0 : 1;
}
