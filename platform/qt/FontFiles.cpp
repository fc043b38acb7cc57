#include "platform/qt/FontFiles.h"

#include <QHash>

namespace {

QHash<QString, QString>& Files() {
  static QHash<QString, QString> files;
  return files;
}

}  // namespace

void RememberFontFile(const QString& family, const QString& path) { Files().insert(family.toCaseFolded(), path); }

QString FontFileOf(const QString& family) { return Files().value(family.toCaseFolded()); }
