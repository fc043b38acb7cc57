#!/usr/bin/python3
"""Cache and runtime folders that once kept the launcher from starting (a symbolic link, a
plain file, open to other users, a control character in the name) no longer matter: the
launcher keeps no single-instance file, so it starts, a second start hands over to it, and
it never touches those folders."""
import os
import socket

from harness import check, run


def starts_and_hands_over(session, home, runtime, why):
    env = {"HOME": home, "XDG_RUNTIME_DIR": runtime, "XDG_CACHE_HOME": ""}
    first = session.start(env=env)
    window = session.wait_for_window(first, what="%s: the launcher's window" % why)
    second = session.start(env=env)
    check(session.wait_exit(second, timeout=15) == 0, "%s: second start's status %s" % (why, second.returncode))
    check(not session.windows(second), "%s: the second start left a window" % why)
    session.close(window)
    check(session.wait_exit(first) == 0, "%s: exit status %s" % (why, first.returncode))


def test(session):
    target = os.path.join(session.tmp, "elsewhere")
    os.mkdir(target, 0o700)
    cases = [(lambda p: os.symlink(target, p), "a symbolic link"),
             (lambda p: open(p, "w").close(), "a plain file"),
             (lambda p: os.mkdir(p, 0o755), "open to other users")]
    for number, (make, why) in enumerate(cases):
        home = os.path.join(session.tmp, "home%d\x07" % number)
        os.mkdir(home, 0o700)
        cache = os.path.join(home, ".cache", "pomeral", "runtime-" + socket.gethostname().replace("/", "_"))
        os.makedirs(os.path.dirname(cache), 0o700)
        make(cache)
        runtime = os.path.join(session.tmp, "runtime%d" % number)
        make(runtime)
        before = sorted(os.listdir(target))
        starts_and_hands_over(session, home, runtime, why)
        check(sorted(os.listdir(target)) == before, "%s: something was made in the folder linked to" % why)
    check(not os.listdir(target), "files in the folder linked to")


if __name__ == "__main__":
    run(test, timeout=90)
