#include "platform/qt/Win1252.h"

#include "framework/Windows1252.h"

QChar Windows1252Char(unsigned char byte) { return QChar(Windows1252CodePoint(byte)); }

QString FromWindows1252(std::string_view text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char c : text) result.append(Windows1252Char(static_cast<unsigned char>(c)));
  return result;
}
