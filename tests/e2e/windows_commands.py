#!/usr/bin/python3
"""zarn-tone.exe, zarn-state.exe and zarn-forms.exe under Wine against the Linux build of the
same commands.

Each command: its help and a typical mistake print what Linux prints (line ends aside) with
the same exit status; zarn-tone writes the same WAV bytes for the same options and draws a
PNG of the same size; a zarn-state dump gives Linux's JSON and a make from it gives back the
state file byte for byte; zarn-forms without a display says it cannot show the form. File
names outside every ANSI code page (Chinese ones) reach the file system as the same names.

Usage: windows_commands.py WINDOWS_BIN_DIR LINUX_BIN_DIR
with POMERAL_WINE_TEMPLATE naming a prefix made by one `wineboot -i` (copied, so this test
has its own). Exits 77 (skipped) when the Linux build is not there.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import harness

SKIPPED = 77

STATE_LAYOUT = "TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime"
STATE_RECORDS = [
    {"class": "TSystem", "Tick": 3, "FStateFlag": True, "FStateValueA": 100, "FStateValueAInitial": 100,
     "FStateValueC": -1, "FStateValueB": 5, "FForceLongDelay": False, "FClock": 1500, "FEndTime": 1450,
     "FStartTime": 1500, "FLineMark": 4294967295,
     "FSavedLines": ["Caf\u00e9 \u20ac5"] + ["line %d" % k for k in range(1, 23)]},
    {"class": "TTick", "Tick": -2147483648},
    {"class": "TTSect", "Tick": 2147483647, "FPaused": True},
    {"class": "TLocoHold", "Tick": 1, "FHoldValues": [-5, 6], "FHoldFlags": [0, 255]},
    {"class": "TDistance", "FDistValue3": 3, "FDistValue1": 1, "FDistValue2": 2},
    {"class": "TTrTime", "FTimeValue": 1094861636, "FTimeFlag": 1},
]

CHINESE = "\u4e2d\u6587"

# (what, command, arguments): the same output and status expected from both builds.
SAME_TEXT = [
    ("zarn-tone help", "zarn-tone", ["--help"]),
    ("zarn-tone out of range", "zarn-tone", ["--frequency", "19", "--out", "x.wav"]),
    ("zarn-tone no action", "zarn-tone", ["--stereo"]),
    ("zarn-state help", "zarn-state", ["--help"]),
    ("zarn-state no layout", "zarn-state", ["dump", "state.dat"]),
    ("zarn-state unknown class", "zarn-state", ["dump", "--layout", "TWagon", "state.dat"]),
    ("zarn-forms help", "zarn-forms", ["--help"]),
    ("zarn-forms code too long", "zarn-forms", ["berth", "A12,B\u00e9ta"]),
    ("zarn-forms listing missing", "zarn-forms", ["list", "missing.txt"]),
    # Named outside every code page: the name reaches the file system whole ("no such file").
    ("zarn-forms Chinese listing missing", "zarn-forms", ["list", CHINESE + ".txt"]),
]
TONE_OPTIONS = [
    ["--frequency", "523", "--waveform", "square", "--quality", "lo", "--resolution", "8", "--stereo",
     "--duration", "250", "--envelope"],
    ["--note", "O3C#", "--am", "2,40,3,triangle", "--volume", "80,60", "--duration", "40"],
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAILED: " + message)


class Runner:
    def __init__(self, windows_bin, linux_bin, work):
        self.windows_bin, self.linux_bin, self.work = windows_bin, linux_bin, work
        prefix = os.path.join(work, "wineprefix")
        shutil.copytree(os.environ["POMERAL_WINE_TEMPLATE"], prefix, symlinks=True,
                        ignore=shutil.ignore_patterns("wineserver"))
        # No sound driver: what happens without a device does not depend on the machine.
        self.wine_env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all",
                             WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winealsa.drv,winepulse.drv=")
        self.wine_env.pop("DISPLAY", None)
        # A locale every Debian has; Wine takes the ANSI code page (1252) from it.
        self.wine_env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8")
        # Wine's own processes (services, the device host) start with the first program of a
        # session and write to its standard error, also when one of them fails as the session
        # ends. One session kept for the whole test, begun by a program whose output is not
        # compared, keeps what they print out of the commands' output.
        subprocess.run(["wineserver", "-p"], env=self.wine_env, timeout=30, check=True)
        subprocess.run(["wine", "cmd", "/c", "exit"], env=self.wine_env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=True)

    def linux(self, name, args, stdin=b""):
        return subprocess.run([os.path.join(self.linux_bin, name), *args], cwd=self.work, input=stdin,
                              capture_output=True, timeout=60)

    def windows(self, name, args, stdin=b""):
        """Waits for the program, not for the end of its output: a process Wine starts for the
        session (a service, the desktop) inherits the output of the program that needed it, and
        in a kept session it would hold it open for good."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            program = subprocess.Popen(["wine", os.path.join(self.windows_bin, name + ".exe"), *args],
                                       cwd=self.work, stdin=subprocess.PIPE, stdout=out, stderr=err,
                                       env=self.wine_env)
            try:
                program.communicate(stdin, timeout=120)
            except subprocess.TimeoutExpired:
                print("%s %s still running after 120 s; the session's processes:" % (name, args))
                print_processes(self.wine_env["WINEPREFIX"])
                program.kill()
                program.wait()
                raise
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(program.args, program.returncode, out.read(), err.read())

    def end(self):
        subprocess.run(["wineserver", "-k"], env=self.wine_env, timeout=30)


def print_processes(prefix):
    """Each process of the Wine prefix: where its standard streams go, and where each of its
    threads waits. Without stacks: gdb on each of a session's processes would outlast the test."""
    for pid in sorted((p for p in os.listdir("/proc") if p.isdigit()), key=int):
        proc = "/proc/%s/" % pid
        try:
            with open(proc + "environ", "rb") as f:
                if ("WINEPREFIX=" + prefix).encode() not in f.read().split(b"\0"):
                    continue
            with open(proc + "cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace")
            streams = [os.readlink(proc + "fd/%d" % fd) if os.path.exists(proc + "fd/%d" % fd) else "-"
                       for fd in range(3)]
            print("process %s (%s): streams %s" % (pid, command.strip(), ", ".join(streams)))
            harness.print_threads(int(pid), stacks=False)
        except OSError:
            pass  # ended meanwhile


def lf(data):
    return data.replace(b"\r\n", b"\n")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def png_size(data):
    check(data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG picture")
    return struct.unpack(">II", data[16:24])


def test_same_text(run):
    for what, name, args in SAME_TEXT:
        linux, windows = run.linux(name, args), run.windows(name, args)
        check(windows.returncode == linux.returncode,
              "%s: status %d, Linux %d" % (what, windows.returncode, linux.returncode))
        check(lf(windows.stdout) == linux.stdout, "%s: standard output differs from Linux's" % what)
        check(lf(windows.stderr) == linux.stderr, "%s: standard error %r, Linux %r" % (what, windows.stderr, linux.stderr))


def test_tone(run):
    for number, options in enumerate(TONE_OPTIONS):
        linux_file, windows_file = "linux-%d.wav" % number, "windows-%s-%d.wav" % (CHINESE, number)
        check(run.linux("zarn-tone", [*options, "--out", linux_file]).returncode == 0, "Linux zarn-tone --out failed")
        result = run.windows("zarn-tone", [*options, "--out", windows_file])
        check(result.returncode == 0, "zarn-tone.exe %s: status %d" % (options, result.returncode))
        if result.returncode == 0:
            check(read(os.path.join(run.work, windows_file)) == read(os.path.join(run.work, linux_file)),
                  "zarn-tone.exe %s: the WAV differs from Linux's" % options)
    check(run.linux("zarn-tone", ["--plot", "linux.png"]).returncode == 0, "Linux zarn-tone --plot failed")
    result = run.windows("zarn-tone", ["--plot", "windows.png"])
    check(result.returncode == 0, "zarn-tone.exe --plot: status %d, %r" % (result.returncode, result.stderr))
    if result.returncode == 0:
        check(png_size(read(os.path.join(run.work, "windows.png"))) == png_size(read(os.path.join(run.work, "linux.png"))),
              "the picture's size differs from Linux's")
    # No device: said once, nothing played, and not a failure.
    result = run.windows("zarn-tone", ["--duration", "10", "--play"])
    check(result.returncode == 0, "zarn-tone.exe --play without a device: status %d" % result.returncode)
    check(b"cannot play the tone" in result.stderr, "zarn-tone.exe --play without a device says nothing")


def test_state(run):
    records = json.dumps(STATE_RECORDS).encode()
    made = run.linux("zarn-state", ["make", "--layout", STATE_LAYOUT, "--out", "linux.dat"], stdin=records)
    check(made.returncode == 0, "Linux zarn-state make failed: %r" % made.stderr)
    original = read(os.path.join(run.work, "linux.dat"))
    linux_dump = run.linux("zarn-state", ["dump", "--layout", STATE_LAYOUT, "linux.dat"])
    shutil.copy(os.path.join(run.work, "linux.dat"), os.path.join(run.work, CHINESE + ".dat"))
    windows_dump = run.windows("zarn-state", ["dump", "--layout", STATE_LAYOUT, CHINESE + ".dat"])
    check(windows_dump.returncode == 0, "zarn-state.exe dump: status %d, %r" % (windows_dump.returncode, windows_dump.stderr))
    check(lf(windows_dump.stdout) == linux_dump.stdout, "zarn-state.exe dump differs from Linux's")
    made = run.windows("zarn-state", ["make", "--layout", STATE_LAYOUT, "--out", CHINESE + "-made.dat"],
                       stdin=windows_dump.stdout)
    check(made.returncode == 0, "zarn-state.exe make: status %d, %r" % (made.returncode, made.stderr))
    if made.returncode == 0:
        check(read(os.path.join(run.work, CHINESE + "-made.dat")) == original, "the round trip changed the state file")
    shutil.copy(os.path.join(run.work, "linux.dat"), os.path.join(run.work, "windows.dat"))
    # A failed make leaves the file it would have replaced as it was.
    bad = run.windows("zarn-state", ["make", "--layout", STATE_LAYOUT, "--out", "windows.dat"], stdin=b"[{")
    check(bad.returncode == 1, "zarn-state.exe make with bad JSON: status %d" % bad.returncode)
    check(read(os.path.join(run.work, "windows.dat")) == original, "a failed make changed the file")


def test_forms(run):
    # No display here: the form cannot be made, which is said, not waited on.
    result = run.windows("zarn-forms", ["berth", "A12"])
    check(result.returncode == 1, "zarn-forms.exe without a display: status %d" % result.returncode)
    check(b"zarn-forms: cannot show the form: " in result.stderr,
          "zarn-forms.exe without a display: %r" % result.stderr)



def main():
    windows_bin, linux_bin = sys.argv[1], sys.argv[2]
    if not all(os.path.exists(os.path.join(linux_bin, name)) for name in ("zarn-tone", "zarn-state", "zarn-forms")):
        print("SKIPPED: no Linux build of zarn-tone, zarn-state and zarn-forms in %s to compare with" % linux_bin)
        return SKIPPED
    work = tempfile.mkdtemp(prefix="pomeral-wincmd-")
    run = Runner(windows_bin, linux_bin, work)
    try:
        test_same_text(run)
        test_tone(run)
        test_state(run)
        test_forms(run)
    finally:
        run.end()
        shutil.rmtree(work, ignore_errors=True)
    print("FAILED" if failures else "PASSED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
