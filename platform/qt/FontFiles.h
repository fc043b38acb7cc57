// The font files this program registered, by family: a face known to come from a file is
// loaded straight from it, without matching it against every font of the system.
#pragma once

#include <QRawFont>
#include <QString>

// face: the face as loaded from the file, when it was, so that it need not be loaded again.
void RememberFontFile(const QString& family, const QString& path, const QRawFont& face = QRawFont());
// The file a family was registered from; empty when none was.
QString FontFileOf(const QString& family);
// The family's face loaded from its file at the given size; invalid when it cannot be.
QRawFont FontFaceOf(const QString& family, int pixelSize);
