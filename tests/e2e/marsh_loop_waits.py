#!/usr/bin/python3
"""Input during a wait, on Windows: while Marsh Loop shows a status message (the two seconds
after a save, a wait inside the press's handler), a press is kept and played once the message
has gone, and a close of the window is kept and asked then; the game just saved, it ends."""
import os

from harness import check, run, wait_until
from marsh_loop import LIGHT_RED, SAVE, button, example_program, press, screenshot
from menu_cells import YELLOW, Cells, shows


def save_started(session, cells, path):
    """Presses SAVE and returns once the file is written: its status message is up then."""
    if os.path.exists(path):
        os.utime(path, (0, 0))
    button(session, cells, 1)
    wait_until(lambda: os.path.exists(path) and os.stat(path).st_mtime > 0, 10, "the save")


def test(session):
    program = session.start(example_program(session))
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    cells = Cells(session, window)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 4, 7), YELLOW), 10,
               "the first train offered at Westby")
    button(session, cells, 0)  # paused: only presses change the screen
    path = os.path.join(session.folder, SAVE)

    save_started(session, cells, path)
    press(session, cells, 45, 10)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 45), LIGHT_RED), 10,
               "the press made during the message to move the west points")

    save_started(session, cells, path)
    session.close(window)
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True)
