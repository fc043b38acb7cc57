#!/usr/bin/python3
"""The example simulation installed as a program file beside the launcher, under a catalogue
code, starts from the launcher's menu like any simulation."""
import os
import shutil
import signal

from harness import check, run, wait_until
from menu_cells import COLUMNS, Cells


def game_started_from_menu(session):
    """Installs the example as TB57.EXE in the session's folder, starts it from the launcher's
    menu, and returns the game's process id once its window shows."""
    built = os.path.join(session.bin_dir, os.pardir, "examples", "marsh-loop", "marshloop")
    shutil.copy2(built, os.path.join(session.folder, "TB57.EXE"))
    launcher = session.start()
    window = session.wait_for_window(launcher, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu to be painted")
    session.click(*cells.centre(2, 6))  # Tarnby (North Fells), 1957: TB57
    check(session.wait_exit(launcher) == 0, "the launcher's exit status %s" % launcher.returncode)

    def game_window():
        ids = session.x("xdotool", "search", "--onlyvisible", "--name", "Marsh Loop").split()
        found = [session.window(int(i)) for i in ids]
        return next((w for w in found if w and w.width == COLUMNS * cells.width), None)
    game = wait_until(game_window, 15, "the game's window")
    return int(session.x("xdotool", "getwindowpid", str(game.id)))


def test(session):
    pid = game_started_from_menu(session)
    try:
        check(os.path.realpath("/proc/%d/cwd" % pid) == os.path.realpath(session.folder),
              "the game runs in the programs folder")
        check(os.path.realpath("/proc/%d/exe" % pid) == os.path.realpath(os.path.join(session.folder, "TB57.EXE")),
              "the running program is TB57.EXE")
    finally:
        os.kill(pid, signal.SIGKILL)


if __name__ == "__main__":
    run(test, window_manager=True)
