#!/usr/bin/python3
"""A whole Marsh Loop shift played to its end by a script that reads the screen and reacts as
a person does: the first timetable at the slow pace, each move made a second and a half (in
game time) after the script saw what to do, one move at a time. It must score at least three
quarters of the maximum, which the high-score table in the user's data folder shows.

The game runs every pace at its quickest ticks (MARSHLOOP_TEST_QUICK_CLOCK), so the shift
takes about a minute and a half; the script's reaction is shortened in the same proportion."""
import os
import sys
import time

from harness import check, run, wait_until
from marsh_loop import begin, example_program, other_window
from menu_cells import Cells

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "tools"))
from marsh_loop_player import Signaller  # noqa: E402

SLOW_TICK, QUICK_TICK = 0.55, 0.15  # seconds between ticks: the slow pace, the quick test clock
REACTION = 1.5 * QUICK_TICK / SLOW_TICK
MAXIMUM = 60


def test(session):
    example_program(session)
    data_home = os.path.join(session.folder, "data")
    program = session.start("marshloop", env={"MARSHLOOP_TEST_QUICK_CLOCK": "1", "XDG_DATA_HOME": data_home})
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    cells = Cells(session, window)
    session.key(window, "a", "a")  # the pace: normal, fast, slow
    # A new shift at the slow pace, from 06:00: the same timetable again, without saving.
    session.key(window, "n")
    query = other_window(session, program, window, "Save?")
    session.key(query, "Tab", "Return")
    query = other_window(session, program, window, "New shift")
    session.key(query, "Return")
    wait_until(lambda: len(session.windows(program)) == 1, 10, "the query to close")
    begin(session, window)  # a new shift waits on the start screen too
    summary = Signaller(session, program, window, cells, REACTION).play(time.monotonic() + 170)
    check(summary.title == "Marsh Loop: the shift is over", "the window at the end: %r" % summary)
    session.key(summary, "Escape")
    wait_until(lambda: len(session.windows(program)) == 1, 10, "Escape to close the summary")

    table = os.path.join(data_home, "MarshLoop", "highscores.txt")
    check(os.path.exists(table), "no high-score table at the end of the shift")
    with open(table) as f:
        lines = f.read().splitlines()
    print("high scores: %s" % lines)
    check(len(lines) == 2 and lines[1].startswith("1 easy slow "), "the table: %s" % lines)
    score = int(lines[1].split()[3])
    check(4 * score >= 3 * MAXIMUM, "the shift scored %d of %d" % (score, MAXIMUM))


if __name__ == "__main__":
    run(test, window_manager=True, timeout=200)
