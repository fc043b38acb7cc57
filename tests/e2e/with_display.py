#!/usr/bin/python3
"""Runs one command on an X server of its own, found as the end-to-end sessions find theirs:

    with_display.py COMMAND [ARGUMENT...]

For test programs that make windows but look at them from inside (the Windows platform's
tests under Wine). Exits with the command's status.
"""
import shutil
import subprocess
import sys
import tempfile

from harness import Session, _end

if __name__ == "__main__":
    session = Session(bin_dir=None)
    session.tmp = tempfile.mkdtemp(prefix="pomeral-display-")
    try:
        session._start_xvfb()
        status = subprocess.run(sys.argv[1:], env=session.env).returncode
    finally:
        if session.xvfb:
            _end(session.xvfb)
        shutil.rmtree(session.tmp, ignore_errors=True)
    sys.exit(status)
