#!/usr/bin/python3
"""ZARN.INI that cannot serve: one larger than any settings file (read within a bound) and one
with a NUL line. The first start says "Unable to read position from .INI file" and opens its
window all the same; a later start hands over to it without stopping for that message."""
import os

from harness import check, run, wait_until

MESSAGE = "Unable to read position from .INI file"
MESSAGE_FORM = (285, 213)
MEMO = (10, 120)  # a point inside the message's text, from the form's top-left corner


def first_start_says_so(session, what):
    first = session.start()
    message = session.wait_for_window(first, lambda w: (w.width, w.height) == MESSAGE_FORM,
                                      what="%s: the message form" % what)
    session.click(message.x + MEMO[0], message.y + MEMO[1])
    session.key(message, "ctrl+a", "ctrl+c")
    text = wait_until(lambda: session.clipboard().strip() or None, 5, "the message on the clipboard")
    check(text == MESSAGE, "%s: message %r" % (what, text))
    session.close(message)
    window = session.wait_for_window(first, lambda w: (w.width, w.height) != MESSAGE_FORM,
                                     what="%s: the main window" % what)
    return first, window


def test(session):
    ini = os.path.join(session.folder, "ZARN.INI")
    with open(ini, "w") as f:
        f.write("[POMERAL]\nMakerWebAddress=https://example.invalid/\n")
        f.write("; padding\n" * (1024 * 1024 // 10 + 1))
    first, window = first_start_says_so(session, "a file over 1 MiB")
    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)

    with open(ini, "wb") as f:
        f.write(b"[POMERAL]\nOrgW=1280\n\0\n")
    first, window = first_start_says_so(session, "a NUL line")
    later = session.start()
    check(session.wait_exit(later, timeout=15) == 0, "the later start's status %s" % later.returncode)
    check(not session.windows(later), "the later start left a window")
    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, timeout=90)
