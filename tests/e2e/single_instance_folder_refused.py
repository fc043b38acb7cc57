#!/usr/bin/python3
"""The cache folder for the single-instance files refused (a symbolic link, a plain file, open
to other users): the launcher keeps its fixed report " MI_Thread error / Error level 3", and
adds below it, and on standard error, which folder, why, and what to do. A control character
in the folder's name is shown escaped."""
import os
import socket

from harness import check, run, wait_until

FIXED = " MI_Thread error\n Error level 3\nTerminating...."
MESSAGE_FORM = (285, 213)
MEMO = (10, 120)


def refused(session, home, make, why):
    runtime = os.path.join(home, ".cache", "pomeral", "runtime-" + socket.gethostname().replace("/", "_"))
    os.makedirs(os.path.dirname(runtime), 0o700, exist_ok=True)
    make(runtime)
    program = session.start(env={"HOME": home, "XDG_RUNTIME_DIR": "", "XDG_CACHE_HOME": ""})
    form = session.wait_for_window(program, lambda w: (w.width, w.height) == MESSAGE_FORM,
                                   what="%s: the message form" % why)
    session.click(form.x + MEMO[0], form.y + MEMO[1])
    session.key(form, "ctrl+a", "ctrl+c")
    text = wait_until(lambda: session.clipboard() or None, 5, "the message on the clipboard")
    shown = runtime.replace("\x07", "\\x07")
    check(text.startswith(FIXED), "%s: the fixed text is not first: %r" % (why, text))
    check(shown in text and why in text and "chmod 700" in text, "%s: no detail in %r" % (why, text))
    session.close(form)
    check(session.wait_exit(program) == 1, "%s: exit status %s" % (why, program.returncode))
    output = session.output(program)
    check("pomeral: the folder for the single-instance files, %s, %s" % (shown, why) in output,
          "%s: standard error says %r" % (why, output))
    check("\x07" not in output, "%s: a raw control character on standard error" % why)


def test(session):
    target = os.path.join(session.tmp, "elsewhere")
    os.mkdir(target, 0o700)
    cases = [(lambda p: os.symlink(target, p), "is a symbolic link"),
             (lambda p: open(p, "w").close(), "is not a folder"),
             (lambda p: os.mkdir(p, 0o755), "is open to other users (mode 0755)")]
    for number, (make, why) in enumerate(cases):
        home = os.path.join(session.tmp, "home%d\x07" % number)
        os.mkdir(home, 0o700)
        refused(session, home, make, why)


if __name__ == "__main__":
    run(test, timeout=90)
