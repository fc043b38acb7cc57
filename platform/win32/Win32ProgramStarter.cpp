#include "platform/win32/Win32ProgramStarter.h"

#include <windows.h>

int StartResultOf(std::intptr_t shellResult) {
  if (shellResult >= StartSucceeded) return Started;
  if (shellResult < 0) return StartOtherFailure;
  return static_cast<int>(shellResult);
}

int Win32ProgramStarter::Open(const std::string& folder, const std::string& file) {
  const std::string path = folder + file;
  const HINSTANCE result = ShellExecuteA(nullptr, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  return StartResultOf(reinterpret_cast<std::intptr_t>(result));
}
