/*
 * Starts a program by handing its full path to ShellExecuteW. Open first turns away folders, then
 * shortens the folder's path if the whole is too long, and only then fetches the shell's function
 * and translates its result. failure_ is cleared at each Open and filled only for a path that
 * stays too long.
 */
#include "platform/win32/shell/Win32ProgramStarter.h"

#include <windows.h>

#include "platform/win32/file/Win32LongPath.h"
#include "platform/win32/file/Win32Utf8.h"

namespace zarn {

int StartResultOf(std::intptr_t shellResult) {
  if (shellResult >= StartSucceeded) return Started;
  if (shellResult < 0) return StartOtherFailure;
  return static_cast<int>(shellResult);
}

namespace {

using ShellExecuteFunction = decltype(&ShellExecuteW);

// The shell is loaded at the first start, not with the program: most runs never start one,
// and loading it costs start-up time.
ShellExecuteFunction ShellExecuteEntry() {
  // The lookup runs once: a failed load is remembered as null and not tried again.
  static const ShellExecuteFunction entry = [] {
    HMODULE shell = LoadLibraryA("shell32.dll");
    void* found = shell ? reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")) : nullptr;
    return reinterpret_cast<ShellExecuteFunction>(found);
  }();
  return entry;
}

}  // namespace

int Win32ProgramStarter::Open(const std::string& folder, const std::string& file) {
  failure_.clear();
  std::wstring directory = WideOf(folder);
  const std::wstring name = WideOf(file);
  const DWORD attributes = GetFileAttributesW(ExtendedPath(directory + name).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return StartNoFile;
  // MAX_PATH is 260 with the terminating zero, so 259 characters still fit. A folder of 240 and a
  // name of 20 make 260 and need the short form; only the folder is shortened.
  if (directory.size() + name.size() >= MAX_PATH) {
    directory = ShortPath(directory);
    if (directory.empty() || directory.size() + name.size() >= MAX_PATH) {
      failure_ = "The programs folder's path is too long to start a program from";
      return StartOtherFailure;
    }
  }
  const ShellExecuteFunction shellExecute = ShellExecuteEntry();
  if (!shellExecute) return StartOutOfResources;
  const std::wstring path = directory + name;
  const HINSTANCE result = shellExecute(nullptr, L"open", path.c_str(), nullptr, directory.c_str(), SW_SHOWNORMAL);
  return StartResultOf(reinterpret_cast<std::intptr_t>(result));
}

}  // namespace zarn
