#!/usr/bin/python3
"""A second copy started by a desktop that announced the start (DESKTOP_STARTUP_ID) ends that
announcement as it ends, since it never shows a window that would: the desktop's busy
feedback stops at once."""
import ctypes
import select
import time

from harness import _XEvent, _xlib, check, run

PROPERTY_CHANGE_MASK = 1 << 22
CLIENT_MESSAGE = 33


def startup_messages(display, action):
    """The startup notification messages sent to the root while action runs."""
    x11 = _xlib()
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XPending.argtypes = [ctypes.c_void_p]
    x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    dpy = x11.XOpenDisplay(display.encode())
    check(dpy, "cannot open display " + display)
    try:
        begin = x11.XInternAtom(dpy, b"_NET_STARTUP_INFO_BEGIN", 0)
        more = x11.XInternAtom(dpy, b"_NET_STARTUP_INFO", 0)
        x11.XSelectInput(dpy, x11.XDefaultRootWindow(dpy), PROPERTY_CHANGE_MASK)
        x11.XSync(dpy, 0)
        action()
        messages, pieces = [], {}
        deadline = time.monotonic() + 2
        event = _XEvent()
        while time.monotonic() < deadline:
            while x11.XPending(dpy):
                x11.XNextEvent(dpy, ctypes.byref(event))
                client = event.client
                if client.type != CLIENT_MESSAGE or client.message_type not in (begin, more):
                    continue
                data = bytes(ctypes.string_at(ctypes.addressof(client.data), 20))
                text = pieces.get(client.window, b"") if client.message_type == more else b""
                text += data
                if b"\0" in text:
                    messages.append(text.split(b"\0")[0].decode())
                    pieces.pop(client.window, None)
                else:
                    pieces[client.window] = text
            select.select([x11.XConnectionNumber(dpy)], [], [], 0.05)
        return messages
    finally:
        x11.XCloseDisplay(dpy)


def test(session):
    first = session.start()
    session.wait_for_window(first, what="the running copy's window")

    def second_start():
        second = session.start(env={"DESKTOP_STARTUP_ID": "pomeral e2e\\1_TIME1000"})
        check(session.wait_exit(second) == 0, "second copy exit status %s" % second.returncode)

    messages = startup_messages(session.display, second_start)
    check('remove: ID="pomeral\\ e2e\\\\1_TIME1000"' in messages, "startup messages: %s" % messages)


if __name__ == "__main__":
    run(test)
