#!/usr/bin/python3
"""The desktop matches the running window to the menu entry: the window's WM_CLASS is
("pomeral", "Pomeral") whatever the launcher's file is called, its class is the entry's
StartupWMClass, the caption stays the launcher's own, and the window carries an icon."""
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
    # Started through a link of another name, as a user's ~/bin/rail would be.
    os.symlink(os.path.join(session.folder, "pomeral"), os.path.join(session.tmp, "rail"))
    program = session.start("../rail")
    window = session.wait_for_window(program, what="the main window")
    properties = session.x("xprop", "-id", str(window.id), "WM_CLASS", "_NET_WM_ICON").decode(errors="replace")
    names = re.search(r'WM_CLASS\(STRING\) = "([^"]*)", "([^"]*)"', properties)
    check(names and names.groups() == ("pomeral", "Pomeral"), "WM_CLASS is %s" % (names and names.groups(),))
    check(names.group(2) == wm_class, "StartupWMClass %r is not the window's class" % wm_class)
    found = session.x("xdotool", "search", "--class", "pomeral").split()
    check(str(window.id).encode() in found, "xdotool search --class pomeral finds %s" % found)
    check(window.title and window.title.startswith(" ZARN: Windows menu "), "the caption is %r" % window.title)
    check("Icon (32 x 32)" in properties, "the window has no icon")
    session.close(window)
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
