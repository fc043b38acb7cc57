// zarn-tone: designs the simulations' tones from the command line.
#include "app/zarn_tone/ToneMain.h"
#include "platform/linux/file/PosixFileSystem.h"
#include "platform/linux/ui/TonePlot.h"
#include "platform/linux/sound/ToneSound.h"

using namespace zarn;

int main(int argc, char** argv) {
  // --out, --plot, --save and --load.
  PosixFileSystem files;
  InstallFileSystem(&files);
  const int status = RunToneMain(argc, argv, MakeToneSound, DrawTonePlot);
  InstallFileSystem(nullptr);
  return status;
}
