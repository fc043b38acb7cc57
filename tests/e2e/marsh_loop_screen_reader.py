#!/usr/bin/python3
"""Marsh Loop through a screen reader's eyes (AT-SPI, read with pyatspi): its buttons, signals
and platforms are buttons whose press acts as a click, the board is a region that reads as
text, and a status message reaches the accessibility events as it appears."""
from accessibility_bus import AccessibilityBus
from harness import check, run
from marsh_loop import begin, example_program


def test(session):
    with AccessibilityBus(session) as bus:
        Atspi = bus.pyatspi
        bus.listen("object:text-changed:insert")
        program = session.start(example_program(session))
        window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
        begin(session, window)
        frame = bus.wait_for_frame(program, children=20)

        board = bus.child_named(frame, "Board of booked trains")
        check(board.getRole() == Atspi.ROLE_SECTION, "the board is a %s" % board.getRoleName())
        rows = board.queryText().getText(0, -1)
        check(rows.startswith("Train  Kind       From       To         Leaves  Arrives  Now\n"), "the board reads %r" % rows)
        signal = bus.child_named(frame, "Westby starting signal")
        check(signal.description in ("at danger", "clear"), "the signal says %r" % signal.description)

        # Paused, a press on the platform is refused with a status message, which is read out.
        bus.child_named(frame, "PAUSE").queryAction().doAction(0)
        bus.child_named(frame, "GO ON", timeout=15)
        bus.child_named(frame, "Westby platform").queryAction().doAction(0)
        bus.wait_for_event(lambda kind, name, data: kind.startswith("object:text-changed:insert")
                           and "The game is paused" in str(data), 15, "the status message to be read")


if __name__ == "__main__":
    run(test)
