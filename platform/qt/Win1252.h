// The launcher's texts are 8-bit Windows-1252; Qt 6 has no codec for it.
#pragma once

#include <string>
#include <string_view>

#include <QString>

// One character per byte: 0x00..0x7F and 0xA0..0xFF are Latin-1, 0x80..0x9F the
// Windows-1252 additions (the five unassigned bytes keep their C1 code points).
QChar Windows1252Char(unsigned char byte);
QString FromWindows1252(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& text);
