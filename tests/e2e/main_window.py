#!/usr/bin/python3
"""The launcher opens its black cell-grid window; closing it ends the program with status 0."""
import os

from harness import check, run, cell_size, wait_until

COLUMNS, ROWS = 110, 30


def test(session):
    cell_width, cell_height = cell_size(os.path.join(session.folder, "ZARN.TTF"))
    check(cell_width > 0 and cell_height > 0, "font measures no cell")
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    check((window.width, window.height) == (COLUMNS * cell_width, ROWS * cell_height),
          "client area %dx%d, expected %dx%d cells of %dx%d" % (window.width, window.height, COLUMNS, ROWS,
                                                                 cell_width, cell_height))
    check(len(session.windows(program)) == 1, "more than one window: %s" % session.windows(program))

    # Painted black. Text starts one pixel right of its cell, so the client area's first
    # pixel column shows only the erased ground; black is the ground of the rest too
    # (the root is white, so an unpainted window would not pass).
    def painted():
        image = session.screenshot()
        edge = image.colours(window.x, window.y, 1, window.height)
        whole = image.colours(window.x, window.y, window.width, window.height)
        return whole if list(edge) == [(0, 0, 0)] else None
    whole = wait_until(painted, 10, "the window to be painted black")
    check(whole[(0, 0, 0)] > window.width * window.height // 2, "black is not the ground: %s"
          % sorted(whole.items(), key=lambda c: -c[1])[:5])

    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
