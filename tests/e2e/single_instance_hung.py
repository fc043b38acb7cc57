#!/usr/bin/python3
"""A running launcher that never answers (stopped) does not keep a new one from working:
after a few seconds the new copy shows its window and carries on as an ordinary launcher."""
import signal
import time

from harness import check, run


def test(session):
    first = session.start()
    session.wait_for_window(first, what="the running copy's window")
    first.send_signal(signal.SIGSTOP)
    try:
        started = time.monotonic()
        second = session.start()
        window = session.wait_for_window(second, timeout=15, what="the new copy's own window")
        waited = time.monotonic() - started
        check(3 < waited < 12, "the new copy showed its window after %.1f s" % waited)
    finally:
        first.send_signal(signal.SIGCONT)
    time.sleep(1)
    check(second.poll() is None, "the new copy ended once the running one woke (status %s)" % second.returncode)
    session.close(window)
    check(session.wait_exit(second) == 0, "exit status %s" % second.returncode)


if __name__ == "__main__":
    run(test)
