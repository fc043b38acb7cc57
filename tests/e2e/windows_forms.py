#!/usr/bin/python3
"""zarn-forms.exe berth under Wine and openbox: the keys of the Linux test, typed with xdotool,
give the same printed line.

Run through on_wine.py, which gives it its own display and Wine prefix."""
from forms import outcome
from forms_berth import CASES, CODES
from harness import check


def test(session):
    for options, keys, expected in CASES:
        program = session.start("zarn-forms.exe", args=["berth", CODES] + options)
        form = session.wait_for_window(program, lambda w: w.title == "Input ", what="the berth input")
        session.key(form, *keys)
        got = outcome(session, program)
        check(got == expected, "%s %s gave %r, expected %r" % (options, keys, got, expected))
