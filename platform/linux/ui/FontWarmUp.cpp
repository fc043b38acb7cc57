#include "platform/linux/ui/FontWarmUp.h"

#include <thread>

#include <fontconfig/fontconfig.h>

namespace zarn {

namespace {

// Never destroyed: a program that ends without waiting must not be stopped by the
// destruction of a thread not yet joined.
std::thread*& WarmUp() {
  static std::thread* thread = nullptr;
  return thread;
}

}  // namespace

// Loading it twice at once would only waste the work, never break it: fontconfig keeps
// the first configuration that is complete. So a font used before the wait is harmless.
void StartFontWarmUp() {
  if (!WarmUp()) WarmUp() = new std::thread([] { FcInit(); });
}

void FinishFontWarmUp() {
  if (WarmUp() && WarmUp()->joinable()) WarmUp()->join();
}

}  // namespace zarn
