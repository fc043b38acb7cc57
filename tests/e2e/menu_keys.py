#!/usr/bin/python3
"""The menu without the mouse: nothing marks an entry until a key is used; Down shows the focus
beside the first entry; typing a missing program's code and Return shows the missing-program
screen and Escape leaves it; typing a present program's code and Return starts it, and the
launcher ends. On Linux as it stands, under Wine through on_wine.py."""
import os
import shutil

from harness import check, run, wait_until
from menu_cells import BLACK, DARK_ORANGE, WHITE, Cells, add_program, shows

MARKER = os.environ.get("POMERAL_MARKER_PROGRAM", "")


def add_started_program(session, name):
    """The program the keys start, and the file it leaves to show that it ran."""
    if session.wine_prefix:
        check(os.path.isfile(MARKER), "no marker program (POMERAL_MARKER_PROGRAM): %r" % MARKER)
        shutil.copy(MARKER, os.path.join(session.folder, name))
        return os.path.join(session.folder, "ran.txt")
    add_program(session.folder, name)
    return os.path.join(session.folder, "marker")


def marked(session, cells, row, column):
    """Whether the cell holds white glyph pixels (the focus marker)."""
    return shows(cells.colours(session.screenshot(), row, column), WHITE)


def test(session):
    ran = add_started_program(session, "TL72.EXE")
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    image = cells.wait_for_menu(session)
    check(cells.colours(image, 6, 1) == {BLACK: cells.width * cells.height}, "a focus is shown before any key")

    session.key(window, "Down")
    wait_until(lambda: marked(session, cells, 6, 1) and marked(session, cells, 6, 30), 10,
               "the focus beside TB57 after Down")

    session.key(window, "c", "y", "5", "1", "Return")  # CY51 is not there
    wait_until(lambda: cells.background(session.screenshot(), 5, 3) == DARK_ORANGE, 15,
               "the missing-program screen for CY51")
    session.key(window, "Escape")
    wait_until(lambda: cells.background(session.screenshot(), 2, 33) == WHITE, 10, "the menu again after Escape")
    check(marked(session, cells, 20, 1), "the focus left CY51 on the way")

    session.key(window, "t", "l", "7", "Return")
    wait_until(lambda: os.path.exists(ran) and os.path.getsize(ran) > 0, 20, "TL72.EXE to run")
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, timeout=150)
