#!/usr/bin/python3
"""What the commands load, seen through the dynamic loader's own record (LD_DEBUG): printing
the usage, refusing a command line and exporting a tone load no display or sound library; only
drawing a picture loads Qt's GUI library, and zarn-state never does."""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

DEVICE_LIBRARIES = re.compile(r"lib(Qt6Gui|Qt6Widgets|X11|xcb|EGL|GLX|OpenGL|fontconfig|freetype|xkbcommon|asound)\.so")


def loaded(command, work):
    """The libraries the loader opened for the command, and its exit status."""
    for old in glob.glob(os.path.join(work, "ld.*")):
        os.remove(old)
    env = dict(os.environ, LD_DEBUG="files", LD_DEBUG_OUTPUT=os.path.join(work, "ld"))
    done = subprocess.run(command, cwd=work, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    names = set()
    for record in glob.glob(os.path.join(work, "ld.*")):
        with open(record, errors="replace") as f:
            names.update(re.findall(r"file=(\S+) \[0\];  (?:needed by|dynamically loaded by)", f.read()))
    return done.returncode, names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    bin_dir = os.path.abspath(parser.parse_args().bin_dir)
    tone = os.path.join(bin_dir, "zarn-tone")
    state = os.path.join(bin_dir, "zarn-state")
    cases = [
        ([tone, "--help"], 0),
        ([tone], 2),
        ([tone, "--bogus"], 2),
        ([tone, "--duration", "50", "--out", "tone.wav"], 0),
        ([state, "--help"], 0),
        ([state, "bogus"], 2),
    ]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for command, status in cases:
            code, names = loaded(command, work)
            shown = " ".join(os.path.basename(c) if i == 0 else c for i, c in enumerate(command))
            if code != status:
                failures.append(f"{shown}: exit status {code}, not {status}")
            devices = sorted(n for n in names if DEVICE_LIBRARIES.search(n))
            if devices:
                failures.append(f"{shown} loads {' '.join(devices)}")
        # The record is read right: a picture is drawn with the GUI library.
        code, names = loaded([tone, "--duration", "50", "--plot", "tone.png"], work)
        if code != 0 or not any("libQt6Gui" in n for n in names):
            failures.append(f"zarn-tone --plot: exit status {code}, loaded {' '.join(sorted(names)) or 'nothing'}")
    for failure in failures:
        print("FAIL:", failure)
    print("loaded_libraries:", "failed" if failures else f"{len(cases) + 1} command lines as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
