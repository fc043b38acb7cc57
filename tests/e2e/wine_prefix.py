#!/usr/bin/python3
"""Wine prefixes for the tests of the Windows program: one `wineboot -i` per test run makes a
template, and every user of it gets a cheap copy of its own.

    wine_prefix.py TEMPLATE COPY...   makes TEMPLATE afresh, then each COPY of it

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


if __name__ == "__main__":
    template, copies = sys.argv[1], sys.argv[2:]
    make_template(template)
    for copy in copies:
        env = dict(os.environ, WINEPREFIX=copy, **QUIET)
        subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
        shutil.rmtree(copy, ignore_errors=True)
        copy_prefix(template, copy)
