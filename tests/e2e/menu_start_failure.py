#!/usr/bin/python3
"""A program that cannot be started: its message shows on row 28 for two seconds, then the
entry on that row is back and the launcher goes on."""
import os

from harness import check, run, wait_until
from menu_cells import GREY, WHITE, YELLOW, Cells, shows


def test(session):
    with open(os.path.join(session.folder, "TB57.EXE"), "w") as f:
        f.write("#!/bin/sh\nexit 0\n")
    os.chmod(os.path.join(session.folder, "TB57.EXE"), 0o644)  # no execute permission

    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu to be painted")

    session.click(*cells.centre(10, 6))
    wait_until(lambda: shows(cells.colours(session.screenshot(), 28, 1, 14), YELLOW), 5,
               "the message on row 28")
    # After the wait the row shows its menu entry again, grey, and nothing yellow.
    image = wait_until(lambda: (lambda i: i if shows(cells.colours(i, 28, 3, 22), GREY) and
                                not shows(cells.colours(i, 28, 1, 40), YELLOW) else None)(session.screenshot()),
                       6, "the entry on row 28 to come back")
    check(shows(cells.colours(image, 6, 3, 28), WHITE), "TB57 is no longer shown as present")
    check(program.poll() is None, "the launcher ended")

    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
