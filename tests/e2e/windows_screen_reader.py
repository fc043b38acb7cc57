#!/usr/bin/python3
"""On Windows, through Active Accessibility from another process (our client reads it with
oleacc, as screen readers do): the entries are pushbuttons named by title and code, with their
state and place; a focus request is told as a focus event; pressing an absent program's entry
reads the missing-program screen out; pressing a present one starts it. Run through on_wine.py,
with POMERAL_MARKER_PROGRAM and POMERAL_ACCESSIBLE_CLIENT (build-windows/tests/*.exe) set.
The client prints a line break in a name as \\n."""
import os
import shutil
import subprocess

from harness import check, run, wait_until
from menu_cells import Cells

MARKER = os.environ.get("POMERAL_MARKER_PROGRAM", "")
CLIENT = os.environ.get("POMERAL_ACCESSIBLE_CLIENT", "")
ROLE_PUSHBUTTON, STATE_FOCUSABLE, STATE_FOCUSED = 0x2B, 0x100000, 0x4


def client(session, *commands):
    """What the client printed, a list of fields per line."""
    result = subprocess.run(["wine", CLIENT, *commands], env=session.env, capture_output=True, timeout=120)
    return [line.split("|") for line in result.stdout.decode("utf-8", "replace").splitlines()]


def test(session):
    check(os.path.isfile(MARKER) and os.path.isfile(CLIENT), "no marker program or client: %r %r" % (MARKER, CLIENT))
    shutil.copy(MARKER, os.path.join(session.folder, "TB57.EXE"))
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session)

    listed = client(session, "list")
    children = {line[4]: line for line in listed if line[0] == "child"}
    tarnby, carrowby = children.get("Tarnby (North Fells), 1957, TB57"), children.get("Carrowby, 1951, CY51")
    check(tarnby and carrowby, "the entries are not there: %s" % listed[:10])
    for entry, described in ((tarnby, "installed"), (carrowby, "not installed")):
        check(int(entry[2]) == ROLE_PUSHBUTTON, "%s has role %s" % (entry[4], entry[2]))
        check(int(entry[3]) & STATE_FOCUSABLE, "%s cannot take the focus" % entry[4])
        check(entry[5] == described, "%s says %r" % (entry[4], entry[5]))
    left, top, width, height = map(int, tarnby[6].split(","))
    x, y = cells.centre(10, 6)
    check(left <= x < left + width and top <= y < top + height, "TB57 lies at %s, not at %d,%d" % (tarnby[6], x, y))

    lines = client(session, "focus", carrowby[4], "wait", "3", "press", carrowby[4], "wait", "5")
    check(["event", "focus", carrowby[1], carrowby[4]] in lines, "no focus event for CY51: %s" % lines)
    check(any(line[:2] == ["event", "name"] and "CY51.EXE could not be found" in line[3] for line in lines),
          "the missing-program screen was not read out: %s" % lines)
    children = [line for line in client(session, "list") if line[0] == "child"]
    check([line[4] for line in children[3:]] == ["Continue"], "the missing-program screen offers %s" % children[3:])

    client(session, "press", "Continue", "wait", "2", "press", tarnby[4])
    marker = os.path.join(session.folder, "ran.txt")
    wait_until(lambda: os.path.exists(marker) and os.path.getsize(marker) > 0, 30, "TB57.EXE to run")
    check(session.wait_exit(program, timeout=15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test, window_manager=True, wine=True)
