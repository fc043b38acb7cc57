/*
 * Pumps events until a deadline fixed at the start, so time spent in handlers counts towards the
 * wait.
 */
#include "framework/Delay.h"

#include <cstdint>

#include "framework/Application.h"
#include "framework/System.h"

namespace zarn {

void Delay(int milliseconds) {
  Application& app = TheApplication();
  if (TheSystem) TheSystem->SetWaitingUser(true);
  const std::int64_t end = app.MonotonicMs() + milliseconds;
  for (;;) {
    app.ProcessMessages();
    // Worked out anew each round, because arriving events can end WaitForEvents early.
    const std::int64_t left = end - app.MonotonicMs();
    if (left <= 0) break;
    app.WaitForEvents(static_cast<int>(left));
  }
  if (TheSystem) TheSystem->SetWaitingUser(false);
}

}  // namespace zarn
