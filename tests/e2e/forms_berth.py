#!/usr/bin/python3
"""zarn-forms berth: typed keys, Backspace, Delete, Enter, Escape and a choice from the list
give the berth input's result and text."""
import time

from forms import open_form, outcome, popup
from harness import check, run, wait_until

CODES = "A12,A15,B01"

# Keys as xdotool names them, then what zarn-forms prints.
CASES = [
    ([], ["a", "1", "5", "Return"], "1 A15"),
    ([], ["a", "1", "x", "Return"], "1 A12"),                       # x is refused
    ([], ["z", "b", "Return"], "1 B01"),                            # z is refused
    ([], ["a", "1", "5", "BackSpace", "Return"], "1 A12"),
    ([], ["a", "1", "5", "BackSpace", "BackSpace", "Return"], "1 "),
    ([], ["a", "1", "5", "Left", "Left", "Delete", "Return"], "1 "),
    ([], ["b", "ctrl+Delete", "ctrl+BackSpace", "Return"], "1 B01"),
    ([], ["b", "Escape"], "2 B01"),
    (["--preset", "A1"], ["Return"], "1 A12"),
    (["--preset", "CA1"], ["Escape"], "2 A12"),
]


def choose_from_list(session):
    """Opens the list with the mouse, picks its second item, confirms with Enter."""
    program, form = open_form(session, ["berth", CODES], "Input ")
    session.click(form.x + 8 + 72, form.y + 8 + 10)  # the combo box's arrow
    items = popup(session, program, form)
    item_height = (items.height - 2) / 3
    session.click(items.x + items.width // 2, int(items.y + 1 + 1.5 * item_height))
    wait_until(lambda: len(session.windows(program)) == 1, 10, "the list to close")
    session.key(form, "Return")
    check(outcome(session, program) == "1 A15", "choice from the list")


def test(session):
    for options, keys, expected in CASES:
        program, form = open_form(session, ["berth", CODES] + options, "Input ")
        session.key(form, *keys)
        got = outcome(session, program)
        check(got == expected, "%s %s gave %r, expected %r" % (options, keys, got, expected))
    choose_from_list(session)

    # The close box answers Cancel.
    program, form = open_form(session, ["berth", CODES], "Input ")
    session.key(form, "b")
    time.sleep(0.2)
    session.close(form)
    check(outcome(session, program) == "2 B01", "close box")


if __name__ == "__main__":
    run(test, window_manager=True)
