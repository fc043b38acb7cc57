// A path from the program's UTF-8 text on every system: a plain string is taken in the
// system's narrow encoding, which on Windows is not UTF-8, and would lose the names outside it.
#pragma once

#include <filesystem>
#include <string>

namespace zarn {

inline std::filesystem::path Utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace zarn
