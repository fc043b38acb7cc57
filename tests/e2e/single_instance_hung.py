#!/usr/bin/python3
"""A running launcher that never answers (stopped) does not keep a new one from working:
after a few seconds the new copy shows its window, carries on as an ordinary launcher and
answers later starts in place of the stopped one; once the stopped one is killed, it is the
running copy, and a start after that still ends without a window of its own."""
import signal
import time

from harness import check, run


def later_start_ends(session, what):
    later = session.start()
    check(session.wait_exit(later, timeout=10) == 0, "%s: exit status %s" % (what, later.returncode))
    check(not session.windows(later), "%s left a window" % what)


def test(session):
    first = session.start()
    session.wait_for_window(first, what="the running copy's window")
    first.send_signal(signal.SIGSTOP)
    try:
        started = time.monotonic()
        second = session.start()
        window = session.wait_for_window(second, timeout=15, what="the new copy's own window")
        waited = time.monotonic() - started
        # One wait for the answer, then the window.
        check(3 < waited < 9.5, "the new copy showed its window after %.1f s" % waited)
        later_start_ends(session, "a third start while the first is stopped")
    finally:
        first.send_signal(signal.SIGCONT)
    time.sleep(1)
    check(second.poll() is None, "the new copy ended once the running one woke (status %s)" % second.returncode)
    later_start_ends(session, "a start once the first woke")

    first.kill()
    first.wait(5)
    later_start_ends(session, "a start after the first was killed")
    check(second.poll() is None, "the copy that took over ended")
    session.close(window)
    check(session.wait_exit(second) == 0, "exit status %s" % second.returncode)


if __name__ == "__main__":
    run(test)
