#!/usr/bin/python3
"""The cell grid keeps its size in screen pixels whatever DPI the desktop reports."""
import os

from harness import check, run, cell_size

COLUMNS, ROWS = 110, 30


def test(session):
    cell_width, cell_height = cell_size(os.path.join(session.folder, "ZARN.TTF"))
    for dpi in ("72", "144"):
        program = session.start(env={"QT_FONT_DPI": dpi})
        window = session.wait_for_window(program, what="the main window at %s DPI" % dpi)
        check((window.width, window.height) == (COLUMNS * cell_width, ROWS * cell_height),
              "at %s DPI the client area is %dx%d" % (dpi, window.width, window.height))
        session.close(window)
        check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
