#!/usr/bin/python3
"""Marsh Loop by keys: H shows the help screen, over which the railway waits, and Escape goes
back to the line; P pauses and goes on; Q asks whether to save, Escape stays in the game, and
"Don't save" ends it."""
import time

from harness import check, run, wait_until
from marsh_loop import begin, example_program, game_pixels, other_window, screenshot
from menu_cells import DARK_ORANGE, Cells


def buttons_shown(session, cells):
    return cells.background(screenshot(session), 15, 4) == DARK_ORANGE


def still(session, cells, what, seconds=1.5):
    before = game_pixels(session, cells)
    time.sleep(seconds)
    check(game_pixels(session, cells) == before, "the screen changed while %s" % what)


def test(session):
    example_program(session)
    program = session.start("marshloop")
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    cells = Cells(session, window)
    # The start screen: the clock stands still until a key begins the shift.
    wait_until(lambda: not buttons_shown(session, cells) and game_pixels(session, cells), 10, "the start screen")
    still(session, cells, "the start screen was up", 3)
    # Its status lines too, drawn with no tick to draw them: the clock's line and the hint.
    for row in (27, 30):
        check(len(cells.colours(screenshot(session), row, 2, 30)) > 1, "status line %d is blank" % (row - 26))
    begin(session, window)
    wait_until(lambda: buttons_shown(session, cells), 10, "the line with its buttons")

    session.key(window, "h")
    wait_until(lambda: not buttons_shown(session, cells), 10, "the help screen")
    still(session, cells, "the help screen was up")
    session.key(window, "Escape")
    wait_until(lambda: buttons_shown(session, cells), 10, "the line again after Escape")

    session.key(window, "p")
    time.sleep(0.5)
    still(session, cells, "paused", 3)  # longer than a clock minute at the normal pace
    paused = game_pixels(session, cells)
    session.key(window, "p")
    # The button's label changes at once; the line itself moves only with the clock, and a game
    # whose clock has not moved has nothing to save and is left without the question.
    wait_until(lambda: game_pixels(session, cells) != paused, 10, "the game to go on")
    time.sleep(0.5)
    going = game_pixels(session, cells)
    wait_until(lambda: game_pixels(session, cells) != going, 10, "the clock to move")

    session.key(window, "q")
    query = other_window(session, program, window, "Save?")
    session.key(query, "Escape")
    wait_until(lambda: len(session.windows(program)) == 1, 10, "the query to close")
    check(program.poll() is None, "the game ended after Escape")
    session.key(window, "q")
    query = other_window(session, program, window, "Save?")
    session.key(query, "Tab", "Return")  # Don't save
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True)
