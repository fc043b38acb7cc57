// The user data folder on Windows: the user's roaming application data.
#include <windows.h>
#include <shlobj.h>

#include "framework/UserData.h"
#include "platform/win32/file/Win32Utf8.h"

namespace zarn {

// The folder comes back with a trailing backslash, or empty when any step fails.
std::string UserDataFolder(const std::string& application) {
  if (application.empty()) return "";
  PWSTR roaming = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
  const std::wstring base = SUCCEEDED(found) && roaming ? roaming : L"";
  // The buffer is the caller's to free even when the call failed; base holds its own copy by now,
  // and CoTaskMemFree accepts null.
  CoTaskMemFree(roaming);
  if (base.empty()) return "";
  const std::wstring folder = base + L"\\" + WideOf(application);
  // A folder left by an earlier run is fine, but a plain file of that name gives the same error,
  // so the attributes decide.
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return "";
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return Utf8Of(folder) + "\\";
}

}  // namespace zarn
