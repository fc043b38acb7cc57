#!/usr/bin/python3
"""Marsh Loop on Windows through Active Accessibility from another process (our client, as
screen readers do): its buttons, signals and platforms are pushbuttons, the board a grouping
whose value is its text, and a status message reaches the name and live-region events of the
window's status child as it appears. Run through on_wine.py, with POMERAL_MARSH_LOOP and
POMERAL_ACCESSIBLE_CLIENT set."""
import os
import subprocess

from harness import check, run, wait_until
from marsh_loop import begin, example_program

CLIENT = os.environ.get("POMERAL_ACCESSIBLE_CLIENT", "")
ROLE_GROUPING, ROLE_PUSHBUTTON = 0x14, 0x2B
PAUSED = "The game is paused"


def client(session, *commands):
    """What the client printed, a list of fields per line."""
    result = subprocess.run(["wine", CLIENT, *commands], env=session.env, capture_output=True, timeout=120)
    return [line.split("|") for line in result.stdout.decode("utf-8", "replace").splitlines()]


def children(session):
    return {line[4]: line for line in client(session, "list") if line[0] == "child"}


def test(session):
    check(os.path.isfile(CLIENT), "no client: %r" % CLIENT)
    program = session.start(example_program(session))
    window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
    begin(session, window)
    found = {}
    wait_until(lambda: found.update(children(session)) or "Board of booked trains" in found, 30,
               "the board among the window's children")

    board, signal = found["Board of booked trains"], found.get("Westby starting signal")
    check(int(board[2]) == ROLE_GROUPING, "the board has role %s" % board[2])
    check(board[7].startswith("Train  Kind       From       To         Leaves  Arrives  Now\\n"), "the board reads %r" % board[7])
    check(signal and int(signal[2]) == ROLE_PUSHBUTTON, "the signal is %s" % signal)
    check(signal[5] in ("at danger", "clear"), "the signal says %r" % signal[5])

    # Paused, a press on the platform is refused with a status message, which is read out.
    client(session, "press", "PAUSE")
    wait_until(lambda: "GO ON" in children(session), 15, "the game to pause")
    lines = client(session, "press", "Westby platform", "wait", "5")
    check(any(line[:3] == ["event", "name", "2"] and PAUSED in line[3] for line in lines),
          "the status message was not told as a name change: %s" % lines)
    check(any(line[:3] == ["event", "live", "2"] and PAUSED in line[3] for line in lines),
          "the status message was not told as a live region: %s" % lines)


if __name__ == "__main__":
    run(test, window_manager=True, wine=True)
