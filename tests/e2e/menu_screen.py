#!/usr/bin/python3
"""The menu's colours on screen, and the round trip through the missing-program screen."""
from harness import check, run, wait_until
from menu_cells import (BLACK, DARK_BLUE, DARK_ORANGE, GREEN, GREY, WHITE, YELLOW, Cells, add_program,
                        shows)


def test(session):
    add_program(session.folder, "TB57.EXE")
    add_program(session.folder, "kdbw.exe")
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)

    # The level-1 heading is a white bar from column 2 to 33: wait until it is painted.
    image = cells.wait_for_menu(session, "the menu to be painted")
    check(shows(cells.colours(image, 2, 3, 31), DARK_BLUE), "heading text is not dark blue")
    check(cells.background(image, 4, 33) == GREEN, "level-2 heading bar is not green")
    check(shows(cells.colours(image, 4, 3, 31), BLACK, 0.01), "level-2 heading text is not black")
    check(cells.background(image, 2, 36) == BLACK, "the gap between the columns is not black")
    level3 = cells.colours(image, 23, 77, 92)
    check(shows(level3, YELLOW) and cells.background(image, 23, 76) == BLACK, "level-3 heading is not yellow on black")

    present, missing = cells.colours(image, 6, 3, 28), cells.colours(image, 7, 3, 28)
    check(shows(present, WHITE) and not shows(present, GREY), "TB57, present, is not white: %s" % present)
    check(shows(missing, GREY) and not shows(missing, WHITE), "AS54, missing, is not grey: %s" % missing)
    check(shows(cells.colours(image, 21, 77, 96), WHITE), "KDBW (kdbw.exe) is not white")
    # The entry on the message row is shown like every other one.
    check(shows(cells.colours(image, 28, 3, 22), GREY), "the entry on row 28 is not shown")

    # A press on a missing program: its screen, with the entry on a dark orange bar on row 5.
    session.click(*cells.centre(10, 7))
    image = wait_until(lambda: (lambda i: i if cells.background(i, 5, 29) == DARK_ORANGE else None)(session.screenshot()),
                       10, "the missing-program screen")
    check(cells.background(image, 2, 33) == BLACK, "the menu is still shown")
    check(shows(cells.colours(image, 7, 2, 60), GREY), "no grey text on row 7")
    check(shows(cells.colours(image, 28, 2, 46), WHITE), "no white prompt on row 28")
    check(program.poll() is None, "the launcher ended")

    # The next press, anywhere, brings the menu back.
    session.click(*cells.centre(60, 20), button=3)
    cells.wait_for_menu(session, "the menu to come back")
    image = session.screenshot()
    check(cells.background(image, 5, 29) == BLACK, "the missing-program screen is still shown")

    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
