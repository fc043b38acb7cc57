#!/usr/bin/python3
"""zarn-forms.exe berth under Wine and openbox: the keys of the Linux test, typed with xdotool,
give the same printed line; OK and Cancel show their glyphs, a green tick and a red cross; the
close box answers Cancel.

Run through on_wine.py, which gives it its own display and Wine prefix."""
import time

from forms import outcome
from forms_berth import CASES, CODES
from harness import check


def glyph_pixels(shot, window, x, ink):
    """How many pixels of the button at x (client pixels) have the glyph's colour."""
    counts = shot.colours(window.x + x, window.y + 8, 75, 25)
    return sum(n for colour, n in counts.items() if ink(colour))


def test(session):
    for options, keys, expected in CASES:
        program = session.start("zarn-forms.exe", args=["berth", CODES] + options)
        form = session.wait_for_window(program, lambda w: w.title == "Input ", what="the berth input")
        session.key(form, *keys)
        got = outcome(session, program)
        check(got == expected, "%s %s gave %r, expected %r" % (options, keys, got, expected))

    program = session.start("zarn-forms.exe", args=["berth", CODES])
    form = session.wait_for_window(program, lambda w: w.title == "Input ", what="the berth input")
    time.sleep(0.5)
    shot = session.screenshot()
    check(glyph_pixels(shot, form, 112, lambda c: c[1] > 100 and c[0] < 60 and c[2] < 60) > 10, "OK has no green tick")
    check(glyph_pixels(shot, form, 208, lambda c: c[0] > 150 and c[1] < 60 and c[2] < 60) > 10, "Cancel has no red cross")
    # The close box answers Cancel.
    session.close(form)
    check(outcome(session, program) == "2 ", "the close box")
