#!/usr/bin/python3
"""The menu through a screen reader's eyes (AT-SPI, read with pyatspi): every entry is a button
named by its title and code, says whether its program is installed and lies where it is drawn;
headings are headings; a focus request is reported as a focus change; pressing an absent
program's entry reads out the missing-program screen, whose one button returns; pressing a
present program's entry starts it."""
import os

from accessibility_bus import AccessibilityBus
from harness import check, run, wait_until
from menu_cells import Cells, add_program

ENTRIES = 48


def test(session):
    add_program(session.folder, "TB57.EXE")
    with AccessibilityBus(session) as bus:
        Atspi = bus.pyatspi
        bus.listen("focus:", "object:state-changed:focused", "object:text-changed:insert")
        program = session.start()
        window = session.wait_for_window(program, what="the main window")
        cells = Cells(session, window)
        cells.wait_for_menu(session)
        frame = bus.wait_for_frame(program, children=1 + ENTRIES)

        children = bus.children(frame)
        screen = children[0]
        check(screen.getRole() == Atspi.ROLE_TERMINAL, "the screen's text is a %s" % screen.getRoleName())
        text = screen.queryText().getText(0, -1)
        check("Tarnby (North Fells), 1957" in text and "Lever Frame Operations" in text, "the screen reads %r" % text)

        tarnby = bus.child_named(frame, "Tarnby (North Fells), 1957, TB57")
        carrowby = bus.child_named(frame, "Carrowby, 1951, CY51")
        heading = bus.child_named(frame, "Regional Control Operations")
        check(heading.getRole() == Atspi.ROLE_HEADING, "a heading is a %s" % heading.getRoleName())
        for entry, installed in ((tarnby, "installed"), (carrowby, "not installed")):
            check(entry.getRole() == Atspi.ROLE_PUSH_BUTTON, "%s is a %s" % (entry.name, entry.getRoleName()))
            check(entry.description == installed, "%s says %r" % (entry.name, entry.description))
            check(Atspi.STATE_FOCUSABLE in bus.states(entry), "%s cannot take the focus" % entry.name)
        check(sum(1 for c in children[1:] if c.getRole() == Atspi.ROLE_PUSH_BUTTON) == 38, "38 program entries")

        # Where it lies: the entry's box holds the middle of its first and last cells.
        box = tarnby.queryComponent().getExtents(Atspi.DESKTOP_COORDS)
        for column in (2, 29):
            x, y = cells.centre(column, 6)
            check(box.x <= x < box.x + box.width and box.y <= y < box.y + box.height,
                  "cell (%d, 6) at %d, %d lies outside the entry's box %s" % (column, x, y, box))

        action = tarnby.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(names and names[0].lower() == "press", "the entry's actions are %s" % names)

        # A screen reader moves the focus: the entry says it has it, and the change is told.
        check(carrowby.queryComponent().grabFocus(), "the focus request was refused")
        bus.wait_for_event(lambda kind, name, data: kind.startswith("object:state-changed:focused")
                           and name == carrowby.name, 15, "the focus change to be reported")
        check(Atspi.STATE_FOCUSED in bus.states(carrowby), "the focused entry does not say so")

        # An absent program: the missing-program screen is read out and offers one way back.
        carrowby.queryAction().doAction(0)
        bus.wait_for_event(lambda kind, name, data: kind.startswith("object:text-changed:insert")
                           and "CY51.EXE could not be found" in str(data), 15, "the missing-program screen to be read")
        back = bus.child_named(frame, "Continue")
        check(len(bus.children(frame)) == 2, "the missing-program screen has %d children" % len(bus.children(frame)))
        back.queryAction().doAction(0)
        tarnby = bus.child_named(frame, "Tarnby (North Fells), 1957, TB57", timeout=15)

        tarnby.queryAction().doAction(0)
        marker = os.path.join(session.folder, "marker")
        wait_until(lambda: os.path.exists(marker), 15, "the program to start")
        check(session.wait_exit(program, 15) == 0, "exit status %s" % program.returncode)


if __name__ == "__main__":
    run(test)
