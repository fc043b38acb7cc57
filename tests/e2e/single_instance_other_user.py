#!/usr/bin/python3
"""Another local user cannot keep the launcher from starting: with no runtime folder, the
launcher keeps its files in the user's own cache folder, which nobody else can create first,
whatever they made in the shared temporary folder. A cache folder that another user owns
is the set-up's fatal error. Needs root, to make a user of its own for the test."""
import os
import pwd
import shutil
import subprocess
import sys

from harness import check, run, wait_until

SKIPPED = 77  # ctest's code for a skipped test
MESSAGE = " MI_Thread error\n Error level 3\nTerminating...."
MEMO = (10, 120)


def message_text(session, program):
    form = session.wait_for_window(program, lambda w: (w.width, w.height) == (285, 213), what="the message form")
    session.click(form.x + MEMO[0], form.y + MEMO[1])
    session.key(form, "ctrl+a", "ctrl+c")
    return form, wait_until(lambda: session.clipboard().strip("\n") or None, 5, "the message on the clipboard")


def test(session, user):
    os.chmod(session.tmp, 0o711)  # the user reaches the program folder, nothing else here
    env = {"XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": "", "HOME": user.pw_dir, "TMPDIR": ""}
    # What another user could make before: the folder the launcher once fell back to.
    squat = "/tmp/pomeral-%d" % user.pw_uid
    os.mkdir(squat, 0o777)
    try:
        first = session.start(env=env, user=user)
        window = session.wait_for_window(first, what="the launcher's window")
        second = session.start(env=env, user=user)
        check(session.wait_exit(second, timeout=10) == 0, "second start's status %s" % second.returncode)
        session.close(window)
        check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)
    finally:
        os.rmdir(squat)

    # The cache folder taken by another user: the set-up's error, with its text.
    own = os.path.join(user.pw_dir, ".cache", "pomeral")
    shutil.rmtree(own)
    os.mkdir(own, 0o755)
    program = session.start(env=env, user=user)
    form, text = message_text(session, program)
    # The fixed text first, then which folder is in the way and why.
    check(text.startswith(MESSAGE), "message %r" % text)
    check("%s, belongs to another user (uid 0)" % own in text, "no detail in %r" % text)
    session.close(form)
    check(session.wait_exit(program) == 1, "exit status %s" % program.returncode)


def with_test_user(session):
    name = "pomeral-e2e-%d" % os.getpid()
    subprocess.run(["useradd", "--create-home", "--shell", "/usr/sbin/nologin", name], check=True,
                   capture_output=True)
    try:
        test(session, pwd.getpwnam(name))
    finally:
        for process in session.processes:
            if process.poll() is None:
                process.kill()
                process.wait(5)
        subprocess.run(["userdel", "--remove", "--force", name], capture_output=True)
        shutil.rmtree("/tmp/runtime-" + name, ignore_errors=True)  # Qt's own, for want of a runtime folder


if __name__ == "__main__":
    if os.geteuid() != 0 or not shutil.which("useradd"):
        print("SKIPPED: making a user for the test needs root and useradd")
        sys.exit(SKIPPED)
    run(with_test_user)
