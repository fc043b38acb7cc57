#!/usr/bin/python3
"""On Windows: a second start brings the running launcher, minimised, back to the front, and
the second copy ends with status 0 without leaving a window. Run through on_wine.py."""
import time

from harness import check, run, wait_until


def test(session):
    first = session.start()
    window = session.wait_for_window(first, what="the main window")
    session.x("xdotool", "windowminimize", "--sync", str(window.id))
    wait_until(lambda: not session.window(window.id).viewable, 10, "the window to be minimised")

    started = time.monotonic()
    second = session.start()
    status = session.wait_exit(second, timeout=30)
    check(status == 0, "second copy exit status %s" % status)
    check(first.poll() is None, "the running copy ended")
    wait_until(lambda: session.window(window.id).viewable, 10, "the running copy to be restored")
    wait_until(lambda: session.active_window() == window.id, 10, "the running copy to be the active window")
    check(not session.windows(second), "the second copy left a window")
    print("second copy ended after %.1f s" % (time.monotonic() - started))

    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, wine=True)
