#!/usr/bin/python3
"""A later copy hands over before it needs anything to show a window: one started from a
folder that has neither the font nor the window module, while a launcher runs, ends at once
without a window. A later copy that does have to show itself (the running one does not
answer) and cannot work shows its message all the same, and ends with status 1 once the
message is closed."""
import os
import shutil
import signal

from harness import check, run


def test(session):
    first = session.start()
    window = session.wait_for_window(first, what="the running copy's window")

    bare = os.path.join(session.tmp, "bare")
    os.mkdir(bare)
    shutil.copy(os.path.join(session.folder, "pomeral"), bare)
    later = session.start(os.path.join(bare, "pomeral"))
    check(session.wait_exit(later, timeout=15) == 0, "the bare copy's status %s" % later.returncode)
    check(not session.windows(later), "the bare copy left a window")

    elsewhere = os.path.join(session.tmp, "elsewhere")
    os.mkdir(elsewhere)
    for name in ("pomeral", "pomeral-window.so"):
        shutil.copy(os.path.join(session.folder, name), elsewhere)
    first.send_signal(signal.SIGSTOP)
    try:
        later = session.start(os.path.join(elsewhere, "pomeral"))
        message = session.wait_for_window(later, lambda w: (w.width, w.height) == (285, 213), timeout=20,
                                          what="the message form")
        check(message.title.endswith("2026"), "caption %r" % message.title)
        check(len(session.windows(later)) == 1, "the later copy showed more than its message")
        session.close(message)
        check(session.wait_exit(later) == 1, "exit status %s" % later.returncode)
    finally:
        first.send_signal(signal.SIGCONT)
    check(first.poll() is None and session.windows(first), "the running copy went")
    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test)
