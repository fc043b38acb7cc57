#!/usr/bin/python3
"""The list form on a 1024 x 768 screen under openbox opens with its whole frame on the screen,
start after start. While openbox frames a window, Qt can see it for a moment at the frame's
corner with margins that are not yet the frame's; a form placed by that moment's margins ended
up with its lower edge and its listing's bottom below the screen in about one start of five."""
import time

from forms import frame_extents
from harness import CheckFailed, check, run, wait_until

SCREEN = (1024, 768)
STARTS = 12


def frame_on_screen(session, window):
    """The frame's rectangle when it lies wholly on the screen, else None."""
    now = session.window(window.id)
    left, right, top, bottom = frame_extents(session, now)
    frame = (now.x - left, now.y - top, now.x + now.width + right, now.y + now.height + bottom)
    inside = frame[0] >= 0 and frame[1] >= 0 and frame[2] <= SCREEN[0] and frame[3] <= SCREEN[1]
    return frame if inside else None


def test(session):
    for start in range(1, STARTS + 1):
        program = session.start("zarn-forms", args=["list"])
        window = session.wait_for_window(program, lambda w: (w.width, w.height) == (657, 546), what="the list form")
        try:
            wait_until(lambda: frame_on_screen(session, window), 5, "the frame on the screen")
            # It stays there: a window manager's late move would show within a few tenths.
            for _ in range(5):
                time.sleep(0.1)
                check(frame_on_screen(session, window), "moved off the screen")
        except CheckFailed:
            now = session.window(window.id)
            check(False, "start %d: frame partly off the screen: %s, frame extents %s"
                  % (start, now, frame_extents(session, now)))
        session.close(window)
        session.wait_exit(program)


if __name__ == "__main__":
    run(test, window_manager=True, screen="%dx%dx24" % SCREEN)
