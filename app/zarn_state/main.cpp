// zarn-state: shows saved simulation states as JSON and makes them from JSON.
#include "app/zarn_state/StateMain.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

int main(int argc, char** argv) {
  PosixFileSystem files;
  InstallFileSystem(&files);
  const int status = RunStateMain(argc, argv);
  InstallFileSystem(nullptr);
  return status;
}
