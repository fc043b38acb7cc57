#!/usr/bin/python3
"""Every write of a user's file, failed and killed at each of its system calls.

For each program that writes a user's file (zarn-state make, zarn-tone --out, --save and
--plot, Marsh Loop's save and its high-score table), a first run is traced with strace to find
the system calls of the write: from the creation of the temporary file to the closing of the
folder after its flush (open, write, fchmod/fchown, fsync, close, rename, the folder's open,
fsync and close). The write is then run once for each of those calls with that call failing
with EIO (strace --inject=SYSCALL:error=EIO:when=N) and once killed on it (signal=KILL).

After every run the target must hold exactly the old bytes or exactly the new ones (else it is
torn). A failed call must leave no temporary file and be reported: a non-zero status and a
message (Marsh Loop: the message and the game unchanged); a status of 0 is a silent failure,
unless the target already holds the new bytes, flushed (a failed close of the folder). A kill
may leave a temporary file (it has a name of its own, made with O_EXCL): the next write must
then succeed all the same, else it tripped on it.

Prints the points tried and each figure; exit status 1 when a target was torn, a failure was
silent, a failure left a temporary file or a later write tripped, 77 when strace cannot run.
  tools/fault_writes.py --bin-dir build/bin [--tests-dir build/tests] [--short]
--short: zarn-state make and Marsh Loop's save only (the form the test suite runs)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
TRACED = "openat,open,creat,write,pwrite64,fchmod,fchown,fsync,fdatasync,close,rename,renameat,renameat2"
CALL = re.compile(r"^(\w+)\((.*)\)\s+= (-?\d+)")


class Write:
    """One program's write: the command for a folder, the file it writes there, its input."""

    def __init__(self, name, command, target, stdin=b"", env=None, old=None):
        self.name, self.command, self.target, self.stdin = name, command, target, stdin
        self.env = dict(os.environ, **(env or {}))
        # The leak checker of a sanitizer build cannot run under ptrace.
        self.env["ASAN_OPTIONS"] = self.env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        self.old = old

    def run(self, folder, strace_options=None, log="/dev/null"):
        command = self.command(folder)
        if strace_options is not None:
            command = ["strace", "-qq", "-s", "256", "-o", log, *strace_options, *command]
        done = subprocess.run(command, input=self.stdin, capture_output=True, env=self.env, timeout=120)
        return done.returncode, done.stderr.decode(errors="replace")


def contents(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def prepare(folder, write, old):
    """A fresh folder holding the old target."""
    shutil.rmtree(folder, ignore_errors=True)
    os.mkdir(folder)
    with open(write.target(folder), "wb") as f:
        f.write(old)


def leftovers(folder, write):
    target = os.path.basename(write.target(folder))
    return [n for n in os.listdir(folder) if n != target]


def write_points(log, folder):
    """The calls of the write in the trace: (call, N-th of its kind, what it does)."""
    seen = {}
    points = []
    temp_fd = folder_fd = None
    with open(log) as f:
        lines = f.readlines()
    for line in lines:
        m = CALL.match(line)
        if not m:
            continue
        call, args, result = m.group(1), m.group(2), int(m.group(3))
        seen[call] = seen.get(call, 0) + 1
        first = args.split(",")[0].strip()
        if temp_fd is None:
            if call in ("openat", "open") and "/.zarn-" in args and "O_CREAT" in args and result >= 0:
                temp_fd = str(result)
                points.append((call, seen[call], "creating the temporary file"))
            continue
        if call in ("openat", "open"):
            if "O_DIRECTORY" in args and result >= 0:
                folder_fd = str(result)
                points.append((call, seen[call], "opening the folder"))
            elif result >= 0:
                points.append((call, seen[call], "opening " + args.split('"')[1] if '"' in args else "an open"))
        elif call.startswith("rename"):
            points.append((call, seen[call], "renaming over the target"))
        elif first == temp_fd and temp_fd is not None:
            points.append((call, seen[call], call + " of the temporary file"))
            if call == "close":
                temp_fd = "closed"
        elif first == folder_fd and folder_fd is not None:
            points.append((call, seen[call], call + " of the folder"))
            if call == "close":
                return points
    return points


def try_write(write, work, short_names):
    """Runs every point of one write; returns its figures."""
    folder = os.path.join(work, "files")
    old = write.old(folder) if callable(write.old) else write.old
    prepare(folder, write, old)
    log = os.path.join(work, "trace")
    status, err = write.run(folder, ["-e", "trace=" + TRACED], log)
    if status != 0:
        sys.exit("%s: the write without faults failed: status %d, %s" % (write.name, status, err))
    new = contents(write.target(folder))
    points = write_points(log, folder)
    if not points or new == old:
        sys.exit("%s: no write found in the trace" % write.name)
    figures = dict(points=len(points), runs=0, torn=0, silent=0, missed=0, left=0, killed_left=0, tripped=0)
    problems = []
    folder_synced = False
    for call, n, what in points:
        for fault in ("error=EIO", "signal=KILL"):
            prepare(folder, write, old)
            status, err = write.run(folder, ["-e", "trace=" + call, "-e", "inject=%s:%s:when=%d" % (call, fault, n)], log)
            figures["runs"] += 1
            where = "%s, %s #%d (%s), %s" % (write.name, call, n, what, fault)
            with open(log) as f:
                fired = "INJECTED" in f.read() or fault.startswith("signal")
            if not fired:
                figures["missed"] += 1
                problems.append(where + ": the fault was not injected")
            now = contents(write.target(folder))
            if now not in (old, new):
                figures["torn"] += 1
                problems.append(where + ": the target is torn (%s)" % ("gone" if now is None else "%d bytes" % len(now)))
            left = leftovers(folder, write)
            if fault.startswith("error"):
                benign = now == new and folder_synced
                if status == 3:
                    figures["silent"] += 1
                    problems.append(where + ": the game changed although the write failed")
                elif (status == 0 and not benign) or (status != 0 and not err.strip()):
                    figures["silent"] += 1
                    problems.append(where + ": status %d, message %r" % (status, err.strip()))
                if left:
                    figures["left"] += 1
                    problems.append(where + ": left " + ", ".join(left))
            elif left:
                figures["killed_left"] += 1
                status, err = write.run(folder)
                if status != 0 or contents(write.target(folder)) != new:
                    figures["tripped"] += 1
                    problems.append(where + ": the next write failed beside %s: %s" % (", ".join(left), err.strip()))
        if what == "fsync of the folder":
            folder_synced = True
    figures["calls"] = " ".join("%s#%d" % (call, n) for call, n, _ in points)
    return figures, problems


def writes(bin_dir, tests_dir, short):
    state = os.path.join(bin_dir, "zarn-state")
    tone = os.path.join(bin_dir, "zarn-tone")
    driver = os.path.join(tests_dir, "marsh_loop_writes")

    def first_table(folder):
        """A table written by the game, so that the next shift's entry changes it."""
        os.makedirs(folder, exist_ok=True)
        subprocess.run([driver, "highscore", folder], check=True, capture_output=True)
        return contents(os.path.join(folder, "highscores.txt"))

    all_writes = [
        Write("zarn-state make", lambda d: [state, "make", "--layout", "TTick,TTSect", "--out", d + "/game.sav"],
              lambda d: d + "/game.sav", stdin=b'[{"class": "TTick", "Tick": 7}, {"class": "TTSect", "Tick": 1, '
                                                b'"FPaused": true}]', old=b"old save"),
        Write("marsh loop save", lambda d: [driver, "save", d + "/MARSH.SAV"], lambda d: d + "/MARSH.SAV",
              old=b"old save"),
        Write("marsh loop high scores", lambda d: [driver, "highscore", d], lambda d: d + "/highscores.txt",
              old=first_table),
        Write("zarn-tone --out", lambda d: [tone, "--duration", "20", "--out", d + "/tone.wav"],
              lambda d: d + "/tone.wav", old=b"old tone"),
        Write("zarn-tone --save", lambda d: [tone, "--frequency", "500", "--save", d + "/tone.txt"],
              lambda d: d + "/tone.txt", old=b"old settings"),
        Write("zarn-tone --plot", lambda d: [tone, "--duration", "20", "--plot", d + "/tone.png"],
              lambda d: d + "/tone.png", env={"QT_QPA_PLATFORM": "offscreen"}, old=b"old picture"),
    ]
    return all_writes[:2] if short else all_writes


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--tests-dir", help="where marsh_loop_writes is (default: BIN_DIR/../tests)")
    parser.add_argument("--short", action="store_true")
    options = parser.parse_args()
    tests_dir = options.tests_dir or os.path.join(options.bin_dir, "..", "tests")
    if not shutil.which("strace"):
        print("SKIP: strace is not installed (scripts/setup.sh installs it)")
        sys.exit(SKIP)
    if subprocess.run(["strace", "-o", "/dev/null", "true"], capture_output=True).returncode != 0:
        print("SKIP: strace cannot trace here (ptrace is not allowed)")
        sys.exit(SKIP)
    totals = {}
    all_problems = []
    print("%-24s %6s %5s %5s %6s %7s %11s %7s %7s" % ("write", "points", "runs", "torn", "silent", "missed",
                                                   "left(fail)", "left(kill)", "tripped"))
    with tempfile.TemporaryDirectory() as work:
        for write in writes(options.bin_dir, tests_dir, options.short):
            figures, problems = try_write(write, work, options.short)
            all_problems += problems
            for key, value in figures.items():
                if key != "calls":
                    totals[key] = totals.get(key, 0) + value
            print("%-24s %6d %5d %5d %6d %7d %11d %7d %7d" % (
                write.name, figures["points"], figures["runs"], figures["torn"], figures["silent"], figures["missed"],
                figures["left"], figures["killed_left"], figures["tripped"]), flush=True)
            print("    the calls (N-th of their kind): " + figures.pop("calls"), flush=True)
    print("points tried %d (%d runs: each failed with EIO and killed), torn targets %d, silent failures %d, "
          "temporary files left by a failure %d, by a kill %d (the next write tripped on %d)" % (
              totals["points"], totals["runs"], totals["torn"], totals["silent"], totals["left"],
              totals["killed_left"], totals["tripped"]))
    for problem in all_problems:
        print("FAIL: " + problem)
    sys.exit(1 if all_problems else 0)


if __name__ == "__main__":
    main()
