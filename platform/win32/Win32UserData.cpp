// The user data folder on Windows: the user's roaming application data.
#include <windows.h>
#include <shlobj.h>

#include "framework/UserData.h"

namespace {

// The folder's name in the ANSI code page, as the file operations take it; empty when some
// character has no place there.
std::string AnsiName(const wchar_t* wide) {
  BOOL lost = FALSE;
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, &lost);
  if (size <= 1 || lost) return "";
  std::string name(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, -1, name.data(), size, nullptr, &lost);
  name.resize(static_cast<std::size_t>(size) - 1);
  return name;
}

}  // namespace

std::string UserDataFolder(const std::string& application) {
  if (application.empty()) return "";
  PWSTR roaming = nullptr;
  const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
  const std::string base = SUCCEEDED(found) ? AnsiName(roaming) : "";
  CoTaskMemFree(roaming);
  if (base.empty()) return "";
  const std::string folder = base + "\\" + application;
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return "";
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return "";
  return folder + "\\";
}
