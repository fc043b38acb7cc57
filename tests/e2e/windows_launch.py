#!/usr/bin/python3
"""On Windows: the window opens at the ZARN.INI place with a client area of exactly the grid;
its text is smoothed, as on Linux; a press on a present program starts it through the shell in the programs folder, and the
launcher ends with status 0. Run through on_wine.py."""
import os
import shutil

from harness import check, run, wait_until
from menu_cells import BLACK, WHITE, Cells

MARKER = os.environ.get("POMERAL_MARKER_PROGRAM", "")


def test(session):
    check(os.path.isfile(MARKER), "no marker program (POMERAL_MARKER_PROGRAM): %r" % MARKER)
    shutil.copy(MARKER, os.path.join(session.folder, "TB57.EXE"))
    with open(os.path.join(session.folder, "ZARN.INI"), "w") as ini:
        ini.write("[POMERAL]\r\nOrgW=1280\r\nG_L=100\r\nG_T=80\r\n")
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    check((window.width, window.height) == (1100, 570), "client area %dx%d" % (window.width, window.height))
    # The frame's corner is at the stored place; the client area lies within its borders.
    check(100 < window.x <= 110 and 80 < window.y <= 120, "client area at %d,%d" % (window.x, window.y))

    cells = Cells(session, window)
    image = cells.wait_for_menu(session)
    edges = [colour for colour in cells.colours(image, 6, 3, 28) if colour not in (WHITE, BLACK)]
    check(edges, "TB57's white text has no smoothed edges")
    session.click(*cells.centre(10, 6))
    marker = os.path.join(session.folder, "ran.txt")
    wait_until(lambda: os.path.exists(marker) and os.path.getsize(marker) > 0, 20, "TB57.EXE to run")
    with open(marker) as f:
        folder = f.readline().strip()
    check(folder.lower().rstrip("\\") == "folder=" + session.wine_path(session.folder).lower(),
          "TB57.EXE ran in %s" % folder)
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, wine=True)
