/*
 * Converts paths too long for MAX_PATH. ExtendedPath adds the prefix that lifts the limit,
 * ShortPath uses it to ask the system for the short form, and PathWithinMaxPath turns to ShortPath
 * only when needed.
 */
#include "platform/win32/file/Win32LongPath.h"

#include <windows.h>

namespace zarn {

namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

std::wstring WithoutExtendedPrefix(const std::wstring& path) {
  // Tested first, since this prefix also begins with the shorter one.
  if (StartsWith(path, kExtendedUncPrefix)) return L"\\\\" + path.substr(8);
  if (StartsWith(path, kExtendedPrefix)) return path.substr(4);
  return path;
}

}  // namespace

std::wstring ExtendedPath(const std::wstring& path) {
  // The prefix turns off path normalisation, so a long path must arrive absolute and with
  // backslashes.
  if (path.size() < MAX_PATH || StartsWith(path, kExtendedPrefix)) return path;
  if (StartsWith(path, L"\\\\")) return kExtendedUncPrefix + path.substr(2);
  return kExtendedPrefix + path;
}

std::wstring ShortPath(const std::wstring& path) {
  const std::wstring extended = ExtendedPath(path);
  // This length counts the closing null; the second call's does not.
  const DWORD length = GetShortPathNameW(extended.c_str(), nullptr, 0);
  if (length == 0) return {};
  std::wstring shortened(length, L'\0');
  const DWORD written = GetShortPathNameW(extended.c_str(), shortened.data(), length);
  if (written == 0 || written >= length) return {};
  shortened.resize(written);
  return WithoutExtendedPrefix(shortened);
}

std::wstring PathWithinMaxPath(const std::wstring& path) {
  if (path.size() < MAX_PATH) return path;
  const std::wstring shortened = ShortPath(path);
  // An empty result means failure or still too long.
  return shortened.size() < MAX_PATH ? shortened : std::wstring();
}

}  // namespace zarn
