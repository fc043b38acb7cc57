// The testing kit a simulation's tests use: the screen read back by cell, a wait that takes no
// time and lets the test act inside it, and a save written and read back in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "framework/Delay.h"
#include "framework/Exceptions.h"
#include "framework/FileReplacement.h"
#include "framework/Shortcuts.h"
#include "framework/System.h"
#include "testing/MemoryFileSystem.h"
#include "testing/TestScreen.h"

using namespace zarn;

TEST(TestingKit, TheScreenReadsBackByCellWithItsColours) {
  TestScreen screen(40, 12, 4, 3);
  WriteAt(2, 1, "LEVEL CROSSING");
  SetHighlightColours();
  WriteAt(5, 3, "UP");
  SetNormalColours();
  EXPECT_EQ(screen.Canvas().RowText(1), " LEVEL CROSSING");
  EXPECT_EQ(screen.Canvas().At(5, 3).Char, 'U');
  EXPECT_EQ(screen.Canvas().At(5, 3).Back, clHighlightBack);
  EXPECT_EQ(screen.Canvas().At(2, 1).Fore, clNormalText);
  const TPoint middle = screen.Middle({7, 4});
  screen.System().RecordClick(middle.X, middle.Y, 0);
  EXPECT_EQ(screen.System().ClickedCell(), (TCell{7, 4}));
  screen.System().ClearRow(1);
  EXPECT_EQ(screen.Canvas().RowText(1), "");
  ShowStatusMessage("Barriers down");  // two seconds of the stepped clock, none of the test's
  EXPECT_EQ(screen.Clock().Now, 2000);
  EXPECT_EQ(screen.Canvas().RowText(MessageRow), std::string(40, ' '));
}

TEST(TestingKit, ATestActsInsideAWait) {
  TestScreen screen;
  screen.Clock().OnEvents = [&] { screen.System().SetKey('b'); };
  Delay(500);
  EXPECT_TRUE(screen.System().KeyPressed());
  EXPECT_EQ(screen.Clock().Now, 500);
}

TEST(TestingKit, SavesGoToFilesInMemory) {
  InstalledMemoryFileSystem files;
  // The careful writer asks the disk whether the folder exists; the bytes stay in memory.
  const std::string name = (std::filesystem::temp_directory_path() / "ZARN-TESTING-KIT.SAV").string();
  const std::uint8_t bytes[] = {1, 2, 3};
  std::string why;
  ASSERT_TRUE(WriteFileReplacing(name, bytes, 3, &why)) << why;
  EXPECT_EQ(files.Files.at(name), std::string("\x01\x02\x03"));
  EXPECT_EQ(ReadSmallFile(name, 2, why), std::nullopt);
  EXPECT_EQ(why, "is larger than 2 bytes");
  files.Files[name] = "ab";
  EXPECT_EQ(ReadSmallFile(name, 64, why), "ab");
  files.ReadOnly[name] = true;
  EXPECT_FALSE(WriteFileReplacing(name, bytes, 3, &why));
}

// A simulation written to poll for its keys in Tick, tested as a writer does: the key recorded
// as the host records it, then ticks. It sees the key once, and a key it did not get to in
// time is replaced by the next.
TEST(TestingKit, ASimulationThatPollsForKeysInTickIsTestedByTicks) {
  struct Signalbox {
    bool paused = false;
    void Tick() {
      if (TheSystem->KeyPressed() && TheSystem->Key() == 'p') paused = !paused;
    }
  };
  TestScreen screen;
  Signalbox game;
  screen.System().SetKey('p');
  game.Tick();
  game.Tick();
  EXPECT_TRUE(game.paused);
  screen.System().SetKey('p');
  screen.System().SetKey('x');
  game.Tick();
  EXPECT_TRUE(game.paused);
  EXPECT_FALSE(screen.System().InputReceived());
}

TEST(TestingKit, AStrictScreenFailsAWriteOutsideTheGrid) {
  TestScreen screen(40, 12);
  WriteAt(41, 2, "x");  // clipped without a word, as the screen does
  screen.FailOnWritesOutsideGrid();
  WriteAt(39, 2, "ab");  // ends in the last column
  WriteAt(39, 3, "abc");  // wraps onto the next row: nothing is lost
  const struct {
    const char* name;
    std::function<void()> write;
    const char* says;
  } cases[] = {
      {"a column past the grid", [] { WriteAt(41, 2, "x"); }, "cell (41, 2) lies outside the 40 x 12 grid"},
      {"a row past the grid", [] { WriteAt(1, 13, "x"); }, "cell (1, 13)"},
      {"row 0", [] { WriteAt(1, 0, "x"); }, "cell (1, 0)"},
      {"longer than a row", [] { WriteAt(1, 2, std::string(41, 'x')); }, "1 characters dropped"},
      {"past a status line's end", [] { WriteAt(35, LastRow, "0123456789"); }, "status text \"0123456789\" at column 35"},
  };
  for (const auto& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EZarnError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
  }
  screen.FailOnWritesOutsideGrid(false);
  EXPECT_NO_THROW(WriteAt(41, 2, "x"));
}
