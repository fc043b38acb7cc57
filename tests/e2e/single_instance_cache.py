#!/usr/bin/python3
"""A launcher whose single-instance files live in the user's cache folder (no runtime folder)
outlives a cleaner of caches: after its lock file, its folder or the whole cache is removed,
it takes them again, and a later start still hands over to it. A copy started before it could
(it was stopped meanwhile) runs, and the two do not then take the endpoint from each other."""
import glob
import os
import shutil
import signal
import time

from harness import check, run, wait_until


def files(home):
    locks = [p for p in glob.glob(os.path.join(home, ".cache/pomeral/runtime-*/*.lock"))
             if not p.endswith(".next.lock")]
    sockets = glob.glob(os.path.join(home, ".cache/pomeral/runtime-*/*.socket"))
    return (locks[0] if locks else None), (sockets[0] if sockets else None)


def hands_over(session, env, what):
    later = session.start(env=env)
    check(session.wait_exit(later, timeout=15) == 0, "%s: exit status %s" % (what, later.returncode))
    check(not session.windows(later), "%s left a window" % what)


def test(session):
    home = os.path.join(session.tmp, "home")
    os.mkdir(home, 0o700)
    env = {"HOME": home, "XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": ""}
    first = session.start(env=env)
    window = session.wait_for_window(first, what="the first copy's window")
    lock, socket = wait_until(lambda: files(home) if all(files(home)) else None, 10, "the files in the cache")

    removals = [("its lock file", lambda: os.remove(lock)),
                ("the launcher's cache folder", lambda: shutil.rmtree(os.path.join(home, ".cache/pomeral"))),
                ("the whole cache", lambda: shutil.rmtree(os.path.join(home, ".cache")))]
    for what, remove in removals:
        remove()
        wait_until(lambda: all(files(home)) or None, 10, "the lock and socket again after removing " + what)
        hands_over(session, env, "a start after removing " + what)
    check(first.poll() is None, "the first copy ended (status %s)" % first.returncode)

    # Removed while the running copy could not notice: the next start runs as a first copy.
    first.send_signal(signal.SIGSTOP)
    os.remove(files(home)[0])
    second = session.start(env=env)
    session.wait_for_window(second, what="the window of the copy started meanwhile")
    first.send_signal(signal.SIGCONT)
    owner = wait_until(lambda: files(home)[1] and os.stat(files(home)[1]).st_ino, 10, "the socket")
    time.sleep(3)  # several of the first copy's checks of its endpoint
    check(os.stat(files(home)[1]).st_ino == owner, "the socket changed hands after the first copy woke")
    hands_over(session, env, "a start once both ran")
    check(first.poll() is None and second.poll() is None, "a copy ended")
    session.close(window)
    check(session.wait_exit(first) == 0, "the first copy's exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, timeout=120)
