#!/usr/bin/python3
"""Times the launcher's starts against a bare Qt window that registers the same font.

    tools/startup_timing.py first-start|second-start RUNS POMERAL BARE_WINDOW FONT

first-start:  from exec to the launcher's window mapped and painted.
second-start: from exec of a launcher that finds another one running to its exit, against
              the time the bare window takes to map.

Run by tools/measure_startup.sh and tools/measure_second_start.sh, which give it an X display
of its own (DISPLAY) with a white root window, and a copy of the program folder.
"""
import ctypes
import select
import statistics
import subprocess
import sys
import threading
import time

MAP_NOTIFY = 19
CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19  # children of the root being mapped
WHITE = 0xFFFFFF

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
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda d, e: 0)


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


class Display:
    """The connection to the display, told of every top-level window that is mapped."""

    def __init__(self):
        self.dpy = x11.XOpenDisplay(None)
        x11.XSelectInput(self.dpy, x11.XDefaultRootWindow(self.dpy), SUBSTRUCTURE_NOTIFY_MASK)
        self.fd = x11.XConnectionNumber(self.dpy)

    def next_map(self, deadline):
        """The next window mapped; menus and tooltips (override-redirect) do not count."""
        event = Event()
        while time.monotonic() < deadline:
            while x11.XPending(self.dpy):
                x11.XNextEvent(self.dpy, ctypes.byref(event))
                if event.map.type == MAP_NOTIFY and not event.map.override_redirect:
                    return event.map.window
            select.select([self.fd], [], [], 0.01)
        raise SystemExit("no window mapped")

    def drain(self):
        """Drops the events of windows already measured."""
        while x11.XPending(self.dpy):
            x11.XNextEvent(self.dpy, ctypes.byref(Event()))

    def painted(self, window):
        """Whether the window's top-left pixel is no longer the white of the root."""
        image = x11.XGetImage(self.dpy, window, 0, 0, 1, 1, 0xFFFFFFFF, 2)
        if not image:
            return False
        pixel = x11.XGetPixel(image, 0, 0) & 0xFFFFFF
        x11.XDestroyImage(image)
        return pixel != WHITE

    def close(self, window, process):
        """Closes the window as its close box would, and waits for its program to end."""
        event = ClientMessage(type=CLIENT_MESSAGE, window=window, format=32,
                              message_type=x11.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0))
        event.data[0] = x11.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.dpy, ctypes.c_ulong(window), 0, ctypes.c_long(0), ctypes.byref(event))
        x11.XFlush(self.dpy)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def interleave(display, measures, runs):
    """Each measure's times, taken in turns so that drifts of the machine hit all alike."""
    times = {name: [] for name in measures}
    for _ in range(runs):
        for name, measure in measures.items():
            times[name].append(measure())
        display.drain()
    return times


def report(times, ratio_label, over, under):
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print("%-15s median %6.1f ms  (min %.1f, max %.1f, %d runs)"
              % (name, medians[name], min(values), max(values), len(values)))
    print("ratio %s: %.2f" % (ratio_label, medians[over] / medians[under]))


def first_start(runs, pomeral, bare, font):
    x11.XSetErrorHandler(ignore_errors)  # a window may vanish between event and look
    display = Display()

    def measure(command):
        start = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = display.next_map(start + 20)
        while not display.painted(window):
            time.sleep(0.0005)
        elapsed = (time.monotonic() - start) * 1000
        display.close(window, process)
        display.drain()
        return elapsed

    measure([bare, font])  # warms the file cache for both
    measure([pomeral])
    times = interleave(display, {"pomeral": lambda: measure([pomeral]),
                                 "bare Qt window": lambda: measure([bare, font])}, runs)
    report(times, "pomeral / bare", "pomeral", "bare Qt window")


def second_start(runs, pomeral, bare, font):
    display = Display()

    def bare_window():
        start = time.monotonic()
        process = subprocess.Popen([bare, font], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        display.next_map(start + 20)
        elapsed = (time.monotonic() - start) * 1000
        process.kill()
        process.wait()
        return elapsed

    def later_copy():
        start = time.monotonic()
        process = subprocess.Popen([pomeral], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # A plain wait: waiting with a timeout polls, in sleeps that double up to 50 ms, and
        # would time the polling rather than the program.
        watchdog = threading.Timer(20, process.kill)
        watchdog.start()
        status = process.wait()
        elapsed = (time.monotonic() - start) * 1000
        watchdog.cancel()
        if status != 0:
            raise SystemExit("a second start ended with status %d" % status)
        return elapsed

    measures = {"second start": later_copy, "bare Qt window": bare_window}
    for measure in measures.values():  # warms the file cache
        measure()
    times = interleave(display, measures, runs)
    report(times, "second start / bare window mapped", "second start", "bare Qt window")


MODES = {"first-start": first_start, "second-start": second_start}

if __name__ == "__main__":
    if len(sys.argv) != 6 or sys.argv[1] not in MODES:
        print("usage: startup_timing.py first-start|second-start RUNS POMERAL BARE_WINDOW FONT", file=sys.stderr)
        sys.exit(2)
    MODES[sys.argv[1]](int(sys.argv[2]), *sys.argv[3:])
