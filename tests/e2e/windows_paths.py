#!/usr/bin/python3
"""On Windows: the launcher in the folders a Windows user may have. In a folder named outside
every ANSI code page it starts and starts a program there, and its caption names that folder,
which its cells cannot; with the program's path 260 characters long, a present program still
starts; a folder named TB57.EXE is no program: its entry shows the missing-program screen and
the launcher stays. Run through on_wine.py."""
import os
import shutil
import subprocess

from harness import check, run, wait_until
from menu_cells import DARK_ORANGE, Cells

MARKER = os.environ.get("POMERAL_MARKER_PROGRAM", "")
TB57 = (10, 6)  # the cell of TB57's entry


def start_in(session, folder):
    """Starts the launcher in a programs folder of its own, beside its font and TB57.EXE (the
    marker program)."""
    os.makedirs(folder)
    for name in ("pomeral.exe", "ZARN.TTF"):
        shutil.copy(os.path.join(session.folder, name), folder)
    shutil.copy(MARKER, os.path.join(folder, "TB57.EXE"))
    log = open(os.path.join(session.tmp, "launcher-%d.log" % len(session.processes)), "w+b")
    process = subprocess.Popen(["wine", os.path.join(folder, "pomeral.exe")], cwd=session.tmp, env=session.env,
                               stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    process.log = log
    session.processes.append(process)
    return process


def caption(session, window):
    return session.x("xdotool", "getwindowname", str(window.id)).decode(errors="replace").strip()


def check_starts_tb57(session, folder, what, named=False):
    """named: the caption must end with the folder's Windows path; else it must not hold it."""
    program = start_in(session, folder)
    window = session.wait_for_window(program, lambda w: w.width == 1100, timeout=30, what="the main window " + what)
    path = session.wine_path(folder) + "\\"
    shown = caption(session, window)
    check(shown.endswith(" \u2014 " + path) if named else path not in shown, "%s: the caption is %r" % (what, shown))
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu " + what)
    session.click(*cells.centre(*TB57))
    marker = os.path.join(folder, "ran.txt")
    wait_until(lambda: os.path.exists(marker), 20, "TB57.EXE to run " + what)
    check(session.wait_exit(program, timeout=15) == 0, "%s: exit status %s" % (what, program.returncode))


def long_folder(session, length):
    """A folder under the session's whose Windows path, with TB57.EXE, is length characters."""
    base = os.path.join(session.folder, "long")
    need = length - len(session.wine_path(base)) - len("\\TB57.EXE")
    parts = []
    while need > 0:
        size = min(need - 1, 100)  # each name costs its separator too
        if need - size - 1 == 1:
            size -= 1
        parts.append("d" * size)
        need -= size + 1
    return os.path.join(base, *parts)


def test(session):
    check(os.path.isfile(MARKER), "no marker program (POMERAL_MARKER_PROGRAM): %r" % MARKER)
    check_starts_tb57(session, os.path.join(session.folder, "\u4e2d\u6587 \u6a21\u62df"), "in a Chinese folder",
                      named=True)

    folder = long_folder(session, 260)
    check(len(session.wine_path(os.path.join(folder, "TB57.EXE"))) == 260, "the long path is not 260 characters")
    check_starts_tb57(session, folder, "at 260 characters")

    # A folder of the program's name, beside the launcher of the session's folder.
    os.makedirs(os.path.join(session.folder, "TB57.EXE"))
    program = session.start()
    window = session.wait_for_window(program, lambda w: w.width == 1100, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu")
    session.click(*cells.centre(*TB57))
    wait_until(lambda: cells.background(session.screenshot(), 5, 29) == DARK_ORANGE, 15,
               "the missing-program screen for the folder TB57.EXE")
    check(program.poll() is None, "the launcher ended")
    session.close(window)
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, wine=True)
