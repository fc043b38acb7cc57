// Renders the program's icon into a freedesktop icon theme folder at build time:
// render_icons FOLDER SIZE... writes FOLDER/SIZExSIZE/apps/pomeral.png for each size.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include "platform/linux/ui/ZarnPictures.h"

using namespace zarn;

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "Usage: render_icons FOLDER SIZE...\n");
    return 2;
  }
  for (const QString& text : args.mid(2)) {
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size < 16 || size > 1024) {
      std::fprintf(stderr, "render_icons: \"%s\" is not a size from 16 to 1024\n", qPrintable(text));
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(size);
    const QString file = folder + "/pomeral.png";
    if (!QDir().mkpath(folder) || !ZarnIconImage(size).save(file, "PNG")) {
      std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
