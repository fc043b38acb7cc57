// Waiting while the user interface stays alive.
#pragma once

namespace zarn {

// Waits the given time while handling events; the thread sleeps between events.
// Pending events are handled at least once, also for 0 and negative waits.
// WaitingUser is true during the wait and false afterwards.
void Delay(int milliseconds);

}  // namespace zarn
