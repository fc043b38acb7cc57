"""A screen reader's view of a session: its own D-Bus session bus with the AT-SPI bus and
registry on it, and pyatspi reading through them.

    with AccessibilityBus(session) as bus:
        program = session.start()             # the session's programs talk to this bus
        frame = bus.wait_for_frame(program)   # the program's main window
        ...

Each test gets its own buses, so tests run in parallel; everything is ended by pid on leaving.
Programs get QT_LINUX_ACCESSIBILITY_ALWAYS_ON, as a desktop with a screen reader running
would switch Qt's accessibility on.
"""
import os
import subprocess
import time

from harness import CheckFailed, check, wait_until


class AccessibilityBus:
    def __init__(self, session):
        self.session = session
        self.processes = []
        self.events = []

    def __enter__(self):
        env = self.session.env
        daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1", "--nopidfile"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                                  start_new_session=True)
        self.processes.append(daemon)
        address = daemon.stdout.readline().decode().strip()
        check(address, "the session bus gave no address")
        env.update(DBUS_SESSION_BUS_ADDRESS=address, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", NO_AT_BRIDGE="0")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                               env=env, start_new_session=True, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
        # Asked before the launcher has taken its name, the bus would start a second one.
        wait_until(self._launcher_ready, 20, "the accessibility bus launcher")
        wait_until(self._bus_answers, 20, "the accessibility bus")
        # pyatspi connects when it is first imported: to this bus, on this display.
        os.environ.update(DBUS_SESSION_BUS_ADDRESS=address, DISPLAY=self.session.display)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        import pyatspi
        from gi.repository import GLib
        self.pyatspi, self.context = pyatspi, GLib.MainContext.default()
        return self

    def __exit__(self, kind, value, trace):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()

    def _launcher_ready(self):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                               env=self.session.env, capture_output=True, timeout=10)
        return b"boolean true" in reply.stdout

    def _bus_answers(self):
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=self.session.env, capture_output=True, timeout=10)
        return reply.returncode == 0 and b"unix:" in reply.stdout

    # Events.

    def listen(self, *kinds):
        """Keeps the events of these kinds ("focus:", "object:text-changed:insert", ...)."""
        self.pyatspi.Registry.registerEventListener(self._heard, *kinds)

    def _heard(self, event):
        try:
            name = event.source.name if event.source else ""
        except Exception:  # the source may be gone already
            name = ""
        self.events.append((event.type, name, event.any_data))

    def pump(self, seconds=0.0):
        """Lets pyatspi take in what the buses have sent, for at least the given time."""
        deadline = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def wait_for_event(self, predicate, timeout, what):
        def found():
            self.pump()
            return next((e for e in self.events if predicate(*e)), None)
        return wait_until(found, timeout, what)

    # The tree.

    def wait_for_frame(self, program, children=1, timeout=30):
        """The program's window once it has at least that many children."""
        def probe():
            self.pump()
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                try:
                    if app is None or app.get_process_id() != program.pid:
                        continue
                    for frame in app:
                        if frame is not None and frame.childCount >= children:
                            return frame
                except Exception:  # an application leaving the bus as it is read
                    continue
            return None
        return wait_until(probe, timeout, "the program's window on the accessibility bus", interval=0.2)

    def children(self, accessible):
        """The children as they are now (no copy kept from before)."""
        accessible.clearCache()
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]

    def child_named(self, accessible, name, timeout=10):
        def probe():
            self.pump()
            return next((c for c in self.children(accessible) if c is not None and c.name == name), None)
        return wait_until(probe, timeout, "an object named %r" % name, interval=0.1)

    def states(self, accessible):
        accessible.clearCache()
        return set(accessible.getState().getStates())


def fail(message):
    raise CheckFailed(message)
