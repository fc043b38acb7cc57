#!/usr/bin/python3
"""On a screen narrower than the window (1024 x 768) the launcher opens with its frame at the
left edge, a quarter of the free height down: the title bar, the close box's row and the
first column are on the screen, not cut off at both sides."""
import re

from harness import check, run, wait_until
from menu_cells import Cells

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768


def frame_extents(session, window):
    """The window manager's frame around the client area: left, right, top, bottom."""
    found = re.search(rb"= (\d+), (\d+), (\d+), (\d+)", session.x("xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS"))
    return tuple(int(v) for v in found.groups()) if found else None


def test(session):
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    left, right, top, bottom = wait_until(lambda: frame_extents(session, window), 10, "the window's frame")
    # The frame's place once the window manager has framed it.
    window = wait_until(lambda: (lambda w: w if w.x - left == 0 else None)(session.window(window.id)), 10,
                        "the frame at the left edge (client at x = %d)" % session.window(window.id).x)
    frame_top = window.y - top
    check(frame_top >= 0, "the title bar is above the screen (frame top %d)" % frame_top)
    check(frame_top == (SCREEN_HEIGHT - window.height) // 4,
          "frame top %d, not a quarter of the free height" % frame_top)
    check(window.y + window.height + bottom <= SCREEN_HEIGHT, "the window runs off the bottom")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the first column's heading to be painted on the screen")
    print("window %dx%d with its frame %dx%d: the whole menu needs a screen %d pixels wide"
          % (window.width, window.height, window.width + left + right, window.height + top + bottom,
             window.width + left + right))
    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, screen="%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT))
