// Marsh Loop's tests as a writer's own, on the kit's Zarn::Testing alone: built with the
// example out of the tree (CMake's BUILD_TESTING) and run by ctest, for Windows under Wine.
// The tree's fuller tests of the rules are in its tests/examples/.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "LoopSave.h"
#include "testing/TestScreen.h"

using namespace zarn;

namespace {

// A shift some minutes in: trains offered, the clock moved on.
std::vector<std::uint8_t> PlayMinutes(marsh::LoopLine& game, int minutes) {
  game.NewGame();
  for (int i = 0; i < minutes * marsh::kTicksPerMinute; ++i) game.Tick();
  return marsh::SaveBytes(game);
}

}  // namespace

TEST(MarshLoopOnTheKit, ASavedShiftLoadsBackByteForByte) {
  TestScreen screen(110, 30, marsh::kTicksPerMinute);
  marsh::LoopLine game(screen.System());
  const auto saved = PlayMinutes(game, 3);
  const int clock = game.Clock();

  game.NewGame();
  ASSERT_NE(marsh::SaveBytes(game), saved);
  marsh::LoadBytes(game, saved);
  EXPECT_EQ(marsh::SaveBytes(game), saved);
  EXPECT_EQ(game.Clock(), clock);
}

TEST(MarshLoopOnTheKit, ACutSaveIsRefusedAndTheGameKept) {
  TestScreen screen(110, 30, marsh::kTicksPerMinute);
  marsh::LoopLine game(screen.System());
  const auto saved = PlayMinutes(game, 2);
  const auto running = PlayMinutes(game, 4);

  for (const std::size_t length : {std::size_t{0}, saved.size() / 2, saved.size() - 1}) {
    const std::vector<std::uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_THROW(marsh::LoadBytes(game, cut), marsh::SaveError) << length << " bytes";
    EXPECT_EQ(marsh::SaveBytes(game), running) << "after " << length << " bytes";
  }
}
