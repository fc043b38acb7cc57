#!/usr/bin/python3
"""Wine prefixes for the tests of the Windows program: one `wineboot -i` per test run makes a
template, and every user of it gets a cheap copy of its own.

    wine_prefix.py TEMPLATE COPY... [--unmanaged COPY...]
        makes TEMPLATE afresh, then each COPY of it; in an unmanaged copy Wine manages the
        windows itself, with no window manager

A prefix is mostly Wine's own DLLs (hundreds of megabytes), which no test changes: a copy
hard-links them and copies only the registry files at its top, which wineserver rewrites.
"""
import os
import shutil
import subprocess
import sys

QUIET = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


def copy_prefix(template, prefix):
    subprocess.run(["cp", "-al", template, prefix], check=True)
    for name in os.listdir(prefix):
        path = os.path.join(prefix, name)
        if os.path.isfile(path) and not os.path.islink(path):
            os.remove(path)
            shutil.copy2(os.path.join(template, name), path)


def make_template(template):
    env = dict(os.environ, WINEPREFIX=template, **QUIET)
    subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
    shutil.rmtree(template, ignore_errors=True)
    subprocess.run(["wineboot", "-i"], env=env, check=True, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=env, check=True)  # the registry is on disk


def unmanage(prefix):
    """For tests on a display without a window manager: Wine then draws the frames and moves
    the focus itself, as Windows does, instead of waiting for a window manager that never
    answers (two seconds at every window hidden)."""
    env = dict(os.environ, WINEPREFIX=prefix, **QUIET)
    subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f"],
                   env=env, check=True, capture_output=True)
    subprocess.run(["wineserver", "-w"], env=env, check=True)


if __name__ == "__main__":
    args = sys.argv[1:]
    unmanaged = args[args.index("--unmanaged") + 1:] if "--unmanaged" in args else []
    template, copies = args[0], [a for a in args[1:] if a != "--unmanaged"]
    make_template(template)
    for copy in copies:
        env = dict(os.environ, WINEPREFIX=copy, **QUIET)
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        shutil.rmtree(copy, ignore_errors=True)
        copy_prefix(template, copy)
    for copy in unmanaged:
        unmanage(copy)
