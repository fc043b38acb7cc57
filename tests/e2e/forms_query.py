#!/usr/bin/python3
"""zarn-forms query: the left button answers 1, the right one 6, Cancel and Escape 2; the
left button has the focus when the dialog opens."""
from forms import frame_extents, open_form, outcome
from harness import check, run

# Client-area points of the buttons.
LEFT, RIGHT, CANCEL = (8 + 37, 54 + 12), (96 + 37, 54 + 12), (8 + 81, 86 + 12)


def test(session):
    args = ["query", "Abandon the shift and lose the points scored so far?", "--left", "Yes", "--right", "No"]
    for what, act, expected in [
        ("left button", lambda s, w: s.click(w.x + LEFT[0], w.y + LEFT[1]), "1"),
        ("right button", lambda s, w: s.click(w.x + RIGHT[0], w.y + RIGHT[1]), "6"),
        ("Cancel", lambda s, w: s.click(w.x + CANCEL[0], w.y + CANCEL[1]), "2"),
        ("Escape", lambda s, w: s.key(w, "Escape"), "2"),
        ("Enter on the focused left button", lambda s, w: s.key(w, "Return"), "1"),
        ("Tab to the right button, Space", lambda s, w: s.key(w, "Tab", "space"), "6"),
    ]:
        program, window = open_form(session, args, "ZARN Query")
        check((window.width, window.height) == (179, 116), "client area %dx%d" % (window.width, window.height))
        # The designed place, 1101 across and 409 down, is kept where it fits on the screen.
        _, right, top, _ = frame_extents(session, window)
        check(window.y - top == 409, "frame top %d, expected 409" % (window.y - top))
        check(window.x + window.width + right <= 1280, "beyond the screen's right edge: %s" % window)
        act(session, window)
        got = outcome(session, program)
        check(got == expected, "%s gave %r, expected %r" % (what, got, expected))


if __name__ == "__main__":
    run(test, window_manager=True)
