#!/usr/bin/env bash
# Measures a second start: from exec of a launcher that finds another one running to its
# exit, against the time a bare Qt window that registers the same font takes to map.
# Prints both medians and their ratio (a second start should cost at most 2x the bare window).
#
# Usage: tools/measure_second_start.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
# Needs Xvfb and the built targets pomeral and bare_qt_window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-15}"

for f in "$build/bin/pomeral" "$build/bin/ZARN.TTF" "$build/tools/bare_qt_window"; do
  [ -e "$f" ] || { echo "missing $f: build pomeral and bare_qt_window first" >&2; exit 2; }
done

work="$(mktemp -d)"
xvfb_pid=""
first_pid=""
cleanup() {
  [ -n "$first_pid" ] && kill "$first_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$build/bin" "$work/program"
mkdir -m 0700 "$work/runtime"

Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -wr -noreset 9>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb

# The running copy: its socket appears once it listens.
"$work/program/pomeral" >/dev/null 2>&1 &
first_pid=$!
for _ in $(seq 200); do compgen -G "$work/runtime/*.socket" >/dev/null && break; sleep 0.05; done
compgen -G "$work/runtime/*.socket" >/dev/null || { echo "the first launcher did not start" >&2; exit 1; }

/usr/bin/python3 - "$runs" "$work/program/pomeral" "$build/tools/bare_qt_window" "$work/program/ZARN.TTF" <<'PYTHON'
import ctypes, select, statistics, subprocess, sys, time

runs, pomeral, bare, font = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
for name in ("XDefaultRootWindow", "XConnectionNumber", "XPending"):
    getattr(x11, name).argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]

class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]

class Event(ctypes.Union):
    _fields_ = [("map", MapEvent), ("pad", ctypes.c_long * 24)]

dpy = x11.XOpenDisplay(None)
x11.XSelectInput(dpy, x11.XDefaultRootWindow(dpy), 1 << 19)  # SubstructureNotifyMask
fd = x11.XConnectionNumber(dpy)

def wait_map(deadline):
    event = Event()
    while time.monotonic() < deadline:
        while x11.XPending(dpy):
            x11.XNextEvent(dpy, ctypes.byref(event))
            if event.map.type == 19 and not event.map.override_redirect:  # MapNotify
                return
        select.select([fd], [], [], 0.01)
    raise SystemExit("no window mapped")

def bare_window():
    start = time.monotonic()
    process = subprocess.Popen([bare, font], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_map(start + 20)
    elapsed = (time.monotonic() - start) * 1000
    process.kill()
    process.wait()
    return elapsed

def second_start():
    start = time.monotonic()
    status = subprocess.run([pomeral], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20).returncode
    elapsed = (time.monotonic() - start) * 1000
    if status != 0:
        raise SystemExit("a second start ended with status %d" % status)
    return elapsed

measures = {"second start": second_start, "bare Qt window": bare_window}
times = {name: [] for name in measures}
for measure in measures.values():  # warms the file cache
    measure()
for _ in range(runs):  # interleaved, so that drifts of the machine hit both alike
    for name, measure in measures.items():
        times[name].append(measure())
    while x11.XPending(dpy):
        x11.XNextEvent(dpy, ctypes.byref(Event()))
medians = {name: statistics.median(values) for name, values in times.items()}
for name, values in times.items():
    print("%-15s median %6.1f ms  (min %.1f, max %.1f, %d runs)"
          % (name, medians[name], min(values), max(values), len(values)))
print("ratio second start / bare window mapped: %.2f" % (medians["second start"] / medians["bare Qt window"]))
PYTHON
