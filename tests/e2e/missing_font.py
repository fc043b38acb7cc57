#!/usr/bin/python3
"""Without ZARN.TTF the launcher reports the font message, under the maker's logo, and ends with
status 1, its window unseen."""
import os
import time

from harness import check, run, wait_until
from menu_cells import rgb

MESSAGE = ("Unable to find font file ZARN.TTF\nPlease ensure it is present in\n"
           "the program file's directory.\nTerminating....")
MEMO = (10, 120)  # a point inside the message's text, from the form's top-left corner
LOGO_BAND = (4, 61, 75, 18)  # the logo's grey band with the red name: x, y, width, height in the form


def test(session):
    os.remove(os.path.join(session.folder, "ZARN.TTF"))
    program = session.start()
    seen = []  # every window shown, from the start to the message

    def message_form():
        windows = session.windows(program)
        seen.extend(windows)
        return next((w for w in windows if (w.width, w.height) == (285, 213)), None)
    message = wait_until(message_form, 15, "the message form", interval=0.01)
    check(message.title.endswith("2026"), "caption %r" % message.title)
    check(all(w.id == message.id for w in seen), "other windows were shown: %s" % seen)
    x, y, width, height = LOGO_BAND

    def logo_band():
        band = session.screenshot().colours(message.x + x, message.y + y, width, height)
        return band if max(band, key=band.get) == rgb(0xC0C0C0) and rgb(0x0000FF) in band else None
    wait_until(logo_band, 5, "the logo (a grey band with a red name) at the form's top left")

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
