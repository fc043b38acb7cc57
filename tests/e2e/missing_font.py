#!/usr/bin/python3
"""Without ZARN.TTF the launcher reports the font message and ends with status 1, its window unseen."""
import os
import time

from harness import check, run, wait_until

MESSAGE = ("Unable to find font file ZARN.TTF\nPlease ensure it is present in\n"
           "the program file's directory.\nTerminating....")
MEMO = (10, 120)  # a point inside the message's text, from the form's top-left corner


def test(session):
    os.remove(os.path.join(session.folder, "ZARN.TTF"))
    program = session.start()
    message = session.wait_for_window(program, lambda w: (w.width, w.height) == (285, 213),
                                      what="the message form")
    check(message.title.endswith("2026"), "caption %r" % message.title)
    check(len(session.windows(program)) == 1, "other windows: %s" % session.windows(program))

    session.click(message.x + MEMO[0], message.y + MEMO[1])
    session.key(message, "ctrl+a", "ctrl+c")
    text = wait_until(lambda: session.clipboard().strip() or None, 5, "the message on the clipboard")
    check(text == MESSAGE, "message %r" % text)

    session.key(message, "Escape")
    time.sleep(0.3)
    check(session.windows(program), "Escape closed the message")

    session.close(message)
    check(session.wait_exit(program) == 1, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
