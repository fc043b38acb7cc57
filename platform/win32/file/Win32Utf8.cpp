/*
 * Converts texts between UTF-8 and UTF-16 by measuring with a first call and filling with a
 * second, and turns the wide command line into UTF-8 strings that Utf8Argv offers as a C argument
 * array.
 */
#include "platform/win32/file/Win32Utf8.h"

#include <windows.h>

#include <shellapi.h>

namespace zarn {

std::wstring WideOf(const std::string& utf8) {
  // The Windows converters fail on a length of zero, so empty text returns before them.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8Of(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::vector<std::string> Utf8CommandLine() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 0; i < count; ++i) args.push_back(Utf8Of(wide[i]));
  LocalFree(wide);
  return args;
}

Utf8Argv::Utf8Argv() : texts_(Utf8CommandLine()) {
  // The pointers reach into the buffers of texts_, which must therefore stay unchanged; the
  // closing null stands for argv[argc] and is not in Count().
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace zarn
