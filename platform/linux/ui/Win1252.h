// The launcher's texts are 8-bit Windows-1252; Qt 6 has no codec for it.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace zarn {

// One character per byte, from the framework's table.
QChar Windows1252Char(unsigned char byte);
QString FromWindows1252(std::string_view text);
// Characters that Windows-1252 cannot hold become '?'.
std::string ToWindows1252(const QString& text);

}  // namespace zarn
