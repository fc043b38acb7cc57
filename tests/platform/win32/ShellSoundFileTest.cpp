// The shell starter's results, sound without a device, and the careful file writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <windows.h>

#include "TempFolder.h"
#include "platform/win32/Win32ProgramStarter.h"
#include "platform/win32/Win32SoundOutput.h"
#include "tonegen/FileExport.h"

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string WindowsPath(const TempFolder& folder) {
  std::string dir = folder.Dir();
  for (char& c : dir)
    if (c == '/') c = '\\';
  return dir;
}

TEST(StartResultOf, TheShellsNumbersAreTheStartResults) {
  const struct {
    std::intptr_t shell;
    int result;
  } cases[] = {
      {0, StartOutOfResources}, {2, StartNoFile},        {3, StartNoFolder}, {5, StartAccessDenied},
      {8, StartOutOfMemory},    {11, StartBadFormat},    {26, StartFileBusy}, {31, StartNoRunner},
      {27, 27},                 {32, 32},                {33, Started},      {42, Started},
      {0x7FFF0000, Started},    {-1, StartOtherFailure},
  };
  for (const auto& c : cases) EXPECT_EQ(StartResultOf(c.shell), c.result) << c.shell;
}

TEST(Win32ProgramStarter, AMissingFileOrFolderIsNotFound) {
  TempFolder folder;
  Win32ProgramStarter starter;
  EXPECT_EQ(starter.Open(WindowsPath(folder), "TB57.exe"), StartNoFile);
  const int noFolder = starter.Open(WindowsPath(folder) + "gone\\", "TB57.exe");
  EXPECT_TRUE(noFolder == StartNoFolder || noFolder == StartNoFile) << noFolder;
}

// With no wave device (as on a server, or Wine without a sound driver) nothing plays and
// nothing fails; with one, a short silent image plays. The volume is the program's own and
// reads back as set, before and after the device was reached.
TEST(Win32SoundOutput, PlaysAndSetsTheVolumeWithOrWithoutADevice) {
  const std::uint8_t silence[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                  16, 0, 0, 0, 1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0,
                                  'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
  Win32SoundOutput sound;
  EXPECT_EQ(sound.GetVolume(), 0xFFFFFFFFu);
  sound.SetVolume(0x80004000);
  EXPECT_EQ(sound.GetVolume(), 0x80004000u);
  sound.PlaySync(silence, sizeof silence);
  sound.PlayAsync(silence, sizeof silence, true);
  sound.Stop();
  sound.PlaySync(nullptr, 0);
  const std::uint32_t before = sound.GetVolume();
  sound.SetVolume(before);
  EXPECT_EQ(sound.GetVolume(), before);
  Win32Beeper().Beep(20, 10);  // below what Beep takes: refused quietly
}

TEST(Win32FileExport, WritesNewFilesAndReplacesOldOnesLeavingNoTemporaryFile) {
  TempFolder folder;
  const std::string target = WindowsPath(folder) + "tone.wav";
  const std::uint8_t first[] = {1, 2, 3};
  const std::uint8_t second[] = {4, 5};
  std::string why;
  ASSERT_TRUE(WriteFileReplacing(target, first, sizeof first, &why)) << why;
  EXPECT_EQ(Contents(target), std::string("\x01\x02\x03"));
  ASSERT_TRUE(WriteFileReplacing(target, second, sizeof second, &why)) << why;
  EXPECT_EQ(Contents(target), std::string("\x04\x05"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Dir())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Win32FileExport, RefusesWhatCannotBeReplacedAndLeavesItAsItWas) {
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
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Contents(locked), "old");
}

TEST(Win32FileExport, ReadsSmallRegularFilesOnly) {
  TempFolder folder;
  const std::string dir = WindowsPath(folder);
  folder.Write("small.txt", "12345");
  std::string why;
  EXPECT_EQ(ReadSmallFile(dir + "small.txt", 5, why), "12345");
  EXPECT_FALSE(ReadSmallFile(dir + "small.txt", 4, why));
  EXPECT_EQ(why, "is larger than 4 bytes");
  EXPECT_FALSE(ReadSmallFile(dir + "none.txt", 5, why));
  EXPECT_EQ(why, "no such file");
  EXPECT_FALSE(ReadSmallFile(dir, 5, why));
  EXPECT_EQ(why, "is a folder");
  EXPECT_FALSE(ReadSmallFile("NUL", 5, why));
  EXPECT_EQ(why, "is not a regular file");
}

}  // namespace
