// The shell starter's results and sound without a device.
#include <gtest/gtest.h>


#include <windows.h>

#include "TempFolder.h"
#include "platform/win32/shell/Win32ProgramStarter.h"
#include "platform/win32/sound/Win32SoundOutput.h"

using namespace zarn;

namespace {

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

}  // namespace
