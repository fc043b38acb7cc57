#!/usr/bin/python3
"""Input during a wait, on Windows: while Marsh Loop shows a status message (the two seconds
after a save, a wait inside the press's handler), a press is kept and played once the message
has gone, and a close of the window is kept and asked then; the game just saved, it ends."""
from harness import check, run, wait_until
from marsh_loop import LIGHT_RED, button, example_program, press, screenshot
from marsh_loop_saves_cross import save_started, start
from menu_cells import shows


def test(session):
    program, cells = start(session, example_program(session))
    button(session, cells, 0)  # running: a paused game takes no moves

    save_started(session, cells)
    press(session, cells, 45, 10)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 45), LIGHT_RED), 30,
               "the press made during the message to move the west points")

    button(session, cells, 0)  # paused again: nothing changes after the save below
    save_started(session, cells)
    session.close(cells.window)
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True)
