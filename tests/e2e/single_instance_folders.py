#!/usr/bin/python3
"""Runtime folders that used to be fatal: one of 100 characters, whose socket path would not
fit an address, and a relative one. In each a first start runs and a second start is
answered, and neither that folder nor the user's cache folder is written to."""
import os

from harness import check, run


def first_and_second(session, env, what):
    first = session.start(env=env)
    window = session.wait_for_window(first, what="%s: the first copy's window" % what)
    second = session.start(env=env)
    check(session.wait_exit(second, timeout=10) == 0, "%s: second start's status %s" % (what, second.returncode))
    check(not session.windows(second), "%s: the second start left a window" % what)
    session.close(window)
    check(session.wait_exit(first) == 0, "%s: exit status %s" % (what, first.returncode))


def test(session):
    deep = os.path.join(session.tmp, "r" * (99 - len(session.tmp)))
    os.mkdir(deep, 0o700)
    check(len(deep) == 100, "folder of %d characters" % len(deep))
    first_and_second(session, {"XDG_RUNTIME_DIR": deep}, "a 100-character folder")

    # A relative folder that exists, private, beside the program's working folder: ignored.
    os.mkdir(os.path.join(session.tmp, "relative"), 0o700)
    cache = os.path.join(session.tmp, "cache")
    first_and_second(session, {"XDG_RUNTIME_DIR": "relative", "XDG_CACHE_HOME": cache}, "a relative folder")
    check(not os.listdir(os.path.join(session.tmp, "relative")), "the relative folder was used")
    check(not os.path.exists(os.path.join(cache, "pomeral")), "the cache folder was used")
    check(not os.listdir(deep), "the 100-character folder was used")


if __name__ == "__main__":
    run(test)
