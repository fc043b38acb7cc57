#!/usr/bin/python3
"""A programs folder whose name has a byte that is not UTF-8 (a Linux file name is bytes): the
launcher finds its font there and opens its menu, and starts Marsh Loop from it, which finds
its own font in the same folder and opens its window."""
import os
import shutil
import signal

from harness import check, run, wait_until
from menu_cells import COLUMNS, Cells


def test(session):
    odd = os.path.join(session.tmp, os.fsdecode(b"bad\xffbyte"))
    os.rename(session.folder, odd)
    session.folder = odd
    built = os.path.join(session.bin_dir, os.pardir, "examples", "marsh-loop", "marshloop")
    shutil.copy2(built, os.path.join(session.folder, "TB57.EXE"))
    launcher = session.start()
    window = session.wait_for_window(launcher, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu to be painted")
    session.click(*cells.centre(2, 6))  # TB57
    check(session.wait_exit(launcher) == 0, "the launcher's exit status %s" % launcher.returncode)

    def game_window():
        ids = session.x("xdotool", "search", "--onlyvisible", "--name", "Marsh Loop").split()
        found = [session.window(int(i)) for i in ids]
        return next((w for w in found if w and w.width == COLUMNS * cells.width), None)
    game = wait_until(game_window, 15, "the game's window")
    pid = int(session.x("xdotool", "getwindowpid", str(game.id)))
    try:
        check(os.readlink("/proc/%d/exe" % pid) == os.path.join(odd, "TB57.EXE"), "the running program is TB57.EXE")
    finally:
        os.kill(pid, signal.SIGKILL)


if __name__ == "__main__":
    run(test, window_manager=True)
