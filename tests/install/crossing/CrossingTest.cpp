// The crossing's own test on Zarn::Testing, as the guide's "Testing your simulation" shows:
// no display, no real time, no disk.
#include <cstdio>

#include "framework/Delay.h"
#include "framework/Shortcuts.h"
#include "testing/TestScreen.h"

int main() {
  TestScreen screen(40, 12);
  WriteAt(2, 2, "BARRIERS UP");
  screen.Clock().OnEvents = [&] { screen.System().SetKey('b'); };
  Delay(6000);
  const bool ok = screen.Canvas().RowText(2) == " BARRIERS UP" && screen.Clock().Now == 6000 &&
                  screen.System().KeyPressed() && screen.Canvas().At(2, 2).Fore == clNormalText;
  std::printf("%s\n", ok ? "crossing test passed" : "crossing test FAILED");
  return ok ? 0 : 1;
}
