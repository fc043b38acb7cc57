"""End-to-end harness: runs the real program on its own Xvfb and looks at it from outside.

A test is a script that calls run(test); test receives a Session:

    def test(session):
        program = session.start()
        window = session.wait_for_window(program, lambda w: w.width == 1100)
        image = session.screenshot()
        ...
        session.close(window)
        check(session.wait_exit(program) == 0, "exit status")

    if __name__ == "__main__":
        run(test)

Every session has its own X server on a free display and its own copy of the program
folder (tests may add or remove files in session.folder before start). Everything a
session started is ended when the test ends, whether it passed or not.
A session may also run a window manager (openbox) where focus, minimising, activation or
size limits matter: run(test, window_manager=True).
A test that needs a second X server gets one with session.extra_display().
Windows programs run under Wine: run(test, wine=True) with --wine-prefix TEMPLATE gives the
session its own copy of that prepared prefix (one `wineboot -i` per test run, not per test),
and start("pomeral.exe") runs the program through wine; the session's wineserver ends with it.
The tools it uses: Xvfb, openbox, xdotool, xwininfo, xprop, xwd, xclip, and wine.
"""

import argparse
import ctypes
import fcntl
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

import wine_prefix


# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print when they find something.
_SANITIZER_REPORT = re.compile(r": runtime error: |ERROR: (Address|Leak|UndefinedBehavior)Sanitizer")


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def wait_until(probe, timeout, what, interval=0.05):
    """Calls probe until it returns something true; returns that, or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise CheckFailed("timed out waiting for " + what)
        time.sleep(interval)


class Window:
    """A top-level X window as xwininfo sees it: client area position and size."""

    def __init__(self, wid, title, x, y, width, height, viewable):
        self.id, self.title = wid, title
        self.x, self.y, self.width, self.height = x, y, width, height
        self.viewable = viewable

    def __repr__(self):
        return "Window(%#x %r %dx%d+%d+%d%s)" % (self.id, self.title, self.width, self.height,
                                                self.x, self.y, "" if self.viewable else " unmapped")


class Image:
    """A screenshot: pixel(x, y) gives (r, g, b)."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        return self.rows[y][x]

    def colours(self, x, y, width, height):
        """How many pixels of each colour the rectangle holds."""
        counts = {}
        for row in self.rows[y:y + height]:
            for p in row[x:x + width]:
                counts[p] = counts.get(p, 0) + 1
        return counts


def read_xwd(data):
    """A true-colour xwd dump with a byte per channel, as Xvfb's 24-bit screens give."""
    header = struct.unpack_from(">25I", data)
    header_size, width, height = header[0], header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks, colours = header[14:17], header[19]
    check(bits_per_pixel in (24, 32), "xwd of %d bits per pixel" % bits_per_pixel)
    size = bits_per_pixel // 8
    # Each channel is one byte of the pixel: which one follows from its mask and the byte order.
    offsets = []
    for mask in masks:
        byte = ((mask & -mask).bit_length() - 1) // 8
        offsets.append(byte if byte_order == 0 else size - 1 - byte)
    start = header_size + 12 * colours
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        rows.append(list(zip(*(line[o::size] for o in offsets))))
    return Image(width, height, rows)


def cell_size(font_path, pixel_size=16):
    """The cell the program measures for the font at a pixel size: the rounded advance of
    its glyphs (all alike) by the ascent and descent, each rounded up, as FreeType scales them."""
    with open(font_path, "rb") as f:
        font = f.read()
    tables = {}
    (count,) = struct.unpack_from(">H", font, 4)
    for i in range(count):
        tag, _, offset, _ = struct.unpack_from(">4sIII", font, 12 + 16 * i)
        tables[tag] = offset
    (units,) = struct.unpack_from(">H", font, tables[b"head"] + 18)
    ascender, descender, _, advance = struct.unpack_from(">hhhH", font, tables[b"hhea"] + 4)
    scale = pixel_size / units
    ceil = lambda v: -int(-v // 1)
    return int(advance * scale + 0.5), ceil(ascender * scale) + ceil(-descender * scale)


class _XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("client", _XClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


def _can_connect(display):
    x11 = _xlib()
    dpy = x11.XOpenDisplay(display.encode())
    if dpy:
        x11.XCloseDisplay(dpy)
    return bool(dpy)


def send_delete_window(display, window_id):
    """What a window manager sends when the user clicks a window's close box."""
    x11 = _xlib()
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    check(dpy, "cannot open display " + display)
    try:
        event = _XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window_id
        event.client.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(dpy, window_id, 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


class Session:
    """An X server, a copy of the program folder, and the programs started on them."""

    def __init__(self, bin_dir, screen="1280x1024x24", window_manager=False, wine_prefix=None):
        self.bin_dir = bin_dir
        self.wine_prefix = wine_prefix
        self.screen = screen
        self.window_manager = window_manager
        self.processes = []
        self.xvfb = None
        self.wm = None
        self.tmp = None
        self.extra_servers = []

    def __enter__(self):
        self.tmp = tempfile.mkdtemp(prefix="pomeral-e2e-")
        self.folder = os.path.join(self.tmp, "program")
        shutil.copytree(self.bin_dir, self.folder)
        self._start_xvfb()
        if self.wine_prefix:
            self._prepare_wine()
        if self.window_manager:
            self._start_window_manager()
        return self

    def _prepare_wine(self):
        """A copy of the template prefix of this run, and the environment that uses it."""
        check(os.path.isdir(self.wine_prefix), "no Wine prefix at " + self.wine_prefix)
        prefix = os.path.join(self.tmp, "wineprefix")
        wine_prefix.copy_prefix(self.wine_prefix, prefix)
        self.env.update(WINEPREFIX=prefix, **wine_prefix.QUIET)

    def wine_path(self, path):
        """The Windows name of a file of the session (Wine's Z: drive is the root)."""
        return "Z:" + path.replace("/", "\\")

    def __exit__(self, kind, value, trace):
        if kind is not None:
            self._print_logs()
        for process in self.processes:
            _end(process)
        if self.wine_prefix and "WINEPREFIX" in self.env:
            subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=20)
        if self.wm:
            _end(self.wm)
        if self.xvfb:
            _end(self.xvfb)
        for server in self.extra_servers:
            _end(server)
        reports = self._sanitizer_reports() if kind is None else []
        if reports:
            self._print_logs()
        shutil.rmtree(self.tmp, ignore_errors=True)
        if reports:
            raise CheckFailed("sanitizer report in " + ", ".join(reports))
        return False

    def _sanitizer_reports(self):
        """The logs that hold a report of the sanitizers, when the program was built with them:
        a program ended by the test, or whose exit status it does not look at, still fails it."""
        found = []
        for name in sorted(os.listdir(self.tmp)):
            if name.endswith(".log"):
                with open(os.path.join(self.tmp, name), errors="replace") as f:
                    if _SANITIZER_REPORT.search(f.read()):
                        found.append(name)
        return found

    def _start_xvfb(self):
        # X servers that look for a free display at the same moment may pick the same one:
        # sessions start theirs one at a time, and keep one only when a client can connect.
        with open(os.path.join(tempfile.gettempdir(), "pomeral-e2e-xvfb.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            for _ in range(5):
                if self._try_xvfb():
                    break
            else:
                raise CheckFailed("could not start an X server")
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=self.tmp)
        self.env.pop("WAYLAND_DISPLAY", None)

    def extra_display(self):
        """Another X server of this session (without a window manager), ended with it.
        Returns its display name; start(env={"DISPLAY": name}) puts a program on it."""
        own = (self.xvfb, self.display)
        with open(os.path.join(tempfile.gettempdir(), "pomeral-e2e-xvfb.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            started = any(self._try_xvfb() for _ in range(5))
        extra, name = self.xvfb, self.display
        self.xvfb, self.display = own
        check(started, "could not start another X server")
        self.extra_servers.append(extra)
        return name

    def _try_xvfb(self):
        read_end, write_end = os.pipe()
        # -wr: a white root, so that a black window stands out from it. -noreset: the server
        # would start afresh, refusing clients a while, whenever its last client leaves.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
             "-nolisten", "tcp", "-wr", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=self._log("Xvfb"),
            start_new_session=True)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()  # written once the server accepts clients
        self.display = ":" + number
        if number.isdigit() and _can_connect(self.display) and self.xvfb.poll() is None:
            return True
        _end(self.xvfb)
        self.xvfb = None
        return False

    def _start_window_manager(self):
        """openbox on the session's display, ready once it has announced itself on the root."""
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, cwd=self.tmp,
                                   stdout=self._log("openbox"), stderr=subprocess.STDOUT,
                                   start_new_session=True)
        def announced():
            check(self.wm.poll() is None, "the window manager ended (status %s)" % self.wm.returncode)
            return b"window id #" in self.x("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")
        wait_until(announced, 15, "the window manager")
        self._wait_for_window_manager_at_work()

    def _wait_for_window_manager_at_work(self):
        """openbox announces itself before its event loop has run, and a window mapped in between
        may stay unmanaged, and unmapped, until some other event wakes it. So a probe window is
        shown, and the root touched, until openbox has managed the probe; it is then at work."""
        probe = subprocess.Popen(["xmessage", "-title", "pomeral-wm-probe", "probe"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        try:
            def managed():
                self.x("xprop", "-root", "-f", "_POMERAL_WM_PROBE", "32c", "-set", "_POMERAL_WM_PROBE", "1")
                return b"Normal" in self.x("xprop", "-name", "pomeral-wm-probe", "WM_STATE")
            wait_until(managed, 15, "the window manager to manage a window")
        finally:
            _end(probe)

    def instance_sockets(self, display=None):
        """The names the launchers on this session's display (or another) hold: abstract
        sockets, which only /proc/net/unix shows."""
        part = "-x11-_%s-" % (display or self.display).lstrip(":")
        with open("/proc/net/unix") as table:
            names = [line.split()[-1] for line in table if "@pomeral-multi-instance-control-" in line]
        return sorted(set(n[1:] for n in names if part in n))

    def launcher_windows(self):
        """Every mapped window of every program the session started that still runs."""
        return [w for p in self.processes if p.poll() is None for w in self.windows(p)]

    def active_window(self):
        """The window the window manager says is active (_NET_ACTIVE_WINDOW), or None."""
        found = re.search(rb"window id # (0x[0-9a-f]+)", self.x("xprop", "-root", "_NET_ACTIVE_WINDOW"))
        return int(found.group(1), 16) if found else None

    # Programs.

    def start(self, name="pomeral", args=(), env=None, user=None):
        """Starts a program of the session's program folder; env adds to its environment.
        user (a pwd entry) runs it as that user, when the test runs as root."""
        log = self._log("%s-%d" % (name, len(self.processes)))
        if self.wine_prefix and name == "pomeral":
            name = "pomeral.exe"  # the same test, the Windows program
        command = [os.path.join(self.folder, name), *args]
        if name.lower().endswith(".exe") and self.wine_prefix:
            command.insert(0, "wine")
        as_user = dict(user=user.pw_uid, group=user.pw_gid, extra_groups=[]) if user else {}
        process = subprocess.Popen(command, cwd=self.tmp,
                                   env=dict(self.env, **(env or {})),
                                   stdout=log, stderr=subprocess.STDOUT, start_new_session=True, **as_user)
        process.log = log
        self.processes.append(process)
        return process

    def _log(self, name):
        return open(os.path.join(self.tmp, name + ".log"), "w+b")

    def _print_logs(self):
        """What the X server and the programs printed: the first thing to read when a test fails."""
        if self.xvfb:
            print("--- X server %s: %s, %s" % (
                self.display, "running" if self.xvfb.poll() is None else "ended (%s)" % self.xvfb.returncode,
                "accepts clients" if _can_connect(self.display) else "refuses clients"))
        for name in sorted(os.listdir(self.tmp)):
            if name.endswith(".log"):
                with open(os.path.join(self.tmp, name), errors="replace") as f:
                    text = f.read().strip()
                if text:
                    print("--- %s\n%s" % (name, text[-3000:]))
        for process in self.processes + ([self.wm] if self.wm else []):
            if process.poll() is None:
                print("--- process %d still running" % process.pid)
                print_threads(process.pid)

    @staticmethod
    def output(process):
        """What the program has printed so far."""
        process.log.flush()
        process.log.seek(0)
        return process.log.read().decode(errors="replace")

    def wait_exit(self, process, timeout=10):
        try:
            return process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise CheckFailed("program still running after %s s" % timeout)

    # Windows.

    def x(self, *command, input=None):
        """Runs an X client on the session's display; returns its output."""
        result = subprocess.run(command, env=self.env, input=input, capture_output=True, timeout=20)
        return result.stdout

    def windows(self, process):
        """The program's mapped top-level windows."""
        ids = self.x("xdotool", "search", "--onlyvisible", "--pid", str(process.pid)).split()
        found = [self.window(int(i)) for i in ids]
        return [w for w in found if w and w.viewable]

    def window(self, wid):
        info = self.x("xwininfo", "-id", str(wid)).decode(errors="replace")
        if "Absolute upper-left X" not in info:
            return None
        title = re.search(r'Window id: \S+ (?:"(.*)"|\(has no name\))', info)
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return Window(wid, title.group(1) if title else None, field("Absolute upper-left X"),
                      field("Absolute upper-left Y"), field("Width"), field("Height"),
                      "IsViewable" in info)

    def wait_for_window(self, process, predicate=lambda w: True, timeout=15, what="a window"):
        def probe():
            check(process.poll() is None, "program ended (status %s) while waiting for %s"
                  % (process.returncode, what))
            matching = [w for w in self.windows(process) if predicate(w)]
            return matching[0] if matching else None
        return wait_until(probe, timeout, what)

    def close(self, window):
        """Asks the window to close, as its close box does."""
        send_delete_window(self.display, window.id)

    # Looking and touching.

    def xwd(self, *what):
        """An xwd dump of what ("-root", or "-id", window). xwd walks every window to learn its
        visual, so a window that goes away meanwhile (a program ending, one of Wine's hidden
        windows) ends it with an X error: it is taken again."""
        for _ in range(10):
            result = subprocess.run(["xwd", "-silent", *what], env=self.env, capture_output=True, timeout=20)
            if result.returncode == 0 and len(result.stdout) >= 100:
                return result.stdout
            print("--- xwd failed (status %d), taken again: %s"
                  % (result.returncode, result.stderr.decode(errors="replace").strip()))
            time.sleep(0.2)
        raise CheckFailed("xwd failed (status %d): %s" % (result.returncode, result.stderr.decode(errors="replace")))

    def screenshot(self):
        return read_xwd(self.xwd("-root"))

    def move(self, x, y):
        """Moves the pointer to (x, y) and waits until it is there. xdotool's own wait (--sync)
        waits for the pointer to move, so for ever when it is there already: it is not asked."""
        where = self.x("xdotool", "getmouselocation", "--shell").decode()
        if "X=%d\nY=%d\n" % (x, y) not in where:
            self.x("xdotool", "mousemove", "--sync", str(x), str(y))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.x("xdotool", "click", str(button))

    def key(self, window, *keys):
        self.x("xdotool", "windowfocus", "--sync", str(window.id))
        self.x("xdotool", "key", "--clearmodifiers", *keys)

    def clipboard(self):
        return self.x("xclip", "-o", "-selection", "clipboard").decode(errors="replace")


def print_threads(pid, stacks=True):
    """Where a program that is still running waits: each thread's state and kernel wait, and
    with stacks its stacks where gdb is at hand. What a hang at an unlucky moment leaves to go on."""
    try:
        for tid in sorted(os.listdir("/proc/%d/task" % pid), key=int):
            task = "/proc/%d/task/%s/" % (pid, tid)
            with open(task + "stat") as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
            with open(task + "comm") as f, open(task + "wchan") as g:
                print("thread %s %s: state %s, waiting in %s" % (tid, f.read().strip(), state, g.read() or "-"))
    except OSError as error:
        print("cannot read its threads: %s" % error)
    if stacks and shutil.which("gdb"):
        found = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 30"],
                               capture_output=True, timeout=60)
        print(found.stdout.decode(errors="replace")[-6000:])


def _end(process):
    """Ends a process and everything it started."""
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        pass


def _stop(signum, frame):
    raise CheckFailed("stopped by signal %d" % signum)


def _time_out(signum, frame):
    raise CheckFailed("the test took too long")


def run(test, window_manager=False, screen="1280x1024x24", timeout=60, wine=False):
    """Runs one test in a fresh session; exits 0 when it passed. screen is Xvfb's
    WIDTHxHEIGHTxDEPTH; timeout the seconds before the test gives up; wine runs the
    Windows programs in a copy of the prepared Wine prefix."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", default=os.environ.get("POMERAL_BIN_DIR"),
                        help="the program folder to copy (build/bin)")
    parser.add_argument("--timeout", type=int, default=timeout, help="seconds before the test gives up")
    parser.add_argument("--wine-prefix", help="the prepared Wine prefix that each session copies")
    options = parser.parse_args()
    if not options.bin_dir:
        parser.error("--bin-dir is required")
    if wine and not options.wine_prefix:
        parser.error("--wine-prefix is required")
    name = os.path.basename(sys.argv[0])
    # A test that is stopped or runs too long still ends its X server and programs.
    signal.signal(signal.SIGTERM, _stop)
    signal.signal(signal.SIGALRM, _time_out)
    signal.alarm(options.timeout)
    try:
        with Session(options.bin_dir, screen=screen, window_manager=window_manager,
                     wine_prefix=options.wine_prefix if wine else None) as session:
            test(session)
    except CheckFailed as failure:
        print("FAILED %s: %s" % (name, failure))
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        print("FAILED %s" % name)
        sys.exit(1)
    print("PASSED %s" % name)
