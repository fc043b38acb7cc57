#!/usr/bin/python3
"""Marsh Loop's saves are the same bytes on Linux and on Windows: a game saved by the Linux build
loads in the Windows build (under Wine) with the same screen, and saved there again gives the
same file; then the reverse. The two systems draw glyphs differently, so the screens are
compared cell by cell: each cell's ground colour and whether a glyph is drawn in it, above the
clock's line (which says whether the sound is on: the machine's sound device decides that).

    marsh_loop_saves_cross.py --bin-dir build-windows/bin --wine-prefix PREFIX
with POMERAL_MARSH_LOOP (marshloop.exe) and POMERAL_LINUX_MARSH_LOOP (the Linux marshloop);
ends with status 77 (skipped) when the Linux build is not there."""
import os
import shutil
import sys
import time

from harness import CheckFailed, check, run, wait_until
from marsh_loop import GAME_ROWS, SAVE, begin, button, press, screenshot
from marsh_loop import LIGHT_RED
from menu_cells import WHITE, Cells, shows

LINUX = os.environ.get("POMERAL_LINUX_MARSH_LOOP", "")
WINDOWS = os.environ.get("POMERAL_MARSH_LOOP", "")
COLUMNS = 110


def cell_map(session, cells):
    """For each cell of the game's rows above the clock's line: its ground colour and whether
    anything is drawn on it."""
    image = screenshot(session)
    found = []
    for row in range(1, GAME_ROWS):
        for column in range(1, COLUMNS + 1):
            # The cell's inside only: smoothed glyph edges reach into the next cell on Linux.
            counts = image.colours(cells.window.x + (column - 1) * cells.width + 2,
                                   cells.window.y + (row - 1) * cells.height + 1, cells.width - 4, cells.height - 2)
            ground = max(counts, key=counts.get)
            found.append((ground, len(counts) > 1))
    return found


def start(session, name):
    """Starts a build of the game in the session's folder, paused: nothing moves until a load."""
    program = session.start(name)
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the window of " + name)
    cells = Cells(session, window)
    begin(session, window)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 4, 7), WHITE), 10,
               "the first train offered at Westby")
    button(session, cells, 0)
    time.sleep(0.5)
    return program, cells


def load_and_resave(session, name, saved, expected):
    """The other build loads the save: the same cells, and the same bytes saved again."""
    program, cells = start(session, name)
    button(session, cells, 2)
    try:
        wait_until(lambda: cell_map(session, cells) == expected, 15, "%s to show the loaded game" % name)
    except CheckFailed:
        shown = cell_map(session, cells)
        cells_apart = ["(%d,%d) %s, not %s" % (i % COLUMNS + 1, i // COLUMNS + 1, shown[i], expected[i])
                       for i in range(len(shown)) if shown[i] != expected[i]]
        raise CheckFailed("%s shows %d cells otherwise: %s" % (name, len(cells_apart), "; ".join(cells_apart[:20])))
    time.sleep(2.5)  # the status message goes
    path = save_started(session, cells)
    with open(path, "rb") as f:
        again = f.read()
    check(again == saved, "%s saved %d bytes that differ from the %d it loaded" % (name, len(again), len(saved)))
    time.sleep(2.5)  # the status message goes
    return program, cells


def save(session, cells, moves):
    """Plays the moves (points pressed, each waited for) with the game running, pauses, saves,
    and gives the file's bytes and the cell map."""
    button(session, cells, 0)  # a paused game takes no moves
    for column, row in moves:
        press(session, cells, column, row)
        wait_until(lambda: shows(cells.colours(screenshot(session), row, column), LIGHT_RED), 10,
                   "the points at column %d to move" % column)
    button(session, cells, 0)
    time.sleep(1)
    path = save_started(session, cells)
    time.sleep(2.5)  # the status message goes
    shown = cell_map(session, cells)
    with open(path, "rb") as f:
        return f.read(), shown


def save_started(session, cells):
    """Presses SAVE and returns the file's path once it is written: the status message is up then."""
    path = os.path.join(session.folder, SAVE)
    if os.path.exists(path):
        os.utime(path, (0, 0))
    button(session, cells, 1)
    wait_until(lambda: os.path.exists(path) and os.stat(path).st_mtime > 0, 10, "the save")
    return path


def test(session):
    shutil.copy2(LINUX, os.path.join(session.folder, "marshloop"))
    shutil.copy2(WINDOWS, os.path.join(session.folder, "marshloop.exe"))

    # Linux to Windows: the west points thrown.
    linux, cells = start(session, "marshloop")
    saved, shown = save(session, cells, [(45, 10)])
    linux.kill()
    windows, cells = load_and_resave(session, "marshloop.exe", saved, shown)

    # Windows to Linux: the east points thrown as well.
    saved, shown = save(session, cells, [(66, 10)])
    windows.kill()
    load_and_resave(session, "marshloop", saved, shown)


if __name__ == "__main__":
    if not (os.path.isfile(LINUX) and os.access(LINUX, os.X_OK)):
        print("skipped: no Linux build of Marsh Loop at %r (scripts/build.sh)" % LINUX)
        sys.exit(77)
    run(test, window_manager=True, wine=True)
