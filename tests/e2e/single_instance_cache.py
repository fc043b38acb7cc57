#!/usr/bin/python3
"""A cleaner that removes the user's cache, the launcher's folder in it or the runtime folder,
right before a start, never leaves two launchers: the launcher keeps no file a cleaner could
take, so the start hands over at once and exactly one window shows. The same with the running
copy stopped while its folders go: the start stands in for it within about 5 s, and once
the first wakes, later starts are answered."""
import os
import shutil
import signal
import time

from harness import check, run, wait_until


def hands_over(session, env, what):
    later = session.start(env=env)
    check(session.wait_exit(later, timeout=15) == 0, "%s: exit status %s" % (what, later.returncode))
    check(not session.windows(later), "%s left a window" % what)


def test(session):
    home = os.path.join(session.tmp, "home")
    runtime = os.path.join(session.tmp, "runtime")
    for folder in (home, runtime):
        os.mkdir(folder, 0o700)
    env = {"HOME": home, "XDG_RUNTIME_DIR": runtime, "XDG_CACHE_HOME": ""}
    first = session.start(env=env)
    window = session.wait_for_window(first, what="the first copy's window")
    os.makedirs(os.path.join(home, ".cache", "pomeral"), exist_ok=True)

    def remake(path):
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path, 0o700, exist_ok=True)

    cleanings = [("the whole cache", lambda: shutil.rmtree(os.path.join(home, ".cache"), ignore_errors=True)),
                 ("the launcher's cache folder", lambda: remake(os.path.join(home, ".cache", "pomeral"))),
                 ("the runtime folder", lambda: remake(runtime))]
    for what, clean in cleanings:
        clean()
        hands_over(session, env, "a start right after removing " + what)
        check(len(session.launcher_windows()) == 1, "after removing %s: windows %s"
              % (what, session.launcher_windows()))
    check(first.poll() is None, "the first copy ended (status %s)" % first.returncode)

    first.send_signal(signal.SIGSTOP)
    try:
        for _, clean in cleanings:
            clean()
        started = time.monotonic()
        second = session.start(env=env)
        session.wait_for_window(second, timeout=20, what="the window of the copy standing in")
        check(time.monotonic() - started < 9.5, "the stand-in showed after %.1f s" % (time.monotonic() - started))
    finally:
        first.send_signal(signal.SIGCONT)
    time.sleep(1)
    hands_over(session, env, "a start once both ran")
    check(first.poll() is None and second.poll() is None, "a copy ended")
    session.close(window)
    check(session.wait_exit(first) == 0, "the first copy's exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, timeout=120)
