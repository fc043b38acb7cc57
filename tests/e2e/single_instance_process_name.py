#!/usr/bin/python3
"""Every launcher process is called pomeral and runs the launcher's own program, the copy
standing in for a stopped one as much as the first: pgrep and killall find them all."""
import os
import signal
import subprocess

from harness import check, run


def check_named(session, process, what):
    with open("/proc/%d/comm" % process.pid) as f:
        comm = f.read().strip()
    check(comm == "pomeral", "%s is called %r" % (what, comm))
    exe = os.readlink("/proc/%d/exe" % process.pid)
    check(exe == os.path.join(session.folder, "pomeral"), "%s runs %s" % (what, exe))
    found = subprocess.run(["pgrep", "-x", "pomeral"], capture_output=True, text=True).stdout.split()
    check(str(process.pid) in found, "pgrep -x pomeral does not find %s" % what)


def test(session):
    first = session.start()
    session.wait_for_window(first, what="the first window")
    check_named(session, first, "the first launcher")
    first.send_signal(signal.SIGSTOP)
    try:
        stand_in = session.start()
        session.wait_for_window(stand_in, timeout=20, what="the stand-in's window")
        check_named(session, stand_in, "the stand-in")
    finally:
        first.send_signal(signal.SIGCONT)


if __name__ == "__main__":
    run(test)
