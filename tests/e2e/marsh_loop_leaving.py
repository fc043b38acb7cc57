#!/usr/bin/python3
"""Leaving Marsh Loop after the game has changed asks "save before leaving?": Cancel keeps the
game running, Save writes NAME.SAV and ends the program."""
import os
import time

from harness import check, run, wait_until
from marsh_loop import begin, example_program, other_window


def test(session):
    program = session.start(example_program(session))
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    saved_file = os.path.join(session.folder, "MARSHLOOP.SAV")
    begin(session, window)
    time.sleep(2)  # the clock has ticked: the game has changed since it started

    session.close(window)
    query = other_window(session, program, window, "Save?")
    session.key(query, "Escape")
    wait_until(lambda: len(session.windows(program)) == 1, 10, "the query to close")
    check(program.poll() is None, "the game ended after Cancel")
    check(not os.path.exists(saved_file), "Cancel saved the game")

    session.close(window)
    query = other_window(session, program, window, "Save?")
    session.key(query, "Return")  # the left button, Save, has the focus
    check(session.wait_exit(program) == 0, "exit status %s" % program.returncode)
    check(os.path.getsize(saved_file) == 3651, "the save before leaving is %d bytes" % os.path.getsize(saved_file))


if __name__ == "__main__":
    run(test, window_manager=True)
