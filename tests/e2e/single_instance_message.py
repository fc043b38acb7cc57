#!/usr/bin/python3
"""A later copy that has to report an error while a launcher runs shows its message all the
same: it asks the running copy forward, then reports that its own folder lacks the font, and
ends with status 1 once the message is closed."""
import os
import shutil

from harness import check, run


def test(session):
    first = session.start()
    window = session.wait_for_window(first, what="the running copy's window")

    elsewhere = os.path.join(session.tmp, "elsewhere")
    os.mkdir(elsewhere)
    shutil.copy(os.path.join(session.folder, "pomeral"), elsewhere)
    later = session.start(os.path.join(elsewhere, "pomeral"))
    message = session.wait_for_window(later, lambda w: (w.width, w.height) == (285, 213), what="the message form")
    check(message.title.endswith("2026"), "caption %r" % message.title)
    check(len(session.windows(later)) == 1, "the later copy showed more than its message")

    session.close(message)
    check(session.wait_exit(later) == 1, "exit status %s" % later.returncode)
    check(first.poll() is None and session.windows(first), "the running copy went")
    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test)
