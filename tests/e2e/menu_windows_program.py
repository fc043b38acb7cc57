#!/usr/bin/python3
"""A Windows program (an "MZ" file) is started through the runner named in ZARN.INI."""
import os

from harness import check, run, wait_until
from menu_cells import WHITE, Cells


def test(session):
    program_file = os.path.join(session.folder, "Cy51.exe")
    with open(program_file, "wb") as f:
        f.write(b"MZ\x90\x00not really a PE image")
    runner = os.path.join(session.folder, "runner.sh")
    with open(runner, "w") as f:
        f.write('#!/bin/sh\necho "$@" > runner.tmp && mv runner.tmp runner-args\n')
    os.chmod(runner, 0o755)
    with open(os.path.join(session.folder, "zarn.ini"), "w") as f:
        f.write("[POMERAL]\nWindowsProgramRunner=%s\n" % runner)

    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    image = cells.wait_for_menu(session, "the menu to be painted")
    check(WHITE in cells.colours(image, 20, 3, 16), "CY51 (Cy51.exe) is not shown as present")

    session.click(*cells.centre(5, 20))
    args = os.path.join(session.folder, "runner-args")
    wait_until(lambda: os.path.exists(args), 10, "the runner to record its arguments")
    with open(args) as f:
        recorded = f.read().strip()
    check(os.path.realpath(recorded) == os.path.realpath(program_file), "the runner was given %r" % recorded)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
