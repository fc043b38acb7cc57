// The high-score tables: kept best first per timetable and pace, written and read back as
// text, and a damaged file refused and left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakeApplication.h"
#include "HighScores.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

using namespace marsh;

namespace {

class HighScoresTest : public ::testing::Test {
 protected:
  // The installed file system is a pointer to this fixture's own member, so TearDown has to
  // withdraw it before the fixture is destroyed. Process numbers come round again, so a folder
  // left by an earlier run is removed before the new one is made.
  void SetUp() override {
    InstallFileSystem(&files);
    // A folder of this process's own: ctest runs the cases side by side, each a process.
    folder = (std::filesystem::path(::testing::TempDir()) / ("high-scores-test-" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    InstallFileSystem(nullptr);
  }
  // Gives the file's raw text for exact comparison. A file that is not there reads as an empty
  // string.
  std::string FileText() const {
    std::ifstream in(folder + kHighScoreFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  PosixFileSystem files;
  std::string folder;
};

// The first two keys differ in pace alone, which shows that pace by itself separates two tables.
const HighScoreKey kFirstNormal{1, Difficulty::Easy, Pace::Normal};
const HighScoreKey kFirstSlow{1, Difficulty::Easy, Pace::Slow};
const HighScoreKey kHardFast{4711, Difficulty::Hard, Pace::Fast};

}  // namespace

TEST_F(HighScoresTest, EachTableKeepsTheBestFiveBestFirstAndTheTablesRoundTrip) {
  HighScoreTables tables;
  EXPECT_EQ(EnterHighScore(tables, kFirstNormal, {40, "2026-12-16 01:00"}), 1);
  EXPECT_EQ(EnterHighScore(tables, kFirstNormal, {55, "2026-12-16 01:10"}), 1);
  EXPECT_EQ(EnterHighScore(tables, kFirstNormal, {40, "2026-12-16 01:20"}), 3);  // after the earlier 40
  EXPECT_EQ(EnterHighScore(tables, kFirstSlow, {12, "2026-12-16 01:30"}), 1);     // a table of its own
  EXPECT_EQ(EnterHighScore(tables, kHardFast, {60, "2026-12-16 01:40"}), 1);
  // With 55, 40 and 40 entered, these three make the order 55, 50, 45, 42, 40, 40. One too many is
  // held, so the last drops out: the 40 of 01:20, since an equal score ranks behind the earlier
  // one. The 40 of 01:00 stays at the back, and 39 then earns place 0.
  for (int score : {50, 45, 42}) EnterHighScore(tables, kFirstNormal, {score, "2026-12-16 02:00"});
  EXPECT_EQ(EnterHighScore(tables, kFirstNormal, {39, "2026-12-16 02:10"}), 0);  // not among the best
  ASSERT_EQ(tables[kFirstNormal].size(), kHighScoresKept);
  EXPECT_EQ(tables[kFirstNormal].front().Score, 55);
  EXPECT_EQ(tables[kFirstNormal].back().Score, 40);
  EXPECT_EQ(tables[kFirstNormal].back().When, "2026-12-16 01:00");

  const std::string text = FormatHighScores(tables);
  std::string why;
  const auto again = ParseHighScores(text, why);
  ASSERT_TRUE(again) << why;
  // Comparing the formatted text covers every table, key and time at once, without a comparison
  // for each field.
  EXPECT_EQ(FormatHighScores(*again), text);
  EXPECT_EQ(again->at(kHardFast).front().Score, 60);
}

TEST_F(HighScoresTest, AShiftIsEnteredInTheFileInTheDataFolder) {
  auto first = RecordHighScore(folder, kFirstNormal, {48, "2026-12-16 01:00"});
  EXPECT_EQ(first.Problem, "");
  EXPECT_EQ(first.Place, 1);
  // Nothing is passed from the first call to the second, so the 48 found behind the 52 must have
  // come from the file.
  auto second = RecordHighScore(folder, kFirstNormal, {52, "2026-12-16 01:30"});
  EXPECT_EQ(second.Place, 1);
  ASSERT_EQ(second.Table.size(), 2u);
  EXPECT_EQ(second.Table[1].Score, 48);
  EXPECT_EQ(FileText(), "Marsh Loop high scores 1\n1 easy normal 52 2026-12-16 01:30\n1 easy normal 48 2026-12-16 01:00\n");
  // A score below zero enters as 0.
  EXPECT_EQ(RecordHighScore(folder, kFirstSlow, {-6, "2026-12-16 02:00"}).Table.front().Score, 0);
}

TEST_F(HighScoresTest, ATableWithWindowsLineEndingsIsRead) {
  { std::ofstream(folder + kHighScoreFileName, std::ios::binary) << "Marsh Loop high scores 1\r\n1 easy normal 52 2026-12-16 01:30\r\n"; }
  // Place 2 shows that the 52 was really read: had the old entry been dropped, 48 would come
  // first.
  const auto record = RecordHighScore(folder, kFirstNormal, {48, "2026-12-16 02:00"});
  EXPECT_EQ(record.Problem, "");
  EXPECT_EQ(record.Place, 2);
}

// Games that end together, each a process of its own, each find the others' entries: the
// table is read, entered and written under a lock.
TEST_F(HighScoresTest, GamesEndingTogetherKeepEveryScore) {
  // No more games than a table has places, so no score may be pushed out and a missing one means a
  // lost update. The rounds repeat the race, since a single one might pass by luck.
  constexpr int kGames = 5, kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    std::filesystem::remove(folder + kHighScoreFileName);
    std::vector<pid_t> games;
    for (int g = 0; g < kGames; ++g) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        const auto record = RecordHighScore(folder, kFirstNormal, {10 + g, "2026-12-16 01:00"});
        // A failed expectation in the child would not reach the parent's test result, so the exit
        // status carries it. _exit also keeps the child from returning into the test, where
        // TearDown would delete the folder the other games are using, and from flushing output
        // buffers copied from the parent.
        _exit(record.Problem.empty() && record.Place > 0 ? 0 : 1);
      }
      games.push_back(pid);
    }
    // Every child has to end before the table is read, or a score still on its way would count as
    // lost.
    for (pid_t pid : games) {
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    std::string why;
    const auto tables = ParseHighScores(FileText(), why);
    ASSERT_TRUE(tables) << why;
    ASSERT_EQ(tables->at(kFirstNormal).size(), static_cast<std::size_t>(kGames)) << "round " << round << ":\n" << FileText();
  }
}

TEST_F(HighScoresTest, ATableLockedByAnotherGameIsLeftAloneAfterTheWait) {
  std::error_code error;
  // The variable keeps the lock held while RecordHighScore runs. Both sides are in one process
  // here, so the lock must exclude a second opening by the same process too. The zero wait is
  // enough because nobody else uses this folder.
  const auto held = files.Lock(folder + kHighScoreFileName + ".lock", std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();
  const auto record = RecordHighScore(folder, kFirstNormal, {48, "2026-12-16 02:00"});
  EXPECT_NE(record.Problem.find("could not be locked against other games"), std::string::npos) << record.Problem;
  // Without the lock not even a new table may be started.
  EXPECT_FALSE(std::filesystem::exists(folder + kHighScoreFileName));
}

TEST_F(HighScoresTest, ADamagedTableIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* what;
    std::string text;
    std::string why;
  };
  const std::string header = "Marsh Loop high scores 1\n";
  const std::vector<Case> cases{
      {"another file", "my notes\n", "line 1 is not"},
      {"a cut entry", header + "1 easy normal 52\n", "line 2: it does not hold"},
      {"an unknown pace", header + "1 easy brisk 52 2026-12-16 01:00\n", "line 2: \"easy brisk\""},
      {"a score that is no number", header + "1 easy fast 4x 2026-12-16 01:00\n", "line 2: \"4x\" is no score"},
      {"a word too many", header + "1 easy fast 4 2026-12-16 01:00 x\n", "\"x\" follows the time"},
      {"a score no shift makes", header + "1 easy normal 99999 2026-12-16 01:00\n", "a score of 99999"},
      {"out of order", header + "1 easy normal 10 2026-12-16 01:00\n1 easy normal 20 2026-12-16 01:00\n",
       "line 3: it is out of order"},
  };
  for (const Case& c : cases) {
    { std::ofstream(folder + kHighScoreFileName, std::ios::binary) << c.text; }
    const auto record = RecordHighScore(folder, kFirstNormal, {30, "2026-12-16 02:00"});
    EXPECT_NE(record.Problem.find("is damaged"), std::string::npos) << c.what << ": " << record.Problem;
    EXPECT_NE(record.Problem.find(c.why), std::string::npos) << c.what << ": " << record.Problem;
    EXPECT_NE(record.Problem.find("left as it is"), std::string::npos) << c.what;
    EXPECT_EQ(record.Place, 0) << c.what;
    // The new 30 must not be written either: the file has to match byte for byte, so that its
    // owner can still repair it.
    EXPECT_EQ(FileText(), c.text) << c.what;
  }
}
