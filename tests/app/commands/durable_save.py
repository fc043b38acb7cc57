#!/usr/bin/python3
"""zarn-state make saves durably, as seen from the system calls: the temporary file is flushed
(fsync) before it is renamed over the target, and the folder is flushed after the rename."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77  # ctest's SKIP_RETURN_CODE


def traced_environment():
    """The environment for the traced command: the leak checker of a sanitizer build cannot
    run under ptrace, so it is turned off there (the sanitizer run checks leaks elsewhere)."""
    env = dict(os.environ)
    options = env.get("ASAN_OPTIONS", "")
    env["ASAN_OPTIONS"] = (options + ":" if options else "") + "detect_leaks=0"
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    state = os.path.join(parser.parse_args().bin_dir, "zarn-state")
    strace = shutil.which("strace")
    if not strace:
        print("SKIP: strace is not installed (scripts/setup.sh installs it)")
        sys.exit(SKIP)
    if subprocess.run([strace, "-o", "/dev/null", "true"], capture_output=True).returncode != 0:
        print("SKIP: strace cannot trace here (ptrace is not allowed)")
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "game.sav")
        with open(target, "wb") as f:
            f.write(b"old")
        log = os.path.join(folder, "trace")
        done = subprocess.run([strace, "-f", "-o", log, "-e", "trace=openat,open,fsync,fdatasync,rename,renameat,renameat2",
                               state, "make", "--layout", "TTick", "--out", target],
                              input=b'[{"class": "TTick", "Tick": 7}]', capture_output=True,
                              env=traced_environment())
        if done.returncode != 0:
            print("FAIL: zarn-state make: status %d, %s" % (done.returncode, done.stderr.decode()))
            sys.exit(1)
        with open(target, "rb") as f:
            written = f.read()
        with open(log) as f:
            calls = [re.sub(r"^\d+\s+", "", line.strip()) for line in f]

    def find(pattern, start=0):
        for i in range(start, len(calls)):
            m = re.search(pattern, calls[i])
            if m:
                return i, m
        return None, None

    failures = []
    if written != b"\x07\0\0\0":
        failures.append("the file holds %r" % written)
    created, m = find(r'open(?:at)?\(.*"(%s/\.zarn-[^"]+)", [^)]*O_CREAT\|O_EXCL.*\)\s+= (\d+)' % re.escape(folder))
    if created is None:
        failures.append("no temporary file was created in the folder:\n  " + "\n  ".join(calls))
    else:
        temp, fd = m.group(1), m.group(2)
        synced, _ = find(r"^f(data)?sync\(%s\)\s+= 0" % fd, created)
        renamed, _ = find(r'^rename(at2?)?\(.*"%s",.*"%s"' % (re.escape(temp), re.escape(target)), created)
        if renamed is None:
            failures.append("the temporary file was not renamed over the target")
        elif synced is None or synced > renamed:
            failures.append("the temporary file was not flushed before the rename")
        else:
            opened, m = find(r'open(?:at)?\(.*"%s/?", [^)]*O_DIRECTORY.*\)\s+= (\d+)' % re.escape(folder), renamed)
            flushed = find(r"^fsync\(%s\)\s+= 0" % m.group(1), opened)[0] if opened is not None else None
            if flushed is None:
                failures.append("the folder was not flushed after the rename")
    if failures:
        print("FAIL: " + "\nFAIL: ".join(failures))
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
