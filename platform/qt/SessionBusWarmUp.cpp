#include "platform/qt/SessionBusWarmUp.h"

#include <thread>

#include <QDBusConnection>

namespace {

std::thread& WarmUp() {
  static std::thread thread;
  return thread;
}

}  // namespace

// The bus connections are shared by the whole program and may be asked for from any thread:
// the window's later request gets the connection this one made, or waits for it to be made.
void StartSessionBusWarmUp() {
  if (!WarmUp().joinable()) WarmUp() = std::thread([] { QDBusConnection::sessionBus(); });
}

void FinishSessionBusWarmUp() {
  if (WarmUp().joinable()) WarmUp().join();
}
