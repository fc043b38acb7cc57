#!/usr/bin/python3
"""1100 connections to a running launcher limited to 1024 open files: it keeps its endpoint,
and a second start still ends, answered, without a window of its own."""
import resource
import socket

from harness import check, run


def test(session):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    check(hard >= 2048, "the hard limit of open files (%d) leaves no room for the burst" % hard)
    resource.setrlimit(resource.RLIMIT_NOFILE, (1024, hard))  # what the launcher inherits
    try:
        first = session.start()
    finally:
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, 2048), hard))
    session.wait_for_window(first, what="the running copy's window")
    (name,) = session.instance_sockets()

    burst = []
    try:
        for _ in range(1100):
            peer = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            peer.setblocking(False)
            peer.connect_ex("\0" + name)  # a full queue refuses some: they count all the same
            burst.append(peer)
        second = session.start()
        check(session.wait_exit(second, timeout=15) == 0, "second start: exit status %s" % second.returncode)
        check(not session.windows(second), "the second start left a window")
    finally:
        for peer in burst:
            peer.close()
    check(first.poll() is None, "the running copy ended")
    check(session.instance_sockets() == [name], "the running copy's name is gone")
    third = session.start()
    check(session.wait_exit(third, timeout=10) == 0, "third start: exit status %s" % third.returncode)


if __name__ == "__main__":
    run(test)
