// Windows-1252, the 8-bit character set of every text on the cell screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The code points of bytes 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// keep their C1 code points. Every other byte is its Latin-1 code point.
inline constexpr std::array<char16_t, 32> Windows1252HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t Windows1252CodePoint(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? Windows1252HighControls[byte - 0x80] : char16_t{byte};
}

// UTF-8 text from the system (a file path, say) as the screen can show it: characters
// that Windows-1252 lacks, and bytes that are not UTF-8, each become '?'.
std::string Windows1252FromUtf8(std::string_view text);
