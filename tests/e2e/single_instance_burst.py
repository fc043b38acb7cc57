#!/usr/bin/python3
"""Bursts of starts against a running launcher that never answers (stopped): of ten copies
started at once, at most one shows its own window in place of the stopped one, and every
other copy hands over to that one and ends without a window. Three bursts, each after the
previous stand-in was closed."""
import signal

from harness import check, run, wait_until

BURST = 10
ROUNDS = 3


def burst(session, round):
    copies = [session.start() for _ in range(BURST)]

    def settled():
        running = [c for c in copies if c.poll() is None]
        # Each copy still running must be the one standing in, with its window.
        return [running] if len(running) <= 1 and all(session.windows(c) for c in running) else None

    [running] = wait_until(settled, 60, "round %d: all but one copy to hand over" % (round + 1))
    failed = [c.returncode for c in copies if c.poll() is not None and c.returncode != 0]
    check(not failed, "round %d: copies ended with status %s" % (round + 1, failed))
    check(len(running) == 1, "round %d: %d copies kept running" % (round + 1, len(running)))
    return running[0]


def test(session):
    first = session.start()
    session.wait_for_window(first, what="the running copy's window")
    first.send_signal(signal.SIGSTOP)
    try:
        for round in range(ROUNDS):
            stand_in = burst(session, round)
            windows = session.windows(stand_in)
            check(len(windows) == 1, "round %d: the stand-in shows %d windows" % (round + 1, len(windows)))
            session.close(windows[0])
            check(session.wait_exit(stand_in, timeout=15) == 0, "round %d: stand-in's status %s"
                  % (round + 1, stand_in.returncode))
    finally:
        first.send_signal(signal.SIGCONT)


if __name__ == "__main__":
    run(test, timeout=300)
