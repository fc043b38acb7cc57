#include "platform/qt/FontRegistration.h"

#include <thread>

#include <QFontDatabase>

namespace {

std::thread& Registration() {
  static std::thread thread;
  return thread;
}

}  // namespace

// Qt's font database may be used from any thread; it serialises its users.
void RegisterFontInBackground(const QString& file) {
  AwaitFontRegistration();
  Registration() = std::thread([file] { QFontDatabase::addApplicationFont(file); });
}

void AwaitFontRegistration() {
  if (Registration().joinable()) Registration().join();
}
