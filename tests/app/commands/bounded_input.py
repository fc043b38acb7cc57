#!/usr/bin/python3
"""zarn-state dump and make, zarn-forms list and zarn-tone --loop given endless, blocking or huge input: each
refuses it with its reason and status 1 within seconds, under a memory limit far below the
input's size, instead of growing until it aborts or waiting for ever. Short of memory, make
says so with status 1."""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import threading
import time

MEMORY_LIMIT = 512 << 20  # address space, far below the 3 GB file and what /dev/zero gives
SPARSE_SIZE = 3 << 30


def instrumented(program):
    """AddressSanitizer reserves terabytes of address space, so its builds run without the limit."""
    with open(program, "rb") as f:
        return b"__asan_init" in f.read()


def feed_endlessly(fifo):
    """A writer that keeps the pipe full until the reader goes away."""
    def write():
        try:
            with open(fifo, "wb") as f:
                while True:
                    f.write(b"\0" * 65536)
        except (BrokenPipeError, OSError):
            pass
    threading.Thread(target=write, daemon=True).start()


def run(command, stdin_path=None, limit=True, fifo_writer=None, memory=MEMORY_LIMIT):
    def preexec():
        if limit:
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    if fifo_writer:
        feed_endlessly(fifo_writer)
    stdin = open(stdin_path, "rb") if stdin_path else subprocess.DEVNULL
    try:
        done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=30, preexec_fn=preexec, env=env)
    except subprocess.TimeoutExpired:
        return None, "timed out"
    finally:
        if stdin_path:
            stdin.close()
    return done.returncode, done.stderr.decode(errors="replace")


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def loop_waits_in_bounded_pieces(tone, folder):
    """zarn-tone --loop waits for Enter: a line without end keeps it waiting in little memory,
    and the end of input (after 512 MB without a newline, four times its memory) ends it."""
    failures = []
    command = [tone, "--note", "O4A", "--duration", "10", "--loop"]
    limit = not instrumented(tone)
    long_line = os.path.join(folder, "long-line")
    with open(long_line, "wb") as f:
        f.truncate(512 << 20)
    status, err = run(command, long_line, limit, memory=128 << 20)
    if status != 0:
        failures.append("zarn-tone --loop < 512 MB without a newline: status %s, standard error %r" % (status, err))
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    with open("/dev/zero", "rb") as zero:
        process = subprocess.Popen(command, stdin=zero, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env,
                                   preexec_fn=lambda: limit and resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT,) * 2))
        time.sleep(3)
        alive = process.poll() is None
        resident = resident_kib(process.pid) if alive else 0
        process.kill()
        process.wait()
    if not alive:
        failures.append("zarn-tone --loop < /dev/zero ended with status %s while reading" % process.returncode)
    elif resident > 256 << 10:
        failures.append("zarn-tone --loop < /dev/zero holds %d KiB after 3 s" % resident)
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    bin_dir = parser.parse_args().bin_dir
    state = os.path.join(bin_dir, "zarn-state")
    forms = os.path.join(bin_dir, "zarn-forms")
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        fifo = os.path.join(folder, "pipe")
        os.mkfifo(fifo)
        sparse = os.path.join(folder, "sparse")
        with open(sparse, "wb") as f:
            f.truncate(SPARSE_SIZE)
        out = os.path.join(folder, "out.sav")
        too_much_json = "zarn-state: make: standard input holds more than 33554432 bytes of JSON\n"
        cases = [
            # command, standard input, a writer for the pipe, the message expected
            ([state, "dump", "--layout", "TSystem:30", "/dev/zero"], None, False,
             "zarn-state: dump: /dev/zero: is not a regular file\n"),
            ([state, "dump", "--layout", "TSystem:30", fifo], None, False,
             "zarn-state: dump: %s: is not a regular file\n" % fifo),
            ([state, "dump", "--layout", "TSystem:30", sparse], None, False,
             "zarn-state: dump: %s does not match the layout: the file is longer than the layout's 3511 bytes\n"
             % sparse),
            ([state, "make", "--layout", "TTick", "--out", out], "/dev/zero", False, too_much_json),
            ([state, "make", "--layout", "TTick", "--out", out], fifo, True, too_much_json),
            ([state, "make", "--layout", "TTick", "--out", out], sparse, False, too_much_json),
            ([forms, "list", "/dev/zero"], None, False, "zarn-forms: cannot read /dev/zero: is not a regular file\n"),
            ([forms, "list", fifo], None, False, "zarn-forms: cannot read %s: is not a regular file\n" % fifo),
            ([forms, "list", sparse], None, False,
             "zarn-forms: cannot read %s: is larger than 1048576 bytes (1 MiB), the most a listing may be\n" % sparse),
        ]
        for command, stdin_path, writer, expected in cases:
            limit = not instrumented(command[0])
            # The pipe is opened for reading by the shell's part here, so a writer must be there.
            status, err = run(command, stdin_path, limit, fifo if writer else None)
            name = " ".join(os.path.basename(c) for c in command) + (" < " + stdin_path if stdin_path else "")
            if status != 1 or err != expected:
                failures.append("%s: status %s, standard error %r, expected 1 and %r" % (name, status, err, expected))
        # Input within the limits that memory cannot hold all the same: a message, not an abort.
        spaces = os.path.join(folder, "spaces.json")
        with open(spaces, "w") as f:
            f.write(" " * (30 << 20) + "[]")
        if not instrumented(state):
            status, err = run([state, "make", "--layout", "TTick", "--out", out], spaces, memory=32 << 20)
            if status != 1 or not err.startswith("zarn-state: make: ") or not err.endswith("out of memory\n"):
                failures.append("make short of memory: status %s, standard error %r" % (status, err))
        if os.path.exists(out):
            failures.append("make wrote %s" % out)
        failures += loop_waits_in_bounded_pieces(os.path.join(bin_dir, "zarn-tone"), folder)
    for failure in failures:
        print("FAIL: " + failure)
    if failures:
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main()
