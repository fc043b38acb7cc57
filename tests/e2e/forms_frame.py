#!/usr/bin/python3
"""The forms on a small screen (1024 x 768) under a window manager: each opens with its whole
frame on the screen, and its window hints offer what its border style offers: moving and
closing, resizing for the list form only, never minimising or maximising; a window manager
that maximises a form regardless sees it go back to its own size."""
import ctypes
import os
import re
import time

from forms import frame_extents
from harness import CheckFailed, _XEvent, _xlib, check, run, wait_until

SCREEN = (1024, 768)
MWM_FUNC_RESIZE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 2, 8, 16
MWM_DECOR_RESIZEH, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 4, 32, 64

# How to start each form, its client size, whether it is sizeable.
FORMS = [
    ("berth input", "zarn-forms", ["berth", "A12"], (293, 38), False),
    ("query dialog", "zarn-forms", ["query", "Save the game?"], (179, 116), False),
    ("list form", "zarn-forms", ["list"], (657, 546), True),
    ("message form", "pomeral", [], (285, 213), False),  # started without its font
]


def request_state(session, window, *states):
    """Asks the window manager to add _NET_WM_STATE states, as its maximise button does."""
    x11 = _xlib()
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(session.display.encode())
    check(dpy, "cannot open display")
    try:
        event = _XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window.id
        event.client.message_type = x11.XInternAtom(dpy, b"_NET_WM_STATE", 0)
        event.client.format = 32
        event.client.data[0] = 1  # add
        for i, state in enumerate(states):
            event.client.data[1 + i] = x11.XInternAtom(dpy, state.encode(), 0)
        event.client.data[3] = 2  # from a pager: the user's request
        mask = (1 << 19) | (1 << 20)  # SubstructureNotify, SubstructureRedirect
        x11.XSendEvent(dpy, x11.XDefaultRootWindow(dpy), 0, mask, ctypes.byref(event))
        x11.XFlush(dpy)
    finally:
        x11.XCloseDisplay(dpy)


def mwm_hints(session, window):
    found = re.search(rb"= (0x[0-9a-f]+), (0x[0-9a-f]+), (0x[0-9a-f]+)",
                      session.x("xprop", "-id", str(window.id), "_MOTIF_WM_HINTS"))
    check(found, "no Motif hints")
    return [int(v, 16) for v in found.groups()]


def check_hints(session, name, window, size, sizeable):
    flags, functions, decorations = mwm_hints(session, window)
    check(flags & 3 == 3, "%s: Motif hints without functions and decorations: %#x" % (name, flags))
    check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE), "%s: functions %#x" % (name, functions))
    check(not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE), "%s: decorations %#x" % (name, decorations))
    check(bool(functions & MWM_FUNC_RESIZE) == sizeable, "%s: resizing in functions %#x" % (name, functions))
    check(bool(decorations & MWM_DECOR_RESIZEH) == sizeable, "%s: handles in decorations %#x" % (name, decorations))

    normal = session.x("xprop", "-id", str(window.id), "WM_NORMAL_HINTS").decode()
    fixed = "maximum size: %d by %d" % size
    check((fixed in normal) != sizeable, "%s: size hints %r" % (name, normal))
    # What the window manager makes of them (openbox keeps minimising whatever the hints say).
    actions = session.x("xprop", "-id", str(window.id), "_NET_WM_ALLOWED_ACTIONS").decode()
    check(("_NET_WM_ACTION_RESIZE" in actions) == sizeable, "%s: allowed %s" % (name, actions))
    if not sizeable:
        check("MAXIMIZE" not in actions, "%s: allowed %s" % (name, actions))


def check_on_screen(session, name, window):
    def framed():
        now = session.window(window.id)
        left, right, top, bottom = frame_extents(session, now)
        frame = (now.x - left, now.y - top, now.x + now.width + right, now.y + now.height + bottom)
        inside = frame[0] >= 0 and frame[1] >= 0 and frame[2] <= SCREEN[0] and frame[3] <= SCREEN[1]
        return frame if inside else None
    try:
        wait_until(framed, 5, "the frame on the screen")
    except CheckFailed:
        now = session.window(window.id)
        check(False, "%s: frame partly off the screen: %s, frame %s" % (name, now, frame_extents(session, now)))


def check_not_maximised(session, name, window, size):
    request_state(session, window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
    time.sleep(0.5)
    state = lambda: session.x("xprop", "-id", str(window.id), "_NET_WM_STATE").decode()
    wait_until(lambda: "MAXIMIZED" not in state(), 20, "%s to leave the maximised state" % name)
    now = wait_until(lambda: (lambda w: w if (w.width, w.height) == size else None)(session.window(window.id)),
                     20, "%s to keep its size" % name)
    check((now.width, now.height) == size, "%s: size %dx%d" % (name, now.width, now.height))


def test(session):
    os.remove(os.path.join(session.folder, "ZARN.TTF"))
    for name, program_name, args, size, sizeable in FORMS:
        program = session.start(program_name, args=args)
        window = session.wait_for_window(program, lambda w: (w.width, w.height) == size, what="the " + name)
        check_on_screen(session, name, window)
        check_hints(session, name, window, size, sizeable)
        check_not_maximised(session, name, window, size)
        session.close(window)
        session.wait_exit(program)


if __name__ == "__main__":
    run(test, window_manager=True, screen="%dx%dx24" % SCREEN)
