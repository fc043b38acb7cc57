#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "platform/file/FileStream.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t FilesIn(const std::string& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

TEST(ReplaceFile, WritesTheWholeFileAndKeepsItsPermissions) {
  TempFolder folder;
  const std::string path = folder.Write("game.sav", "old", 0640);
  ReplaceFile(path, [](TStream& s) { s.Write("new bytes", 9); });
  EXPECT_EQ(Contents(path), "new bytes");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(FilesIn(folder.Dir()), 1u);
}

TEST(ReplaceFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
  TempFolder folder;
  const std::string path = folder.Write("game.sav", "the previous save");
  EXPECT_THROW(ReplaceFile(path,
                           [](TStream& s) {
                             s.Write("half", 4);
                             throw EWriteError("disk full");
                           }),
               EWriteError);
  EXPECT_EQ(Contents(path), "the previous save");
  EXPECT_EQ(FilesIn(folder.Dir()), 1u);
}

TEST(ReplaceFile, FolderThatCannotBeWrittenIsAnError) {
  TempFolder folder;
  EXPECT_THROW(ReplaceFile(folder.Dir() + "missing/game.sav", [](TStream&) {}), EStreamError);
}

TEST(FileStream, FullDeviceIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFileStream full("/dev/full", TFileStream::Mode::Create);
  EXPECT_THROW(full.Write("x", 1), EWriteError);
}

TEST(FileStream, ReadsAWholeFileAndNamesOneThatIsMissing) {
  TempFolder folder;
  const std::string bytes(70000, '\x7F');
  EXPECT_EQ(ReadWholeFile(folder.Write("big", bytes)), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  try {
    ReadWholeFile(folder.Dir() + "none");
    ADD_FAILURE();
  } catch (const EStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("none: No such file"), std::string::npos) << e.what();
  }
}

}  // namespace
