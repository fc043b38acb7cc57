#!/usr/bin/python3
"""Another local user cannot keep the launcher from starting, nor answer in its place: names
it took first (one listening and answering as a launcher would, one bound without listening)
are passed over, the launcher starts, and a second start hands over to it, not to them. Only
when every name is taken does the launcher stop, with the set-up's error, saying who holds
them, in its message and on standard error. Needs root, to make a user of its own for the test."""
import os
import pwd
import shutil
import socket
import subprocess
import sys
import threading

from harness import check, run, wait_until

SKIPPED = 77  # ctest's code for a skipped test
MESSAGE = " MI_Thread error\n Error level 3\nTerminating...."
MEMO = (10, 120)
NAMES = 16


def message_text(session, program):
    form = session.wait_for_window(program, lambda w: (w.width, w.height) == (285, 213), what="the message form")
    session.click(form.x + MEMO[0], form.y + MEMO[1])
    session.key(form, "ctrl+a", "ctrl+c")
    return form, wait_until(lambda: session.clipboard().strip("\n") or None, 5, "the message on the clipboard")


def squat(session, user, index, listening=True):
    """A socket of this (another) user under one of the user's names."""
    name = "pomeral-multi-instance-control-%d-x11-_%s-%d" % (user.pw_uid, session.display.lstrip(":"), index)
    held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    held.bind("\0" + name)
    if listening:
        held.listen(64)
    return held


def impersonate(held, asked, stop):
    """Answers every request as the running launcher would, until stopped."""
    held.settimeout(0.1)
    while not stop.is_set():
        try:
            peer, _ = held.accept()
        except OSError:
            continue
        try:
            request = peer.recv(512)
            if request:  # a look at whose it is sends nothing
                asked.append(request)
            peer.sendall(b"POMERAL-INSTANCE 2 2\n")
        except OSError:
            pass
        peer.close()


def test(session, user):
    os.chmod(session.tmp, 0o711)  # the user reaches the program folder, nothing else here
    env = {"XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": "", "HOME": user.pw_dir, "TMPDIR": ""}
    impostor, silent = squat(session, user, 0), squat(session, user, 1, listening=False)
    asked, stop = [], threading.Event()
    answering = threading.Thread(target=impersonate, args=(impostor, asked, stop), daemon=True)
    answering.start()
    try:
        first = session.start(env=env, user=user)
        window = session.wait_for_window(first, what="the launcher's window")
        second = session.start(env=env, user=user)
        check(session.wait_exit(second, timeout=10) == 0, "second start's status %s" % second.returncode)
        check(first.poll() is None, "the launcher ended")
        check(not asked, "the other user's socket was asked: %s" % asked)
        session.close(window)
        check(session.wait_exit(first) == 0, "exit status %s" % first.returncode)
    finally:
        stop.set()
        answering.join()
        impostor.close()
        silent.close()

    # Every name taken: the set-up's error, with its text, and who holds them.
    held = [squat(session, user, i) for i in range(NAMES)]
    try:
        program = session.start(env=env, user=user)
        form, text = message_text(session, program)
        check(text.startswith(MESSAGE), "message %r" % text)
        check("uid 0" in text, "no detail in %r" % text)
        session.close(form)
        check(session.wait_exit(program) == 1, "exit status %s" % program.returncode)
        check("pomeral: other programs hold every name" in session.output(program),
              "standard error says %r" % session.output(program))
    finally:
        for s in held:
            s.close()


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
