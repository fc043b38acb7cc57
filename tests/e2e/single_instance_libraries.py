#!/usr/bin/python3
"""A start that hands over loads no toolkit or display library, seen through the dynamic
loader's own record (LD_DEBUG): only the copy that shows a window loads Qt and X11."""
import glob
import os
import re

from harness import check, run

DEVICE_LIBRARIES = re.compile(r"lib(Qt6\w*|X11|xcb|EGL|GLX|OpenGL|fontconfig|freetype|xkbcommon|asound)\.so")


def loaded(session, record, wait):
    """Starts a copy with the loader's record in record.*; the libraries it opened."""
    copy = session.start(env={"LD_DEBUG": "files", "LD_DEBUG_OUTPUT": os.path.join(session.tmp, record)})
    wait(copy)
    names = set()
    for path in glob.glob(os.path.join(session.tmp, record + ".*")):
        with open(path, errors="replace") as f:
            names.update(re.findall(r"file=(\S+) \[0\];  (?:needed by|dynamically loaded by)", f.read()))
    return copy, names


def test(session):
    first, names = loaded(session, "first", lambda c: session.wait_for_window(c, what="the first window"))
    check(any("libQt6Widgets" in n for n in names), "the record is not read right: %s" % sorted(names))
    second, names = loaded(session, "second", lambda c: check(session.wait_exit(c, timeout=15) == 0,
                                                               "the second start's status %s" % c.returncode))
    devices = sorted(n for n in names if DEVICE_LIBRARIES.search(n))
    check(not devices, "a start that hands over loads %s" % " ".join(devices))
    check(first.poll() is None, "the running launcher ended")


if __name__ == "__main__":
    run(test)
