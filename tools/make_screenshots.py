#!/usr/bin/python3
"""Makes the README's pictures from a real run: the menu, the screen for a missing program, and
the example game, Marsh Loop, as it starts and with a train on its way.

    tools/make_screenshots.py [--bin-dir build/bin] [--out docs]

The launcher runs on its own Xvfb (tests/e2e/harness.py) in a copy of the program folder that
holds a few programs; each picture is the window's client area, reduced to its 16 colours.
Needs the tools of the end-to-end tests and ImageMagick's convert.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

from harness import CheckFailed, Session, wait_until  # noqa: E402
from menu_cells import BLACK, DARK_ORANGE, WHITE, Cells, add_program  # noqa: E402

# Programs shown as present; the others are grey.
PRESENT = ["TB57.EXE", "KDBW.EXE"]


def save_window(session, window, path):
    """The window's client area as a 16-colour PNG: its cells use no more than that."""
    dump = session.x("xwd", "-id", str(window.id), "-silent")
    if not dump:
        raise CheckFailed("no image of the window")
    subprocess.run(["convert", "xwd:-", "-colors", "16", "-strip", "PNG8:" + path],
                   input=dump, check=True)
    print("%s: %d bytes" % (os.path.relpath(path), os.path.getsize(path)))


def make(session, out):
    # The missing-program screen names the folder: a fixed one, so that the picture only
    # changes when the program does.
    folder = os.path.join(tempfile.gettempdir(), "pomeral-screenshots", "Rail")
    shutil.rmtree(os.path.dirname(folder), ignore_errors=True)
    shutil.copytree(session.folder, folder)
    session.folder = folder
    try:
        show(session, out)
    finally:
        shutil.rmtree(os.path.dirname(folder), ignore_errors=True)


def show(session, out):
    for name in PRESENT:
        add_program(session.folder, name)
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    wait_until(lambda: cells.background(session.screenshot(), 2, 33) == WHITE, 10, "the menu to be painted")
    save_window(session, window, os.path.join(out, "menu.png"))

    # A press on a program that is not there: AS54, row 7 of the first column.
    session.click(*cells.centre(10, 7))
    wait_until(lambda: cells.background(session.screenshot(), 5, 29) == DARK_ORANGE, 10,
               "the missing-program screen")
    save_window(session, window, os.path.join(out, "missing-program.png"))
    session.close(window)
    session.wait_exit(program)


def show_game(session, out):
    """Marsh Loop as it opens, on its start screen; then a few minutes into its shift: U11 sent
    from Westby with its route into the loop's main road cleared, D21 described at Eastholm.
    The game's quick test clock keeps the wait short."""
    built = os.path.join(session.bin_dir, os.pardir, "examples", "marsh-loop", "marshloop")
    shutil.copy2(built, os.path.join(session.folder, "marshloop"))
    program = session.start("marshloop", env={"MARSHLOOP_TEST_QUICK_CLOCK": "1",
                                              "XDG_DATA_HOME": os.path.join(session.folder, "data")})
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    cells = Cells(session, window)
    wait_until(lambda: WHITE in cells.colours(session.screenshot(), 1, 2, 11), 10, "the start screen")
    time.sleep(0.5)
    save_window(session, window, os.path.join(out, "marsh-loop-start.png"))
    session.key(window, "space")           # begins the shift

    def describe(column, code):
        session.click(*cells.centre(column, 10))
        berth = session.wait_for_window(program, lambda w: w.id != window.id, what="the berth input")
        session.key(berth, *code, "Return")
        wait_until(lambda: len(session.windows(program)) == 1, 10, "the berth input to close")

    def ready(column):
        """The train at the platform drawn on its colour: its time has come."""
        return lambda: cells.background(session.screenshot(), 10, column) not in (BLACK,)

    wait_until(lambda: WHITE in cells.colours(session.screenshot(), 10, 4, 7), 10, "U11 offered at Westby")
    describe(5, "U11")
    wait_until(ready(5), 20, "U11's time")
    session.click(*cells.centre(11, 10))   # Westby's starter
    session.click(*cells.centre(42, 10))   # the loop's home signal: the main road
    wait_until(lambda: WHITE in cells.colours(session.screenshot(), 10, 104, 107), 10, "D21 offered at Eastholm")
    describe(105, "D21")
    session.key(window, "p")               # paused for the picture
    time.sleep(0.5)
    save_window(session, window, os.path.join(out, "marsh-loop.png"))
    session.key(window, "q")
    query = wait_until(lambda: next((w for w in session.windows(program) if w.id != window.id), None), 10,
                       "the question to save")
    session.key(query, "Tab", "Return")    # Don't save
    session.wait_exit(program)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(ROOT, "build", "bin"), help="the program folder")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs"), help="where the pictures go")
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)
    try:
        with Session(options.bin_dir) as session:
            make(session, options.out)
        with Session(options.bin_dir, window_manager=True) as session:
            show_game(session, options.out)
    except CheckFailed as failure:
        sys.exit("make_screenshots: %s" % failure)


if __name__ == "__main__":
    main()
