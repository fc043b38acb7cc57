#!/usr/bin/python3
"""A symbolic link to the launcher in another folder starts the launcher of the folder it points
into: the programs beside the link are not the ones shown."""
import os
import shutil

from harness import check, run
from menu_cells import GREY, WHITE, Cells, add_program, shows


def test(session):
    # The real launcher moves to its own folder; the session's folder keeps a link to it.
    real = os.path.join(session.tmp, "real")
    os.mkdir(real)
    for name in ("pomeral", "pomeral-window.so"):  # the program and its window side
        shutil.move(os.path.join(session.folder, name), real)
    shutil.copy(os.path.join(session.folder, "ZARN.TTF"), real)
    os.symlink(os.path.join(real, "pomeral"), os.path.join(session.folder, "pomeral"))
    add_program(session.folder, "TB57.EXE")
    add_program(real, "kdbw.exe")

    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    image = cells.wait_for_menu(session, "the menu to be painted")
    tb57 = cells.colours(image, 6, 3, 28)
    check(shows(tb57, GREY) and not shows(tb57, WHITE), "TB57, beside the link only, is not grey")
    check(shows(cells.colours(image, 21, 77, 96), WHITE), "KDBW, beside the real launcher, is not white")
    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
