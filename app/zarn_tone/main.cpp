// zarn-tone: designs the simulations' tones from the command line.
#include "app/zarn_tone/ToneMain.h"
#include "platform/file/PosixFileSystem.h"
#include "platform/qt/TonePlot.h"
#include "platform/sound/AlsaSoundOutput.h"

int main(int argc, char** argv) {
  // --out, --save and --load.
  PosixFileSystem files;
  InstallFileSystem(&files);
  const int status = RunToneMain(
      argc, argv, [](void (*report)(const std::string&)) { return std::make_unique<AlsaSoundOutput>(report); },
      WriteTonePlot);
  InstallFileSystem(nullptr);
  return status;
}
