#!/usr/bin/python3
"""A runtime folder so deep that the lock files' whole paths are longer than the system takes
(4060 characters): with the running copy stopped, one later start stands in for it and shows
its window, and the start after that hands over to that one instead of showing another."""
import os
import signal

from harness import check, run


def test(session):
    deep = session.tmp
    while len(deep) < 4060:
        deep = os.path.join(deep, "d" * min(200, 4059 - len(deep)))
    os.makedirs(deep, 0o700)
    check(len(deep) == 4060, "folder of %d characters" % len(deep))
    env = {"XDG_RUNTIME_DIR": deep}
    first = session.start(env=env)
    session.wait_for_window(first, what="the running copy's window")
    first.send_signal(signal.SIGSTOP)
    try:
        second = session.start(env=env)
        window = session.wait_for_window(second, timeout=20, what="the window of the copy standing in")
        third = session.start(env=env)
        check(session.wait_exit(third, timeout=20) == 0, "the third start's status %s" % third.returncode)
        check(not session.windows(third), "the third start left a window")
    finally:
        first.send_signal(signal.SIGCONT)
    session.close(window)
    check(session.wait_exit(second) == 0, "the stand-in's status %s" % second.returncode)


if __name__ == "__main__":
    run(test, timeout=90)
