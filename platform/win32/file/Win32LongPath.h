// Paths of MAX_PATH characters or more: the file calls reach them in the extended form
// ("\\?\"); the shell and GDI do not, and are given the 8.3 form where the volume keeps one.
#pragma once

#include <string>

namespace zarn {

std::wstring ExtendedPath(const std::wstring& path);
// The short form of an existing file or folder, or empty where there is none.
std::wstring ShortPath(const std::wstring& path);
// The path as it is when shorter than MAX_PATH, else its short form (empty if none fits).
std::wstring PathWithinMaxPath(const std::wstring& path);

}  // namespace zarn
