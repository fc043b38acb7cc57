#!/usr/bin/env bash
# Measures the launcher's start-up, from exec to its window mapped and painted, against a
# bare Qt window that registers the same font; prints both medians and their ratio.
#
# Usage: tools/measure_startup.sh [BUILD_DIR [RUNS]]   (defaults: build, 15)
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
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The launcher runs from its own copy of the program folder, as a user would have it.
cp -a "$build/bin" "$work/program"

# A white root: a window counts as painted once its top-left pixel is no longer white.
Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp -wr -noreset 9>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
display=":$(head -n1 "$work/display")"

DISPLAY="$display" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb /usr/bin/python3 - "$runs" \
  "$work/program/pomeral" "$build/tools/bare_qt_window" "$work/program/ZARN.TTF" <<'PYTHON'
import ctypes, os, select, statistics, subprocess, sys, time

runs, pomeral, bare, font = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
for name in ("XDefaultRootWindow", "XConnectionNumber", "XPending", "XFlush"):
    getattr(x11, name).argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda d, e: 0)  # a window may vanish between event and look
x11.XSetErrorHandler(ignore_errors)

class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]

class Event(ctypes.Union):
    _fields_ = [("map", MapEvent), ("pad", ctypes.c_long * 24)]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

dpy = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(dpy)
x11.XSelectInput(dpy, root, 1 << 19)  # SubstructureNotifyMask: children of the root being mapped
fd = x11.XConnectionNumber(dpy)
WHITE = 0xFFFFFF

def next_map(deadline):
    event = Event()
    while time.monotonic() < deadline:
        while x11.XPending(dpy):
            x11.XNextEvent(dpy, ctypes.byref(event))
            if event.map.type == 19 and not event.map.override_redirect:  # MapNotify
                return event.map.window
        select.select([fd], [], [], 0.05)
    raise SystemExit("no window mapped")

def painted(window):
    image = x11.XGetImage(dpy, window, 0, 0, 1, 1, 0xFFFFFFFF, 2)
    if not image:
        return False
    pixel = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
    x11.XDestroyImage(image)
    return pixel != WHITE

def close(window, process):
    event = ClientMessage(type=33, window=window, format=32,
                          message_type=x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0))
    event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(dpy, ctypes.c_ulong(window), 0, ctypes.c_long(0), ctypes.byref(event))
    x11.XFlush(dpy)
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

def measure(command):
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = next_map(start + 20)
    while not painted(window):
        time.sleep(0.0005)
    elapsed = (time.monotonic() - start) * 1000
    close(window, process)
    while x11.XPending(dpy):  # the closed window's events
        x11.XNextEvent(dpy, ctypes.byref(Event()))
    return elapsed

x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
programs = {"pomeral": [pomeral], "bare Qt window": [bare, font]}
times = {name: [] for name in programs}
measure([bare, font])  # warms the file cache for both
measure([pomeral])
for _ in range(runs):  # interleaved, so that drifts of the machine hit both alike
    for name, command in programs.items():
        times[name].append(measure(command))
medians = {name: statistics.median(values) for name, values in times.items()}
for name, values in times.items():
    print("%-15s median %6.1f ms  (min %.1f, max %.1f, %d runs)"
          % (name, medians[name], min(values), max(values), len(values)))
print("ratio pomeral / bare: %.2f" % (medians["pomeral"] / medians["bare Qt window"]))
PYTHON
