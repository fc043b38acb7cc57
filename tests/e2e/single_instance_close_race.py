#!/usr/bin/python3
"""Starts that race with the running launcher's close: whatever the order, one launcher is
left running, and it answers the next start, which ends without a window of its own."""
import time

from harness import check, run, wait_until

ROUNDS = 10


def test(session):
    running = session.start()
    window = session.wait_for_window(running, what="the first launcher's window")
    for round in range(ROUNDS):
        new = session.start()
        # The close lands anywhere from before the new copy looks for the running one to after.
        time.sleep(round * 0.015)
        session.close(window)
        check(session.wait_exit(running) == 0, "round %d: the closed launcher's status %s"
              % (round, running.returncode))
        found = wait_until(lambda: new.poll() is not None or session.windows(new), 15,
                           "round %d: the new copy to end or show its window" % round)
        if new.poll() is not None:
            # Answered before the close: nothing runs now, so the next start is a first copy.
            check(new.returncode == 0, "round %d: status %s" % (round, new.returncode))
            new = session.start()
            found = session.wait_for_window(new, what="round %d: a first copy's window" % round)
        window = found[0] if isinstance(found, list) else found
        later = session.start()
        check(session.wait_exit(later, timeout=10) == 0,
              "round %d: a later start was not answered (status %s)" % (round, later.returncode))
        check(not session.windows(later), "round %d: the later start left a window" % round)
        running = new


if __name__ == "__main__":
    run(test)
