/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, with one table for 0x80..0x9F read by
 * index one way and searched the other.
 */
#include "platform/qt/Win1252.h"

#include <algorithm>
#include <array>

namespace {

// 0x80..0x9F; the unassigned 0x81, 0x8D, 0x8F, 0x90 and 0x9D map to themselves.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

QChar Windows1252Char(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return QChar(kHighControls[byte - 0x80]);
  return QChar(static_cast<char16_t>(byte));
}

QString FromWindows1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) result.append(Windows1252Char(static_cast<unsigned char>(c)));
  return result;
}

// Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
std::string ToWindows1252(const QString& text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    char byte = '?';
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      byte = static_cast<char>(code);
    } else {
      // The position found gives the byte: 0x20AC is entry 0, so 0x80; 0x0178 is entry 31, so
      // 0x9F. Code 0x0080 is not in the table and stays '?'.
      const auto* found = std::find(kHighControls.begin(), kHighControls.end(), code);
      if (found != kHighControls.end()) byte = static_cast<char>(0x80 + (found - kHighControls.begin()));
    }
    result.push_back(byte);
  }
  return result;
}
