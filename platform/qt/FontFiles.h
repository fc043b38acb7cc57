// The font files this program registered, by family: a face known to come from a file is
// loaded straight from it, without matching it against every font of the system.
#pragma once

#include <QString>

void RememberFontFile(const QString& family, const QString& path);
// The file a family was registered from; empty when none was.
QString FontFileOf(const QString& family);
