/*
 * Converts between Windows-1252 bytes and Qt strings one unit at a time, so the length stays the
 * same both ways.
 */
#include "platform/linux/ui/Win1252.h"

#include "framework/Windows1252.h"

namespace zarn {

QChar Windows1252Char(unsigned char byte) { return QChar(Windows1252ToUnicode(byte)); }

QString FromWindows1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  // Where char is signed, bytes from 0x80 up would otherwise be negative.
  for (const char c : text) result.append(Windows1252Char(static_cast<unsigned char>(c)));
  return result;
}

std::string ToWindows1252(const QString& text) {
  std::string result;
  result.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) result.push_back(static_cast<char>(UnicodeToWindows1252(c.unicode()).value_or('?')));
  return result;
}

}  // namespace zarn
