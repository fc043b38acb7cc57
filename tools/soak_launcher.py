#!/usr/bin/python3
"""A running launcher answering start after start: pomeral is started again and again beside a
first copy on its own X server (the end-to-end harness), the user's cache is removed now and
then between the starts, and every start must end at once, answered, without a window.

Prints the first copy's resident memory, open descriptors and threads at the start, after a
tenth of the starts (what the first hand-overs settle to) and at the end, and the windows on
the display besides the first copy's one (goal 0).
  tools/soak_launcher.py --bin-dir build/bin [--starts 2000] [--cleanings 200]
Exit status 1 when a start failed, the first copy ended, or a second window was seen."""
import argparse
import os
import shutil
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import CheckFailed, Session, wait_until  # noqa: E402


def figures(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.split()
    return int(fields["VmRSS"][0]), len(os.listdir("/proc/%d/fd" % pid)), int(fields["Threads"][0])


def report(when, starts, pid):
    rss, fds, threads = figures(pid)
    print("%-16s starts %5d  resident %7d KiB  descriptors %4d  threads %3d" % (when, starts, rss, fds, threads),
          flush=True)


def viewable_windows(session):
    """Every mapped top-level window on the display."""
    return session.x("xdotool", "search", "--onlyvisible", "--name", "").split()


def soak(session, starts, cleanings):
    home = os.path.join(session.tmp, "home")
    os.mkdir(home, 0o700)
    # No runtime folder: the launcher's files live in the cache, which a cleaner may remove.
    env = {"HOME": home, "XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": ""}
    first = session.start(env=env)
    session.wait_for_window(first, what="the first copy's window")
    baseline = len(viewable_windows(session))
    report("start", 0, first.pid)
    every = max(1, starts // cleanings) if cleanings else 0
    failures, extra_windows, cleaned = [], 0, 0
    began = time.monotonic()
    for n in range(1, starts + 1):
        if every and n % every == 0 and cleaned < cleanings:
            shutil.rmtree(os.path.join(home, ".cache"), ignore_errors=True)
            cleaned += 1
            # The running copy makes its files again on its own; a start before that would rightly
            # become a first copy, so the next start waits for them (outside view: the folder).
            wait_until(lambda: os.path.isdir(os.path.join(home, ".cache", "pomeral")) or None, 30,
                       "the launcher's cache folder again")
            time.sleep(0.2)
        later = session.start(env=env)
        try:
            status = later.wait(60)
        except Exception:
            status = "still running after 60 s"
        if status != 0:
            failures.append("start %d: exit status %s" % (n, status))
        session.processes.remove(later)
        later.log.close()
        os.remove(later.log.name)
        if first.poll() is not None:
            failures.append("the first copy ended (status %s) at start %d" % (first.returncode, n))
            break
        if n % 100 == 0:
            windows = len(viewable_windows(session)) - baseline
            extra_windows = max(extra_windows, windows)
        if n == max(1, starts // 10):
            report("settled", n, first.pid)
    extra_windows = max(extra_windows, len(viewable_windows(session)) - baseline)
    if first.poll() is None:
        report("end", n, first.pid)
    print("starts %d in %.0f s, cache cleanings %d, second windows %d, failed starts %d" % (
        n, time.monotonic() - began, cleaned, extra_windows, len(failures)))
    for failure in failures[:20]:
        print("FAIL: " + failure)
    return not failures and extra_windows == 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--starts", type=int, default=2000)
    parser.add_argument("--cleanings", type=int, default=200)
    options = parser.parse_args()
    try:
        with Session(options.bin_dir) as session:
            ok = soak(session, options.starts, options.cleanings)
    except CheckFailed as failure:
        print("FAIL: %s" % failure)
        ok = False
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
