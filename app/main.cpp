// The launcher's program on Linux: the hand-over first, with no toolkit or display library
// loaded, then, only in a copy that must show a window, the window side (LauncherWindow.h).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/LauncherWindow.h"
#include "platform/linux/instance/SocketHandOver.h"
#include "platform/linux/shell/CommandModule.h"

using namespace zarn;

namespace {

// What the desktop started this copy with, for the running copy to end the start-up's
// feedback with (X11) or to raise its window with (Wayland).
std::string StartToken(const DisplayIdentity& display) {
  const char* token = std::getenv(display.System == "wayland" ? "XDG_ACTIVATION_TOKEN" : "DESKTOP_STARTUP_ID");
  return token ? token : "";
}

}  // namespace

int main(int argc, char* argv[]) {
  const DisplayIdentity display = LauncherDisplay(std::vector<std::string>(argv, argv + argc), std::getenv);
  SocketHandOver instances(geteuid(), display);
  const HandOverResult outcome = instances.HandOver(StartToken(display), HandOverWait);
  if (outcome == HandOverResult::HandedOver) return 0;

  // Bound lazily, as a program linked with its libraries is: binding all of Qt's symbols at
  // once would cost the first start what linking them at exec never did.
  std::string why;
  const auto run = reinterpret_cast<LauncherWindowEntry>(
      CommandModuleEntry(kLauncherWindowModule, kLauncherWindowEntry, why, /*lazy=*/true));
  if (!run) {
    std::fprintf(stderr, "pomeral: %s\n", why.c_str());
    return 1;
  }
  return run(argc, argv, {outcome, instances.TakeListener(), instances.FailureDetail()});
}
