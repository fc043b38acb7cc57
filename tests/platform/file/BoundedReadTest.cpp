// Reading whole files and standard input within a limit, never waiting on a pipe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/linux/file/BoundedRead.h"

using namespace zarn;

namespace {

using Outcome = FileRead::Outcome;

TEST(BoundedRead, RegularFilesUpToTheLimitOnly) {
  TempFolder folder;
  const std::string fits = folder.Write("fits", std::string(70000, '\x7F'));
  // One byte over the limit of 70000, while the file before it meets the limit exactly and must
  // still be read whole.
  const std::string over = folder.Write("over", std::string(70001, 'x'));
  const std::string sparse = folder.Write("sparse", "");
  // Extends the empty file to 3 GiB without writing data, so a huge size costs no disk space. The
  // LL is needed because 3 << 30 does not fit a 32-bit int.
  ASSERT_EQ(truncate(sparse.c_str(), 3LL << 30), 0);
  ASSERT_EQ(mkfifo((folder.Dir() + "pipe").c_str(), 0600), 0);  // no writer: opening it plainly would wait
  // The target is relative and resolves against the link's own folder, so the link reads as the
  // 70000 bytes of the first file.
  std::filesystem::create_symlink("fits", folder.Dir() + "link");
  struct Case {
    std::string name;
    Outcome outcome;
    std::string why;
  };
  const Case cases[] = {
      {fits, Outcome::Read, ""},
      {folder.Dir() + "link", Outcome::Read, ""},
      {over, Outcome::TooLarge, "is larger than 70000 bytes"},
      {sparse, Outcome::TooLarge, "is larger than 70000 bytes"},
      {folder.Dir() + "pipe", Outcome::Failed, "is not a regular file"},
      {"/dev/zero", Outcome::Failed, "is not a regular file"},
      {folder.Dir(), Outcome::Failed, "is a folder"},
      {folder.Dir() + "none", Outcome::Failed, "no such file"},
      {fits + "/inside", Outcome::Failed, "not a directory"},
      {"", Outcome::Failed, "no file name"},
  };
  for (const Case& c : cases) {
    const FileRead read = ReadRegularFile(c.name, 70000);
    EXPECT_EQ(read.outcome, c.outcome) << c.name;
    EXPECT_EQ(read.why, c.why) << c.name;
    // Bytes come back only with the Read outcome; a file that is too large yields none, not its
    // first 70000.
    EXPECT_EQ(read.bytes, c.outcome == Outcome::Read ? std::string(70000, '\x7F') : "") << c.name;
  }
}

// Standard input replaced for one read by what the descriptor gives.
FileRead ReadInputFrom(int fd, std::size_t limit) {
  // The duplicate keeps the real standard input open while descriptor 0 points elsewhere. It is
  // put back and then closed, so that no descriptor leaks; fd stays the caller's to close.
  const int saved = dup(STDIN_FILENO);
  dup2(fd, STDIN_FILENO);
  const FileRead read = ReadStandardInput(limit);
  dup2(saved, STDIN_FILENO);
  close(saved);
  return read;
}

TEST(BoundedRead, StandardInputStopsOneBytePastTheLimitAndNamesReadErrors) {
  const int zero = open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  // The device never reports an end, so this call returns only because the reader stops by itself
  // once past 1 << 20 = 1048576 bytes.
  const FileRead endless = ReadInputFrom(zero, 1 << 20);
  close(zero);
  EXPECT_EQ(endless.outcome, Outcome::TooLarge);
  EXPECT_EQ(endless.why, "is larger than 1048576 bytes");

  TempFolder folder;
  const int file = open(folder.Write("json", "[1, 2]").c_str(), O_RDONLY);
  // The text is six bytes long, exactly the limit, and must not count as too large.
  const FileRead small = ReadInputFrom(file, 6);
  close(file);
  EXPECT_EQ(small.outcome, Outcome::Read);
  EXPECT_EQ(small.bytes, "[1, 2]");

  // A folder can be opened for reading, but read() on it fails. The reason is then the system's
  // own wording, unlike the "is a folder" given for a named path.
  const int dir = open(folder.Dir().c_str(), O_RDONLY | O_DIRECTORY);
  const FileRead unreadable = ReadInputFrom(dir, 100);
  close(dir);
  EXPECT_EQ(unreadable.outcome, Outcome::Failed);
  EXPECT_EQ(unreadable.why, "is a directory");
}

}  // namespace
