#include "platform/qt/FontRegistration.h"

#include <utility>

#include <QFontDatabase>
#include <QStringList>

namespace {

// On the GUI thread only: a thread of its own would still be at work when showing the first
// window starts a process, which a child of a busy program must not be.
QStringList& Pending() {
  static QStringList files;
  return files;
}

}  // namespace

void RegisterFontLater(const QString& file) { Pending().append(file); }

void RegisterPendingFonts() {
  const QStringList files = std::exchange(Pending(), {});
  for (const QString& file : files) QFontDatabase::addApplicationFont(file);
}
