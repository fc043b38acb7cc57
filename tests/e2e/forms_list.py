#!/usr/bin/python3
"""zarn-forms list: the listing shows the file in grey on black; the form cannot be dragged
narrower than 370 pixels; "Close Window" answers 2."""
import os
import time

from forms import frame_extents, open_form, outcome
from harness import check, run, wait_until

GREY = (0xA3, 0xA3, 0xA3)


def test(session):
    listing = os.path.join(session.folder, "timetable.txt")
    with open(listing, "w") as f:
        f.write("".join("%02d:%02d  Tarnby  platform %d\n" % (6 + i // 4, 15 * (i % 4), 1 + i % 3)
                        for i in range(40)))
    program, form = open_form(session, ["list", listing, "--heading", "Departures"], "ZARN")
    check((form.width, form.height) == (657, 546), "client area %dx%d" % (form.width, form.height))

    # The listing, below the bar and the strip, carries grey text on black: its brightest
    # pixels are the text colour itself, the rest of the text is smoothed towards black.
    def grey_text():
        colours = session.screenshot().colours(form.x + 4, form.y + 70, 300, 200)
        text = sum(n for c, n in colours.items() if c != (0, 0, 0) and c[0] == c[1] == c[2])
        return (colours.get((0, 0, 0), 0) > 300 * 200 // 2 and text > 1000 and
                max(colours) == GREY)
    wait_until(grey_text, 10, "grey text on the black listing")

    # Alt and the right button drag the bottom-right corner far to the left.
    left, right, _, _ = frame_extents(session, form)
    session.move(form.x + form.width - 40, form.y + form.height - 40)
    session.x("xdotool", "keydown", "alt", "mousedown", "3")
    for step in range(1, 11):
        session.move(form.x + form.width - 40 - 60 * step, form.y + form.height - 40)
        time.sleep(0.05)
    session.x("xdotool", "mouseup", "3", "keyup", "alt")

    def narrowed():
        now = session.window(form.id)
        return now if now.width < form.width else None
    now = wait_until(narrowed, 10, "the form to become narrower")
    outer = now.width + left + right
    check(outer == 370, "outer width %d after the drag, expected 370" % outer)

    session.click(now.x + 81 + 50, now.y + 8 + 12)  # Close Window
    check(outcome(session, program) == "2", "Close Window")

    # Without a file, the placeholder; Escape closes.
    program, form = open_form(session, ["list"], "ZARN")
    session.key(form, "Escape")
    check(outcome(session, program) == "2", "Escape")


if __name__ == "__main__":
    run(test, window_manager=True)
