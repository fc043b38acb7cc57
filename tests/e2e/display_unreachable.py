#!/usr/bin/python3
"""pomeral without a display it can reach: a plain message and status 1, not Qt's abort;
also where Qt fails for another reason (a platform it does not have), in Qt's words."""
import os
import subprocess

from harness import check, run

CASES = [
    ({"DISPLAY": ":64999"}, "the display :64999 cannot be reached"),
    ({"DISPLAY": None}, "no display (DISPLAY is not set)"),
]


def test(session):
    for change, message in CASES:
        env = dict(session.env)
        env.pop("QT_QPA_PLATFORM", None)
        for name, value in change.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        result = subprocess.run([os.path.join(session.folder, "pomeral")], env=env, cwd=session.tmp,
                                capture_output=True, timeout=20)
        err = result.stderr.decode(errors="replace")
        check(result.returncode == 1, "%s: status %d, %r" % (change, result.returncode, err))
        check(err == "pomeral: cannot open the window: %s\n" % message, "%s: %r" % (change, err))

    env = dict(session.env, QT_QPA_PLATFORM="nosuch")
    result = subprocess.run([os.path.join(session.folder, "pomeral")], env=env, cwd=session.tmp,
                            capture_output=True, timeout=20)
    err = result.stderr.decode(errors="replace")
    check(result.returncode == 1, "no such platform: status %d" % result.returncode)
    check("\npomeral: cannot open the window: This application failed to start" in "\n" + err, "no such platform: %r" % err)


if __name__ == "__main__":
    run(test)
