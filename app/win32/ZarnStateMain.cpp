// zarn-state on Windows: the same command over the Windows file calls.
#include "app/zarn_state/StateMain.h"
#include "platform/win32/Win32FileSystem.h"

int main(int argc, char** argv) {
  Win32FileSystem files;
  InstallFileSystem(&files);
  const int status = RunStateMain(argc, argv);
  InstallFileSystem(nullptr);
  return status;
}
