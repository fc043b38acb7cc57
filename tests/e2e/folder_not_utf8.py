#!/usr/bin/python3
"""A programs folder whose name has a byte that is not UTF-8 (a Linux file name is bytes): the
launcher finds its font there and opens its menu, and starts Marsh Loop from it, which finds
its own font in the same folder and opens its window."""
import os
import signal

from harness import check, run
from marsh_loop_from_menu import game_started_from_menu


def test(session):
    odd = os.path.join(session.tmp, os.fsdecode(b"bad\xffbyte"))
    os.rename(session.folder, odd)
    session.folder = odd
    pid = game_started_from_menu(session)
    try:
        check(os.readlink("/proc/%d/exe" % pid) == os.path.join(odd, "TB57.EXE"), "the running program is TB57.EXE")
    finally:
        os.kill(pid, signal.SIGKILL)


if __name__ == "__main__":
    run(test, window_manager=True)
