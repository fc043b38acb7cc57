#!/usr/bin/python3
"""What a caller puts in the launcher's environment or descriptors changes nothing: a start
with POMERAL_SUCCESSOR_LOCK naming a descriptor open on the old successor's lock file, or one
of its own descriptors (3, 4), hands over to the running launcher and leaves exactly one
window; the running launcher answers the next ordinary start at once. With none running, such
a start is an ordinary first start."""
import os
import stat
import time

from harness import check, run

WRAPPER = """#!/bin/sh
# Starts the launcher with a descriptor 9 open on $1 and the variable naming it.
exec 9<>"$1"
POMERAL_SUCCESSOR_LOCK=9 exec "$(dirname "$0")/pomeral"
"""


def hands_over(session, what, name="pomeral", args=(), env=None):
    started = time.monotonic()
    later = session.start(name, args, env=env)
    check(session.wait_exit(later, timeout=15) == 0, "%s: status %s" % (what, later.returncode))
    check(time.monotonic() - started < 4, "%s: took %.1f s" % (what, time.monotonic() - started))
    check(len(session.launcher_windows()) == 1, "%s: windows %s" % (what, session.launcher_windows()))


def test(session):
    wrapper = os.path.join(session.folder, "forged-lock")
    with open(wrapper, "w") as f:
        f.write(WRAPPER)
    os.chmod(wrapper, stat.S_IRWXU)
    old_lock = os.path.join(session.tmp, "pomeral-multi-instance-control-%d-x11-_%s.next.lock"
                            % (os.geteuid(), session.display.lstrip(":")))

    # None running: an ordinary first start, which answers later ones.
    first = session.start(env={"POMERAL_SUCCESSOR_LOCK": "3"})
    window = session.wait_for_window(first, what="the first launcher's window")

    hands_over(session, "a forged successor's lock", "forged-lock", [old_lock])
    for attempt in range(8):
        descriptor = str(3 + attempt % 2)
        hands_over(session, "POMERAL_SUCCESSOR_LOCK=%s, try %d" % (descriptor, attempt + 1),
                   env={"POMERAL_SUCCESSOR_LOCK": descriptor})
    hands_over(session, "an ordinary start after them")
    check(first.poll() is None, "the running launcher ended")
    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, timeout=120)
