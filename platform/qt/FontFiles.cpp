#include "platform/qt/FontFiles.h"

#include <QHash>

namespace {

struct FontFile {
  QString path;
  QRawFont face;  // invalid until loaded
};

QHash<QString, FontFile>& Files() {
  static QHash<QString, FontFile> files;
  return files;
}

}  // namespace

void RememberFontFile(const QString& family, const QString& path, const QRawFont& face) {
  Files().insert(family.toCaseFolded(), {path, face});
}

QString FontFileOf(const QString& family) { return Files().value(family.toCaseFolded()).path; }

// Loading a face matches it against the system's fonts for its rendering settings, which
// takes a while; a loaded face only changes size.
QRawFont FontFaceOf(const QString& family, int pixelSize) {
  const auto found = Files().find(family.toCaseFolded());
  if (found == Files().end() || pixelSize <= 0) return QRawFont();
  if (!found->face.isValid()) found->face = QRawFont(found->path, pixelSize);
  QRawFont face = found->face;
  face.setPixelSize(pixelSize);
  return face;
}
