#!/usr/bin/python3
"""Launchers on two displays of one user never find each other: each display keeps its own,
and a second start on either display reaches that display's launcher only, however the
display is spelled (":N", "unix:N", ":N.0")."""
import subprocess

from harness import check, run, wait_until


def test(session):
    other = session.extra_display()
    here = session.start()
    session.wait_for_window(here, what="the first display's launcher")
    there = session.start(env={"DISPLAY": other})
    def shown_on(display):
        search = ["xdotool", "search", "--onlyvisible", "--pid", str(there.pid)]
        return subprocess.run(search, env=dict(session.env, DISPLAY=display), capture_output=True).stdout.split()
    wait_until(lambda: there.poll() is not None or shown_on(other), 15, "a window on the second display")
    check(not shown_on(session.display), "the second display's launcher showed on the first display")
    check(there.poll() is None, "the second display's launcher ended (status %s): it found the first"
          % there.returncode)

    for display in (session.display, "unix" + session.display, session.display + ".0", ":0" + session.display[1:], other):
        second = session.start(env={"DISPLAY": display})
        check(session.wait_exit(second, timeout=10) == 0, "second start on %s: status %s"
              % (display, second.returncode))
    check(here.poll() is None and there.poll() is None, "a running launcher ended")


if __name__ == "__main__":
    run(test)
