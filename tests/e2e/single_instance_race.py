#!/usr/bin/python3
"""Ten launchers started at the same instant leave exactly one running; after that one is
killed with SIGKILL, the next start is a first copy again, which later starts answer."""
import signal

from harness import check, run, wait_until


def test(session):
    copies = [session.start() for _ in range(10)]
    wait_until(lambda: sum(c.poll() is not None for c in copies) == 9, 30, "nine copies to end")
    ended = [c for c in copies if c.poll() is not None]
    check(all(c.returncode == 0 for c in ended), "exit statuses %s" % [c.returncode for c in ended])
    (first,) = [c for c in copies if c.poll() is None]
    session.wait_for_window(first, what="the remaining copy's window")
    check(all(not session.windows(c) for c in ended), "an ended copy left a window")

    first.send_signal(signal.SIGKILL)
    first.wait(5)
    again = session.start()
    session.wait_for_window(again, what="the window of the copy started after the kill")
    later = session.start()
    check(session.wait_exit(later, timeout=10) == 0, "a later copy's exit status %s" % later.returncode)
    check(again.poll() is None, "the new first copy ended")


if __name__ == "__main__":
    run(test)
