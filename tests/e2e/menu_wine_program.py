#!/usr/bin/python3
"""A real Windows program (a small one built with the MinGW-w64 cross compiler) copied in as
TB57.EXE starts from the menu through Wine: it runs in the programs folder, with the
environment the launcher was given and not the launcher's own additions, and the launcher
ends with status 0. Skipped when Wine or the cross-built program is missing."""
import os
import shutil
import subprocess
import sys

from harness import check, run, wait_until
from menu_cells import WHITE, Cells

MARKER = os.environ.get("POMERAL_WINDOWS_MARKER", "")
SKIPPED = 77  # the test's SKIP_RETURN_CODE


def read_fields(path):
    with open(path, errors="replace") as f:
        return dict(line.rstrip("\r\n").split(":", 1) for line in f if ":" in line)


def test(session):
    # Wine's own folder for this test only; no Mono or Gecko installer is asked for.
    wine = {"WINEPREFIX": os.path.join(session.tmp, "wine"), "WINEDLLOVERRIDES": "mscoree,mshtml=",
            "WINEDEBUG": "-all"}
    wine_env = dict(session.env, **wine)
    try:
        # The first start prepares the folder, which takes several seconds: done before the launcher.
        boot = subprocess.run(["wineboot", "-i"], env=wine_env, capture_output=True, timeout=200)
        check(boot.returncode == 0, "wineboot -i: status %d: %s" % (boot.returncode, boot.stderr[-2000:]))
        shutil.copy(MARKER, os.path.join(session.folder, "TB57.EXE"))
        program = session.start(env=dict(wine, ZARN_GIVEN="the launcher's", DESKTOP_STARTUP_ID="test_TIME1"))
        window = session.wait_for_window(program, what="the main window")
        cells = Cells(session, window)
        image = cells.wait_for_menu(session, "the menu to be painted")
        check(WHITE in cells.colours(image, 6, 3, 28), "TB57 is not shown as present")

        session.click(*cells.centre(10, 6))
        check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)
        ran = os.path.join(session.folder, "ran.txt")
        wait_until(lambda: os.path.exists(ran), 60, "the Windows program to write ran.txt")
        fields = read_fields(ran)
        folder = "Z:" + os.path.realpath(session.folder).replace("/", "\\")
        check(fields.get("cwd", "").lower() == folder.lower(), "ran in %r, not in %r" % (fields.get("cwd"), folder))
        check(fields.get("args") == "0", "given arguments: %r" % fields.get("args"))
        check(fields.get("ZARN_GIVEN") == "the launcher's", "ZARN_GIVEN is %r" % fields.get("ZARN_GIVEN"))
        for own in ("QT_ENABLE_HIGHDPI_SCALING", "DESKTOP_STARTUP_ID"):
            check(fields.get(own) == "(unset)", "the launcher's own %s reached the program: %r" % (own, fields.get(own)))
    finally:
        # The program runs in a session of its own, out of the harness's reach: Wine ends it.
        subprocess.run(["wineserver", "-k"], env=wine_env, capture_output=True, timeout=30)


if __name__ == "__main__":
    for tool in ("wine", "wineboot", "wineserver"):
        if not shutil.which(tool):
            print("SKIPPED: %s is not installed (Debian: wine)" % tool)
            sys.exit(SKIPPED)
    if not MARKER or not os.path.exists(MARKER):
        print("SKIPPED: no cross-built Windows program (needs x86_64-w64-mingw32-gcc, Debian: gcc-mingw-w64-x86-64)")
        sys.exit(SKIPPED)
    run(test, timeout=240)
