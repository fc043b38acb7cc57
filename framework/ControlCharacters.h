// Names from outside (a folder, a file, a display) shown to the user: a control character
// would break the line it is shown on or act on a terminal, so it is shown as an escape.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zarn {

// Each byte below 0x20, and 0x7F, as \xNN; every other byte as it is.
inline std::string EscapeControlCharacters(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    shown += escape;
  }
  return shown;
}

}  // namespace zarn
