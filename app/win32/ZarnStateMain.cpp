// zarn-state on Windows: the same command over the Windows file calls.
#include "app/zarn_state/StateMain.h"
#include "platform/win32/file/Win32FileSystem.h"
#include "platform/win32/file/Win32Utf8.h"

using namespace zarn;

int main() {
  // File names as UTF-8 from the wide command line: the ANSI one loses what the code page lacks.
  Utf8Argv args;
  Win32FileSystem files;
  InstallFileSystem(&files);
  const int status = RunStateMain(args.Count(), args.Values());
  InstallFileSystem(nullptr);
  return status;
}
