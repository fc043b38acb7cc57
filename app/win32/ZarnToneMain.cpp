// zarn-tone on Windows: the same command, sounds through PlaySound, pictures through WIC.
#include "app/zarn_tone/ToneMain.h"
#include "platform/win32/file/Win32FileSystem.h"
#include "platform/win32/sound/Win32SoundDevice.h"
#include "platform/win32/sound/Win32SoundOutput.h"
#include "platform/win32/ui/Win32TonePlot.h"
#include "platform/win32/file/Win32Utf8.h"

using namespace zarn;

int main() {
  // File names as UTF-8 from the wide command line: the ANSI one loses what the code page lacks.
  Utf8Argv args;
  // --out, --plot, --save and --load.
  Win32FileSystem files;
  InstallFileSystem(&files);
  const int status = RunToneMain(
      args.Count(), args.Values(),
      [](void (*report)(const std::string&)) {
        // PlaySound itself stays silent without a device; the command says so, as on Linux.
        if (const auto why = WaveOutputMissing()) report(*why);
        return std::make_unique<Win32SoundOutput>();
      },
      DrawTonePlot);
  InstallFileSystem(nullptr);
  return status;
}
