#!/usr/bin/python3
"""The example simulation, Marsh Loop: it starts and runs, pauses (and takes no moves while
paused), a train is described in the berth input and the points are moved with presses; a save
and a load give the same screen, pace included; a truncated save is refused in the message
form and the game goes on as it was."""
import os
import shutil
import struct
import time

from harness import check, read_xwd, run, wait_until
from menu_cells import WHITE, Cells, rgb, shows

LIGHT_RED = rgb(0x5151FF)
GAME_ROWS = 27  # the screen above the message row: diagram, buttons, board and the clock's line
SAVE = "MARSHLOOP.SAV"


def example_program(session):
    """The example built beside the program folder (or the one POMERAL_MARSH_LOOP names),
    copied into the session's folder; its name there."""
    name = "marshloop.exe" if session.wine_prefix else "marshloop"
    built = os.environ.get("POMERAL_MARSH_LOOP") or os.path.join(session.bin_dir, os.pardir, "examples",
                                                                  "marsh-loop", name)
    shutil.copy2(built, os.path.join(session.folder, name))
    return name


def dump(session, *what):
    return session.xwd(*what)


def screenshot(session):
    return read_xwd(dump(session, "-root"))


def game_pixels(session, cells):
    """The window's rows above the message row, pixel for pixel: the raw bytes of the window's
    dump, which are quick to take and to compare."""
    data = dump(session, "-id", str(cells.window.id))
    header = struct.unpack_from(">25I", data)
    start, bytes_per_line = header[0] + 12 * header[19], header[12]
    return data[start:start + GAME_ROWS * cells.height * bytes_per_line]


def press(session, cells, column, row):
    session.click(*cells.centre(column, row))


def button(session, cells, index):
    """The buttons lie in row 15, 11 cells apart from column 2."""
    press(session, cells, 2 + index * 11 + 4, 15)


def begin(session, window):
    """The game opens on its start screen with the clock stopped: a key begins the shift."""
    session.key(window, "space")


def other_window(session, program, main, title):
    return session.wait_for_window(program, lambda w: w.id != main.id and (w.title or "").startswith(title),
                                   what="the window %r" % title)


def test(session):
    program = session.start(example_program(session))
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    cells = Cells(session, window)
    begin(session, window)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 4, 7), WHITE), 10,
               "the first train offered at Westby, white until it is described")

    # Paused, time stands still.
    button(session, cells, 0)
    time.sleep(0.5)
    paused = game_pixels(session, cells)
    time.sleep(1.5)
    check(game_pixels(session, cells) == paused, "the screen changed while paused")

    # Paused, moves wait too: a press on the train opens nothing.
    press(session, cells, 5, 10)
    time.sleep(2.5)  # the refusal's status message goes
    check(len(session.windows(program)) == 1, "a move was taken while paused")
    button(session, cells, 0)

    # A move: describe the train at Westby, then throw the west points.
    before = cells.colours(screenshot(session), 10, 4, 7)
    press(session, cells, 5, 10)
    berth = other_window(session, program, window, "Describe the train at Westby")
    session.key(berth, "u", "1", "1", "Return")
    wait_until(lambda: cells.colours(screenshot(session), 10, 4, 7) != before, 10, "the train to show U11")
    press(session, cells, 45, 10)
    wait_until(lambda: shows(cells.colours(screenshot(session), 10, 45), LIGHT_RED), 10, "the points to move")

    # Paused again, save, change the pace, load: the saved screen comes back.
    button(session, cells, 0)
    button(session, cells, 1)
    saved_file = os.path.join(session.folder, SAVE)
    wait_until(lambda: os.path.exists(saved_file), 10, "the save file")
    time.sleep(2.5)  # the status message goes
    saved = game_pixels(session, cells)
    button(session, cells, 5)
    wait_until(lambda: game_pixels(session, cells) != saved, 10, "the pace to change")
    button(session, cells, 2)
    wait_until(lambda: game_pixels(session, cells) == saved, 10, "the loaded game's screen")

    # A truncated save: refused in the message form; the game stays as it was.
    with open(saved_file, "r+b") as f:
        f.truncate(1000)
    time.sleep(2.5)  # the status message of the load goes; presses wait for it
    session.x("xdotool", "mousemove", "0", "0")  # a move onto the button, which --sync waits for
    button(session, cells, 2)
    message = other_window(session, program, window, "\xa9")
    session.close(message)
    wait_until(lambda: len(session.windows(program)) == 1, 10, "the message to close")
    check(game_pixels(session, cells) == saved, "the game changed after a truncated save")


if __name__ == "__main__":
    run(test, window_manager=True)
