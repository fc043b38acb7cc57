#include "platform/win32/Win32ProgramStarter.h"

#include <windows.h>

int StartResultOf(std::intptr_t shellResult) {
  if (shellResult >= StartSucceeded) return Started;
  if (shellResult < 0) return StartOtherFailure;
  return static_cast<int>(shellResult);
}

namespace {

using ShellExecuteFunction = decltype(&ShellExecuteA);

// The shell is loaded at the first start, not with the program: most runs never start one,
// and loading it costs start-up time.
ShellExecuteFunction ShellExecuteEntry() {
  static const ShellExecuteFunction entry = [] {
    HMODULE shell = LoadLibraryA("shell32.dll");
    void* found = shell ? reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteA")) : nullptr;
    return reinterpret_cast<ShellExecuteFunction>(found);
  }();
  return entry;
}

}  // namespace

int Win32ProgramStarter::Open(const std::string& folder, const std::string& file) {
  const ShellExecuteFunction shellExecute = ShellExecuteEntry();
  if (!shellExecute) return StartOutOfResources;
  const std::string path = folder + file;
  const HINSTANCE result = shellExecute(nullptr, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  return StartResultOf(reinterpret_cast<std::intptr_t>(result));
}
