// The careful writer and the bounded reader over the Windows file calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <windows.h>

#include "TempFolder.h"
#include "framework/FileReplacement.h"
#include "platform/win32/file/Win32FileSystem.h"

using namespace zarn;

namespace {

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The folder's path with backslashes. Names are appended to it directly, so it has to end with a
// separator.
std::string WindowsPath(const TempFolder& folder) {
  std::string dir = folder.Dir();
  for (char& c : dir)
    if (c == '/') c = '\\';
  return dir;
}

class Win32FileSystemTest : public ::testing::Test {
 protected:
  // WriteFileReplacing and ReadSmallFile take no file system argument; they work on the installed
  // one. TearDown takes it out again before the member it points to is destroyed.
  void SetUp() override { InstallFileSystem(&files); }
  void TearDown() override { InstallFileSystem(nullptr); }
  Win32FileSystem files;
};

TEST_F(Win32FileSystemTest, WritesNewFilesAndReplacesOldOnesLeavingNoTemporaryFile) {
  TempFolder folder;
  const std::string target = WindowsPath(folder) + "tone.wav";
  const std::uint8_t first[] = {1, 2, 3};
  const std::uint8_t second[] = {4, 5};
  std::string why;
  ASSERT_TRUE(WriteFileReplacing(target, first, sizeof first, &why)) << why;
  EXPECT_EQ(Contents(target), std::string("\x01\x02\x03"));
  // The second content is shorter than the first, so a byte left over from the old file would
  // show.
  ASSERT_TRUE(WriteFileReplacing(target, second, sizeof second, &why)) << why;
  EXPECT_EQ(Contents(target), std::string("\x04\x05"));
  // A UTF-8 name is the file's name, characters outside any ANSI code page included.
  const std::string unicode = WindowsPath(folder) + "\u4E2D\u6587 \u6A21\u62DF.wav";
  ASSERT_TRUE(WriteFileReplacing(unicode, first, sizeof first, &why)) << why;
  ASSERT_TRUE(WriteFileReplacing(unicode, second, sizeof second, &why)) << why;
  // The limit of 5 is above the file's two bytes; what is tested is that the reader finds the file
  // under the same UTF-8 name.
  EXPECT_EQ(ReadSmallFile(unicode, 5, why), std::string("\x04\x05")) << why;
  WIN32_FIND_DATAW found{};
  // The wide call returns the names as the system stores them, so a name mangled through an ANSI
  // code page would show up here.
  HANDLE search = FindFirstFileW((std::filesystem::path(folder.Dir()) / L"*.wav").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE);
  std::set<std::wstring> names;
  do names.insert(found.cFileName);
  while (FindNextFileW(search, &found));
  FindClose(search);
  EXPECT_EQ(names, (std::set<std::wstring>{L"tone.wav", L"\u4E2D\u6587 \u6A21\u62DF.wav"}));
  // The search above sees only .wav names; counting the regular files of any name also catches a
  // temporary file left behind, which would make three.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Dir())) files += entry.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST_F(Win32FileSystemTest, RefusesWhatCannotBeReplacedAndLeavesItAsItWas) {
  TempFolder folder;
  const std::string dir = WindowsPath(folder);
  std::filesystem::create_directory(folder.Dir() + "sub");
  const std::uint8_t data[] = {1};
  const struct {
    std::string name, why;
  } cases[] = {
      {"", "no file name"},
      {dir + "sub", "is a folder"},
      {dir + "missing\\tone.wav", "no such folder"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so that a reason left from the case before cannot pass for this one.
    std::string why;
    EXPECT_FALSE(WriteFileReplacing(c.name, data, sizeof data, &why)) << c.name;
    EXPECT_EQ(why, c.why) << c.name;
  }
  // A read-only target is not replaced, as Windows' MoveFileEx refuses to (Wine's would
  // replace it: the writer checks the attribute itself).
  const std::string locked = folder.Write("locked.wav", "old");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  std::string why;
  EXPECT_FALSE(WriteFileReplacing(locked, data, sizeof data, &why));
  EXPECT_EQ(why, "permission denied");
  // Windows does not delete read-only files, so the attribute is taken off again once the refusal
  // has been checked.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Contents(locked), "old");
}

TEST_F(Win32FileSystemTest, ReadsSmallRegularFilesOnly) {
  TempFolder folder;
  const std::string dir = WindowsPath(folder);
  folder.Write("small.txt", "12345");
  std::string why;
  // The limit is inclusive: five bytes pass with a limit of 5 and are refused with 4, and the
  // reason names the limit.
  EXPECT_EQ(ReadSmallFile(dir + "small.txt", 5, why), "12345");
  EXPECT_FALSE(ReadSmallFile(dir + "small.txt", 4, why));
  EXPECT_EQ(why, "is larger than 4 bytes");
  EXPECT_FALSE(ReadSmallFile(dir + "none.txt", 5, why));
  EXPECT_EQ(why, "no such file");
  EXPECT_FALSE(ReadSmallFile(dir, 5, why));
  EXPECT_EQ(why, "is a folder");
  // NUL is the null device: it can be opened by name like a file, but there is no file on disk
  // behind it.
  EXPECT_FALSE(ReadSmallFile("NUL", 5, why));
  EXPECT_EQ(why, "is not a regular file");
}

// A new file is never made over an existing one: that is what keeps another writer's
// temporary file safe.
TEST_F(Win32FileSystemTest, CreatesOnlyNewFilesAndReplacesInOneStep) {
  TempFolder folder;
  const std::string taken = folder.Write("taken.tmp", "theirs");
  std::error_code error;
  EXPECT_EQ(files.CreateNew(taken, error), nullptr);
  // Comparing with std::errc goes through the portable error condition, so a Windows error code
  // that maps to it matches too.
  EXPECT_EQ(error, std::errc::file_exists);
  EXPECT_EQ(Contents(taken), "theirs");
  const std::string fresh = WindowsPath(folder) + "fresh.tmp";
  auto file = files.CreateNew(fresh, error);
  ASSERT_NE(file, nullptr) << error.message();
  const std::uint8_t data[] = {'n', 'e', 'w'};
  // These calls return an error, so false means success. The bytes are written, synced and closed
  // before the file takes the other's place.
  EXPECT_FALSE(file->Write(data, sizeof data));
  EXPECT_FALSE(file->Sync());
  EXPECT_FALSE(file->Close());
  EXPECT_FALSE(files.Replace(fresh, taken));
  EXPECT_EQ(Contents(taken), "new");
  // The new file was moved over the old one, not copied, so its temporary name is gone.
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

}  // namespace

// A lock excludes every other lock on the file, a second handle in the same process too, for
// as long as it is held; a waiter gives up after its wait.
TEST_F(Win32FileSystemTest, ALockExcludesOthersUntilItIsLetGo) {
  TempFolder folder;
  const std::string name = WindowsPath(folder) + "table.lock";
  std::error_code error;
  // A wait of zero makes a single attempt, enough here as nobody else holds the lock.
  auto held = files.Lock(name, std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();
  EXPECT_FALSE(files.Lock(name, std::chrono::milliseconds(100), error));
  // Built with make_error_code, this compares the exact code and category, not just an equivalent
  // condition: the lock must report this very code when the wait runs out.
  EXPECT_EQ(error, std::make_error_code(std::errc::resource_unavailable_try_again));
  // Destroying the lock object lets the lock go, so the next attempt must succeed without waiting.
  held.reset();
  EXPECT_TRUE(files.Lock(name, std::chrono::milliseconds(0), error)) << error.message();
}
