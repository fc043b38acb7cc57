#!/usr/bin/python3
"""zarn-forms berth with the drop-down list opened between keys (arrow, F4, Alt+Down):
the list opens at the first try, keeps the field's completed tail selected, and typing
with it open edits the field as with it closed; Alt with a character types nothing."""
import time

from forms import open_form, outcome, popup
from harness import check, run, wait_until

# The codes, the keys (OPEN opens the list with the given way), what zarn-forms prints.
ARROW, F4, ALT_DOWN = "arrow", "F4", "alt+Down"
CASES = [
    # The first try opens the list after the completion moved to another code.
    ("A12,A15,B01", ["a", "1", "5", ARROW, "Escape", "Return"], "1 A15"),
    ("B01,B02", ["b", "0", "2", F4, "Escape", "Return"], "1 B02"),
    ("A12,A15,B01", ["a", "1", "5", ALT_DOWN, "Escape", "Return"], "1 A15"),
    # The selected tail survives the list, so the next keys still complete.
    ("A12,A15,B01", ["a", ARROW, "1", "5", "Return"], "1 A15"),
    ("B01,B02", ["b", F4, "0", "2", "Return"], "1 B02"),
    ("A12,A15,B01", ["a", ALT_DOWN, "Escape", "1", "5", "Return"], "1 A15"),
    # Alt with a character changes nothing.
    ("A12,A15,B01", ["alt+b", "Return"], "1 "),
    ("A12,A15,B01", ["a", "1", "alt+5", "Return"], "1 A12"),
]


def press(session, key):
    """A key to whichever window has the keyboard: the open list keeps it while shown."""
    session.x("xdotool", "key", "--clearmodifiers", key)


def open_list(session, program, form, how):
    if how == ARROW:
        session.click(form.x + 8 + 72, form.y + 8 + 10)
    else:
        press(session, how)
    shown = popup(session, program, form)
    # A list that only flashes is gone again a moment later.
    time.sleep(0.3)
    check(any(w.id == shown.id for w in session.windows(program)), "the list closed again by itself")


def test(session):
    for codes, keys, expected in CASES:
        program, form = open_form(session, ["berth", codes], "Input ")
        session.x("xdotool", "windowfocus", "--sync", str(form.id))
        listed = False
        for key in keys:
            if key in (ARROW, F4, ALT_DOWN):
                open_list(session, program, form, key)
                listed = True
                continue
            press(session, key)
            if listed:
                wait_until(lambda: len(session.windows(program)) == 1, 10, "the list to close")
                listed = False
        got = outcome(session, program)
        check(got == expected, "%s %s gave %r, expected %r" % (codes, keys, got, expected))


if __name__ == "__main__":
    run(test, window_manager=True)
