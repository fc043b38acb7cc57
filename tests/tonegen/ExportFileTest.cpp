/*
 * Exercises TToneGen::ExportFile on a real Linux file system: what lands on disk, what stays
 * untouched on failure, and which reason comes back through the optional string. Each test gets an
 * empty folder of its own, and the successful exports are compared with the image the generator
 * holds in memory. Counting the folder's entries afterwards shows whether a working file was left
 * behind.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

namespace fs = std::filesystem;

// Adds a scratch folder per test to the tone fixture. SetUp and TearDown call the base versions
// too, since those install and remove the sound output and file system.
class ExportFileTest : public ToneGenTest {
 protected:
  void SetUp() override {
    ToneGenTest::SetUp();
    // The test name keeps the tests of this suite apart. The same path can come up again in a
    // later run, so leftovers are deleted before the folder is created.
    dir = fs::temp_directory_path() / ("tonegen_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ToneGenTest::TearDown();
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  static std::string Image(const TToneGen& t) {
    return {reinterpret_cast<const char*>(t.GetDataBuffer()), static_cast<std::size_t>(t.WaveImageSize())};
  }

  fs::path dir;
};

TEST_F(ExportFileTest, WithoutAnImageNothingIsWritten) {
  EXPECT_FALSE(Tone().ExportFile((dir / "a.wav").string()));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ExportFileTest, WritesTheWholeImageUnderTheGivenName) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetDuration(15);
  ASSERT_TRUE(t.Prepare());
  const fs::path target = dir / "tone";  // no extension is added
  std::ofstream(target) << "an older file";
  ASSERT_TRUE(t.ExportFile(target.string()));
  const std::string bytes = Contents(target);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(t.WaveImageSize()));
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(t.GetDataBuffer()), bytes.size()));
  // The size field at offset 4 leaves out the first 8 bytes and the 32-byte tail. Here 2 bytes *
  // 15 ms * 441 / 10 gives 1323 data bytes, so the file has 44 + 1323 + 32 = 1399 bytes and the
  // field holds 1359.
  EXPECT_EQ(U32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4), bytes.size() - 40);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ExportFileTest, AFailedExportLeavesTheExistingFile) {
  TToneGen& t = Tone();
  t.SetDuration(1000);
  ASSERT_TRUE(t.Prepare());
  const fs::path target = dir / "tone.wav";
  std::ofstream(target) << "keep me";
  // A file size limit makes the write come up short.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. Once ignored, the
  // write fails with an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit drops, so the old value can be set again without privileges. The 1000 ms
  // tone has 192000 data bytes, far past 4096.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = t.ExportFile(target.string());
  // The limit and the signal setting hold for the whole process, so both are restored before the
  // expectations below can print anything.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(target), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ExportFileTest, ANameThatCannotBeWrittenGivesFalseAndTheReason) {
  TToneGen& t = Tone();
  std::string why;
  EXPECT_FALSE(t.ExportFile((dir / "a.wav").string(), &why));
  EXPECT_EQ(why, "no tone has been built");
  ASSERT_TRUE(t.Prepare());
  fs::create_directory(dir / "taken");
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  // Opening a pipe for writing normally waits until a reader appears, so an export that opened it
  // before checking its type could hang here.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_symlink("pipe", dir / "to-pipe");
  int unnamed[2];
  ASSERT_EQ(pipe(unnamed), 0);
  const std::pair<fs::path, std::string> cases[] = {
      {"", "no file name"},
      {dir / "missing" / "a.wav", "no such folder"},
      {dir / "taken", "is a folder"},
      {dir / "pipe", "is not a regular file"},
      {dir / "to-pipe", "is not a regular file"},
      {"/proc/self/fd/" + std::to_string(unnamed[1]), "is not a regular file"},
      {"/dev/null", "is not a regular file"},
      // Root may write anywhere; then the folder is not refused.
      {dir / "locked" / "a.wav", geteuid() == 0 ? "" : "permission denied"},
  };
  for (const auto& [name, reason] : cases) {
    if (reason.empty()) continue;
    why.clear();
    EXPECT_FALSE(t.ExportFile(name.string(), &why)) << name;
    EXPECT_EQ(why, reason) << name;
  }
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_symlink(dir / "to-pipe"));
  EXPECT_TRUE(fs::is_empty(dir / "locked"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  // With write permission back, TearDown can also delete a file that a wrongly successful export
  // left in there.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  close(unnamed[0]);
  close(unnamed[1]);
}

TEST_F(ExportFileTest, ALinkIsWrittenThroughAndTheTargetKeepsItsMode) {
  TToneGen& t = Tone();
  ASSERT_TRUE(t.Prepare());
  const std::string image = Image(t);
  fs::create_directory(dir / "sounds");
  const fs::path file = dir / "sounds" / "bell.wav";
  std::ofstream(file) << "old";
  fs::permissions(file, fs::perms(0640));
  // A relative link to a relative link: each is read from its own folder.
  fs::create_symlink("sounds/bell.wav", dir / "bell");
  fs::create_symlink("bell", dir / "current");
  ASSERT_TRUE(t.ExportFile((dir / "current").string()));
  EXPECT_TRUE(fs::is_symlink(dir / "current"));
  EXPECT_TRUE(fs::is_symlink(dir / "bell"));
  EXPECT_EQ(Contents(file), image);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  // A link to a file that is not there yet creates that file.
  fs::create_symlink("sounds/new.wav", dir / "fresh");
  ASSERT_TRUE(t.ExportFile((dir / "fresh").string()));
  EXPECT_TRUE(fs::is_symlink(dir / "fresh"));
  EXPECT_EQ(Contents(dir / "sounds" / "new.wav"), image);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sounds"), fs::directory_iterator()), 2);
}

TEST_F(ExportFileTest, NamesUpToTheLongestAllowedAreWritten) {
  TToneGen& t = Tone();
  ASSERT_TRUE(t.Prepare());
  // 255 bytes is the usual Linux limit for one name. A longer working name derived from such a
  // target would not fit.
  for (std::size_t length : {250u, 251u, 255u}) {
    const fs::path target = dir / std::string(length, 'x');
    EXPECT_TRUE(t.ExportFile(target.string())) << length;
    EXPECT_EQ(Contents(target), Image(t)) << length;
  }
  std::string why;
  EXPECT_FALSE(t.ExportFile((dir / std::string(256, 'x')).string(), &why));
  EXPECT_EQ(why, "file name too long");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

}  // namespace
