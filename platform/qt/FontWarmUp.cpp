#include "platform/qt/FontWarmUp.h"

#include <thread>

#include <fontconfig/fontconfig.h>

namespace {

std::thread& WarmUp() {
  static std::thread thread;
  return thread;
}

}  // namespace

// Loading it twice at once would only waste the work, never break it: fontconfig keeps
// the first configuration that is complete. So a font used before the wait is harmless.
void StartFontWarmUp() {
  if (!WarmUp().joinable()) WarmUp() = std::thread([] { FcInit(); });
}

void FinishFontWarmUp() {
  if (WarmUp().joinable()) WarmUp().join();
}
