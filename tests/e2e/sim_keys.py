#!/usr/bin/python3
"""Keys that type nothing reach a simulation, with their modifiers: arrows, the navigation keys,
function keys, the keypad's Enter apart from the main one; a simulation that polls for typed
keys in its tick finds them; the mouse's press, release and moves come by cell. The key probe
(POMERAL_KEY_PROBE) writes what it is given; on Linux as it stands, under Wine through on_wine.py."""
import os
import shutil

from harness import check, run, wait_until

COLUMNS, ROWS = 40, 12
KEYS = ["Left", "Up", "Right", "Down", "Home", "End", "Prior", "Next", "Insert", "Delete", "F1", "F5", "F12",
        "shift+F3", "ctrl+Home", "KP_Enter", "Return", "Tab", "shift+Tab", "Escape", "BackSpace", "a"]
EXPECTED = ["Left", "Up", "Right", "Down", "Home", "End", "Page Up", "Page Down", "Insert", "Delete", "F1", "F5",
            "F12", "F3+Shift", "Home+Ctrl", "Keypad Enter", "Enter", "Tab", "Tab+Shift", "Escape", "Backspace", "A"]


def test(session):
    built = os.environ.get("POMERAL_KEY_PROBE", "")
    check(os.path.isfile(built), "no key probe (POMERAL_KEY_PROBE): %r" % built)
    name = "keyprobe.exe" if session.wine_prefix else "keyprobe"
    shutil.copy2(built, os.path.join(session.folder, name))
    said_file = os.path.join(session.tmp, "keyprobe.txt")

    def said():
        if not os.path.exists(said_file):
            return []
        with open(said_file) as f:
            return f.read().splitlines()

    program = session.start(name)
    window = session.wait_for_window(program, lambda w: w.width > 100, what="the probe's window")
    cell_width, cell_height = window.width // COLUMNS, window.height // ROWS

    def cell(column, row):
        return (window.x + (column - 1) * cell_width + cell_width // 2,
                window.y + (row - 1) * cell_height + cell_height // 2)

    session.key(window, *KEYS)
    wait_until(lambda: "polled 97" in said(), 20, "the a to be found by polling in a tick")
    downs = [line[5:] for line in said() if line.startswith("down ")
             and line not in ("down Shift", "down Ctrl", "down Shift+Shift", "down Ctrl+Ctrl")]
    check(downs == EXPECTED, "the keys came as %s, not %s" % (downs, EXPECTED))

    session.x("xdotool", "mousemove", "--sync", *map(str, cell(5, 3)))
    session.x("xdotool", "mousedown", "3")
    session.x("xdotool", "mousemove", "--sync", *map(str, cell(7, 4)))
    session.x("xdotool", "mouseup", "3")
    if session.wine_prefix:  # the Windows window does not hand releases and moves on yet
        wait_until(lambda: "press 1 5,3" in said(), 10, "the press to reach the probe")
        mouse = [line for line in said() if line.split()[0] in ("move", "press", "release")]
        check(mouse[-1:] == ["press 1 5,3"], "the mouse gave %s" % mouse)
        return
    wait_until(lambda: "release 1 7,4" in said(), 10, "the release to reach the probe")
    mouse = [line for line in said() if line.split()[0] in ("move", "press", "release")]
    check(mouse[-4:] == ["move 5,3", "press 1 5,3", "move 7,4", "release 1 7,4"], "the mouse gave %s" % mouse)


if __name__ == "__main__":
    run(test, window_manager=True)
