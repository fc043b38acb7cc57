#!/usr/bin/python3
"""A press on a present program starts it in the program folder, with the environment the
launcher was given, and the launcher ends."""
import os
import stat

from harness import check, run, wait_until
from menu_cells import Cells, add_program


def add_recorder(folder, name):
    """A program that writes the folder it runs in and the launcher's own Qt setting, if it got it."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write('#!/bin/sh\n{ pwd; echo "${QT_ENABLE_HIGHDPI_SCALING-unset}"; } > marker.tmp && mv marker.tmp marker\n')
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def test(session):
    add_recorder(session.folder, "TB57.EXE")
    add_program(session.folder, "as54.exe", marker="wrong-program")
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    cells = Cells(session, window)
    cells.wait_for_menu(session, "the menu to be painted")

    session.click(*cells.centre(2, 6))  # the blank before the entry's text
    marker = os.path.join(session.folder, "marker")
    wait_until(lambda: os.path.exists(marker), 10, "the program to write its marker")
    with open(marker) as f:
        ran_in, qt_scaling = f.read().split("\n")[:2]
    check(os.path.realpath(ran_in) == os.path.realpath(session.folder), "the program ran in %s" % ran_in)
    check(qt_scaling == "unset", "the program got the launcher's QT_ENABLE_HIGHDPI_SCALING=%s" % qt_scaling)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)
    check(not os.path.exists(os.path.join(session.folder, "wrong-program")), "another program ran")


if __name__ == "__main__":
    run(test)
