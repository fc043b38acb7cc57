#!/usr/bin/python3
"""A second start brings the running launcher back: restored from minimised, made the active
window, and the second copy ends with status 0 without showing a window. A running copy that
is not minimised keeps its window state. Its end frees the name it held."""
import os
import subprocess
import time

from harness import check, run, wait_until


def second_start(session, first, window, env=None):
    started = time.monotonic()
    second = session.start(env=env)
    status = session.wait_exit(second, timeout=10)
    check(status == 0, "second copy exit status %s" % status)
    check(time.monotonic() - started < 5, "second copy took %.1f s" % (time.monotonic() - started))
    check(first.poll() is None, "the running copy ended")
    wait_until(lambda: session.active_window() == window.id, 5, "the running copy to be the active window")
    check(session.window(window.id).viewable, "running copy's window is not mapped")
    return second


def minimised(session, window):
    return b"_NET_WM_STATE_HIDDEN" in session.x("xprop", "-id", str(window.id), "_NET_WM_STATE")


def test(session):
    first = session.start()
    window = session.wait_for_window(first, what="the main window")
    names = session.instance_sockets()
    check(len(names) == 1 and names[0].endswith("-0"), "the names held: %s" % names)
    check(not [f for f in os.listdir(session.tmp) if f.startswith("pomeral-multi")], "files in the runtime folder")

    # Minimised: restored and activated.
    session.x("xdotool", "windowminimize", "--sync", str(window.id))
    wait_until(lambda: not session.window(window.id).viewable, 5, "the window to be minimised")
    second = second_start(session, first, window)
    check(not session.windows(second), "the second copy left a window")
    check(not minimised(session, window), "the running copy is still minimised")

    # Not minimised while another program's window is active: activated, its geometry and
    # state unchanged.
    other = subprocess.Popen(["xmessage", "-title", "pomeral-e2e-other", "other"], env=session.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    session.processes.append(other)
    found = lambda: session.x("xdotool", "search", "--onlyvisible", "--name", "pomeral-e2e-other").split()
    other_window = int(wait_until(found, 15, "the other program's window")[0])
    session.x("xdotool", "windowactivate", "--sync", str(other_window))
    wait_until(lambda: session.active_window() == other_window, 5, "the other program to be active")
    before = session.window(window.id)
    # Started by a desktop that announced the start (its feedback must end with the copy).
    second_start(session, first, window, env={"DESKTOP_STARTUP_ID": "pomeral-e2e-1_TIME1000"})
    after = session.window(window.id)
    check((after.x, after.y, after.width, after.height) == (before.x, before.y, before.width, before.height),
          "the window moved or changed size: %s -> %s" % (before, after))
    check(not minimised(session, window), "the window changed state")

    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)
    check(not session.instance_sockets(), "a name is still held: %s" % session.instance_sockets())


if __name__ == "__main__":
    run(test, window_manager=True)
