#!/usr/bin/python3
"""Nothing holding the launcher's names makes a start wait much beyond 5 s for a window: a
launcher stopped, then the one standing in for it stopped too, costs the next start one wait,
and it shows exactly one window of its own, which later starts reach. With no launcher
running, a program of the user's that holds a name without answering costs one wait too, and
one that holds it without listening none."""
import os
import signal
import socket
import time

from harness import check, run


def window_within(session, limit, what):
    started = time.monotonic()
    copy = session.start()
    window = session.wait_for_window(copy, timeout=20, what=what)
    waited = time.monotonic() - started
    check(waited < limit, "%s after %.1f s" % (what, waited))
    check(len(session.windows(copy)) == 1, "%s: windows %s" % (what, session.windows(copy)))
    return copy, window


def test(session):
    stopped = []
    try:
        first, _ = window_within(session, 9.5, "the first window")
        first.send_signal(signal.SIGSTOP)
        stopped.append(first)
        second, _ = window_within(session, 9.5, "the stand-in's window")
        second.send_signal(signal.SIGSTOP)
        stopped.append(second)
        third, window = window_within(session, 9.5, "the second stand-in's window")
        later = session.start()
        check(session.wait_exit(later, timeout=10) == 0, "a later start's status %s" % later.returncode)
        check(not session.windows(later), "a later start left a window")
    finally:
        for process in stopped:
            process.send_signal(signal.SIGKILL)
    session.close(window)
    check(session.wait_exit(third) == 0, "the second stand-in's status %s" % third.returncode)

    # Programs of this user under the launcher's first names, none of them a launcher.
    prefix = "\0pomeral-multi-instance-control-%d-x11-_%s-" % (os.geteuid(), session.display[1:])
    silent, deaf = socket.socket(socket.AF_UNIX), socket.socket(socket.AF_UNIX)
    deaf.bind(prefix + "0")
    deaf.listen(8)  # takes requests, never answers
    silent.bind(prefix + "1")  # does not listen
    try:
        copy, window = window_within(session, 9.5, "the window beside a program that never answers")
        session.close(window)
        check(session.wait_exit(copy) == 0, "status %s" % copy.returncode)
        deaf.close()
        copy, window = window_within(session, 4, "the window beside a program that does not listen")
        session.close(window)
        check(session.wait_exit(copy) == 0, "status %s" % copy.returncode)
    finally:
        silent.close()
        deaf.close()


if __name__ == "__main__":
    run(test, timeout=120)
