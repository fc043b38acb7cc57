#!/usr/bin/python3
"""The desktop matches the running window to the menu entry: the window's WM_CLASS names the
entry's StartupWMClass, and the window carries an icon."""
import os
import re
import subprocess

from harness import check, run

ENTRY_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "desktop",
                            "pomeral-desktop-entry")


def test(session):
    entry = subprocess.run(["/bin/sh", ENTRY_SCRIPT, "--print", session.folder], capture_output=True,
                           text=True, check=True).stdout
    wm_class = re.search(r"^StartupWMClass=(.*)$", entry, re.M).group(1)
    program = session.start()
    window = session.wait_for_window(program, what="the main window")
    properties = session.x("xprop", "-id", str(window.id), "WM_CLASS", "_NET_WM_ICON").decode(errors="replace")
    names = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', properties)
    check(names and names.group(1) == wm_class, "WM_CLASS %s does not name %r" % (names and names.groups(), wm_class))
    check("Icon (32 x 32)" in properties, "the window has no icon")
    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
