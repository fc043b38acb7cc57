#!/usr/bin/python3
"""Marsh Loop played whole by the scripted player (tools/marsh_loop_player.py), which reads
only the screen and acts through the window system a set reaction time after it saw what to
do: the score of each shift against the maximum, for easy and hard timetables at a reaction
time and pace. Prints a table; fails nothing.

    bench/marsh_loop_player.py [--bin-dir build/bin] [--timetables 1 2 3] [--jobs 2]

Each shift runs on its own Xvfb with openbox (tests/e2e/harness.py). By default the game runs
every pace at its quickest ticks (MARSHLOOP_TEST_QUICK_CLOCK) and the reaction is shortened in
the same proportion, which keeps each shift in game ticks as a person would play it; --real-time
plays at the pace's own ticks (a shift then takes 3 to 7 minutes). The lag column is the median
time by which the player's moves came after their due time, in the game's time: what a loaded
machine adds to the reaction (the quick clock multiplies it by the pace's ticks over its own).
"""
import argparse
import concurrent.futures
import os
import shutil
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tools"))

from harness import CheckFailed, Session, wait_until  # noqa: E402
from marsh_loop_player import Signaller  # noqa: E402
from menu_cells import Cells  # noqa: E402

MAXIMUM = 60
TICK = {"slow": 0.55, "normal": 0.35, "fast": 0.15}  # seconds between ticks at each pace
QUICK_TICK = 0.15
PACE_KEYS = {"normal": [], "fast": ["a"], "slow": ["a", "a"]}  # from the normal pace
# (pace, reaction in seconds): what the game is measured at.
PLAYS = [("normal", 1.5), ("slow", 2.5)]


def play(bin_dir, number, level, pace, reaction, real_time):
    """One shift from the start screen to its summary; the score the high-score table took."""
    with Session(bin_dir, window_manager=True) as session:
        built = os.path.join(bin_dir, os.pardir, "examples", "marsh-loop", "marshloop")
        shutil.copy2(built, os.path.join(session.folder, "marshloop"))
        data = os.path.join(session.folder, "data")
        env = {"XDG_DATA_HOME": data}
        if not real_time:
            env["MARSHLOOP_TEST_QUICK_CLOCK"] = "1"
        program = session.start("marshloop", env=env)
        window = session.wait_for_window(program, lambda w: w.width > 800, what="the game's window")
        cells = Cells(session, window)
        # On the start screen: the timetable's number, its difficulty, the pace; then begin.
        keys = list(str(number)) + (["d"] if level == "hard" else []) + PACE_KEYS[pace] + ["space"]
        session.key(window, *keys)
        scaled = reaction if real_time else reaction * QUICK_TICK / TICK[pace]
        player = Signaller(session, program, window, cells, scaled)
        minutes = 100 * 8 * (TICK[pace] if real_time else QUICK_TICK) / 60
        summary = player.play(time.monotonic() + minutes * 60 + 60)
        session.key(summary, "Escape")
        table = os.path.join(data, "MarshLoop", "highscores.txt")
        wait_until(lambda: os.path.exists(table), 10, "the high-score table")
        with open(table) as f:
            line = f.read().splitlines()[1].split()
        program.kill()
        # The player's lag in the game's own time (seconds at the pace's ticks): what a loaded
        # machine adds to the reaction.
        lag = sorted(player.lag)[len(player.lag) // 2] if player.lag else 0.0
        return int(line[3]), player.moves, lag * (1 if real_time else TICK[pace] / QUICK_TICK)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", default=os.path.join(ROOT, "build", "bin"), help="the program folder")
    parser.add_argument("--timetables", type=int, nargs="+", default=[1, 2, 3])
    parser.add_argument("--jobs", type=int, default=2, help="shifts played side by side")
    parser.add_argument("--real-time", action="store_true", help="the pace's own ticks, not the quick clock")
    options = parser.parse_args()
    runs = [(n, level, pace, reaction) for level in ("easy", "hard") for n in options.timetables
            for pace, reaction in PLAYS]
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        futures = {run: pool.submit(play, options.bin_dir, *run, options.real_time) for run in runs}
        print("%-10s %-5s %-7s %8s %8s %6s %9s" % ("timetable", "level", "pace", "reaction", "score", "moves", "lag"))
        for (n, level, pace, reaction), future in futures.items():
            try:
                score, moves, lag = future.result()
                print("%-10d %-5s %-7s %7.1fs %4d/%d %6d %8.2fs" % (n, level, pace, reaction, score, MAXIMUM, moves, lag),
                      flush=True)
            except (CheckFailed, OSError) as failure:
                print("%-10d %-5s %-7s %7.1fs  failed: %s" % (n, level, pace, reaction, failure), flush=True)


if __name__ == "__main__":
    main()
