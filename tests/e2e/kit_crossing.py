#!/usr/bin/python3
"""A simulation built out of the tree against the installed kit (kit_test.sh builds it and
names its build folder as --bin-dir): a key reaches it; four presses, a key and the close box
during a wait inside its handler are all handed to it afterwards, in order; the close is
asked then, and a no keeps it running; a key that asks to leave ends it after a yes."""
from harness import check, run, wait_until

COLUMNS, ROWS = 40, 12


def test(session):
    program = session.start("crossing")
    window = session.wait_for_window(program, lambda w: w.width > 100, what="the crossing's window")
    cell_width, cell_height = window.width // COLUMNS, window.height // ROWS

    def cell(column, row):
        return (window.x + (column - 1) * cell_width + cell_width // 2,
                window.y + (row - 1) * cell_height + cell_height // 2)

    def said():
        return [line for line in session.output(program).splitlines() if line != "paint"]

    session.key(window, "a")
    wait_until(lambda: "key 97 read" in said(), 10, "the key a to reach the simulation")
    session.click(*cell(2, 5))
    wait_until(lambda: "lowering" in said(), 10, "the wait to start")
    for column in range(3, 7):
        session.click(*cell(column, 6))
    session.key(window, "b")
    session.close(window)
    wait_until(lambda: "can close" in said(), 20, "the close to be asked after the wait")
    expected = ["key 97 read", "press 0 2,5", "lowering", "lowered with input waiting",
                "press 0 3,6", "press 0 4,6", "press 0 5,6", "press 0 6,6", "key 98 read", "can close"]
    check(said() == expected, "the simulation saw %s, not %s" % (said(), expected))
    check(program.poll() is None, "the program ended although the simulation said no")

    session.key(window, "q")
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)
    check(said()[-2:] == ["key 113 read", "can close"], "leaving by a key: %s" % said()[-2:])


if __name__ == "__main__":
    run(test, window_manager=True)
