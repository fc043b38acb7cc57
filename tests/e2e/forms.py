"""Helpers of the zarn-forms tests: start a form, wait for it, read the line it prints."""
import re

from harness import check, wait_until


def open_form(session, args, title):
    """Starts zarn-forms with args; returns the program and its form's window once shown."""
    program = session.start("zarn-forms", args=args)
    window = session.wait_for_window(program, lambda w: w.title == title, what="the form %r" % title)
    return program, window


def outcome(session, program):
    """The line zarn-forms printed on closing; it must have ended with status 0."""
    status = session.wait_exit(program)
    output = session.output(program)
    check(status == 0, "exit status %s: %r" % (status, output))
    lines = [line for line in output.splitlines() if line and line[0].isdigit()]
    check(len(lines) == 1, "expected one result line: %r" % output)
    return lines[0]


def popup(session, program, form):
    """The drop-down list: the program's other mapped window."""
    return wait_until(lambda: next((w for w in session.windows(program) if w.id != form.id), None), 10,
                      "the drop-down list")


def frame_extents(session, window):
    """The window manager's frame around the window: left, right, top, bottom."""
    found = re.search(rb"= (\d+), (\d+), (\d+), (\d+)",
                      wait_until(lambda: session.x("xprop", "-id", str(window.id), "_NET_FRAME_EXTENTS"), 10,
                                 "the frame extents"))
    check(found, "no frame extents")
    return [int(v) for v in found.groups()]
