#!/usr/bin/python3
"""On Windows: a second start brings a running launcher that another program's window covers
back to the front and gives it the keyboard. Wine 8 hands a window manager no foreground
change of its windows (only a minimised one is mapped again, and so comes forward), so here
Wine manages the windows itself, with no window manager, as Windows does.

    windows_single_instance_covered.py --bin-dir build-windows/bin --wine-prefix PREFIX
"""
import subprocess

import wine_prefix
from harness import Window, check, run, wait_until
from menu_cells import BLACK, WHITE, Cells


def menu_shown(cells, image):
    """The level-1 heading's white bar beside the black gap between the columns."""
    return cells.background(image, 2, 33) == WHITE and cells.background(image, 2, 36) == BLACK


def client_area(window):
    """Wine draws the frame itself: the grid lies within its borders, above the bottom one."""
    border = (window.width - 1100) // 2
    return Window(window.id, window.title, window.x + border, window.y + window.height - border - 570, 1100, 570, True)


def test(session):
    wine_prefix.unmanage(session.env["WINEPREFIX"])
    first = session.start()
    window = session.wait_for_window(first, lambda w: w.width > 1100, what="the main window")
    cells = Cells(session, client_area(window))
    cells.wait_for_menu(session, "the menu")

    cover = subprocess.Popen(["xmessage", "-geometry", "1280x1024+0+0", "-title", "cover", "cover"],
                             env=session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             start_new_session=True)
    session.processes.append(cover)
    found = wait_until(lambda: session.x("xdotool", "search", "--onlyvisible", "--name", "^cover$").split(), 10,
                       "the covering window")
    session.x("xdotool", "windowfocus", "--sync", found[0].decode())
    wait_until(lambda: not menu_shown(cells, session.screenshot()), 10, "the menu to be covered")

    second = session.start()
    check(session.wait_exit(second, timeout=30) == 0, "second copy exit status %s" % second.returncode)
    cells.wait_for_menu(session, "the covered copy to come to the front")
    wait_until(lambda: int(session.x("xdotool", "getwindowfocus") or 0) == window.id, 10,
               "the covered copy to have the keyboard")
    check(first.poll() is None, "the running copy ended")

    session.close(window)
    check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)


if __name__ == "__main__":
    run(test, wine=True)
