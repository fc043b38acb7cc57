// The program's texts are 8-bit Windows-1252: one character per byte.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// 0x00..0x7F and 0xA0..0xFF are Latin-1; 0x80..0x9F are the Windows-1252 additions,
// and the five unassigned bytes there (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their C1 code
// points, so that every byte has a character and back.
inline constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t Windows1252ToUnicode(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
}

// The byte of a character; none for a character Windows-1252 does not have.
constexpr std::optional<unsigned char> UnicodeToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (unsigned i = 0; i < kWindows1252High.size(); ++i)
    if (kWindows1252High[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

// Windows-1252 text as UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view text);

// UTF-8 text as Windows-1252; none when it is not valid UTF-8 or has a character that
// Windows-1252 does not have. badAt, when given, receives the offending character's
// position (in characters).
std::optional<std::string> Utf8ToWindows1252(std::string_view text, std::size_t* badAt = nullptr);

// UTF-8 text from the system (a file path, say) as the screen can show it: characters
// that Windows-1252 lacks, and bytes that are not UTF-8, each become '?'.
std::string Windows1252FromUtf8(std::string_view text);

}  // namespace zarn
