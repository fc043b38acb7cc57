#!/usr/bin/python3
"""The Windows installer under Wine, continued: a running launcher.

The entry names the folder as the file system does, whatever the case and trailing
backslash it was given in, with its size and help link. While the launcher runs, the
interactive install asks for it to be closed, writes nothing meanwhile and goes on with Retry;
the silent install changes nothing (not even the uninstaller) and fails, the README's silent
uninstall fails and keeps every file, the entry and the shortcut, and the interactive
uninstall asks for it to be closed and goes on with Retry.

Needs POMERAL_SETUP and POMERAL_WINE_TEMPLATE, as windows_installer.py.
"""
import math
import os

from harness import check, run, wait_until
from windows_installer import (FONT_FILES, LAUNCHER_FILES, SIMULATION_FILES, Wine, contents, launcher_window,
                               make_folder, readme_lines, start_launcher)


def installer_windows(session, title):
    ids = session.x("xdotool", "search", "--onlyvisible", "--name", "^" + title).split()
    return [w for w in (session.window(int(i)) for i in ids) if w]


def press_until(session, title, key, found, what):
    """Presses key in the installer's window every few seconds until found() answers."""
    def probe():
        windows = installer_windows(session, title)
        if windows:
            session.key(windows[0], key)
        return found()
    return wait_until(probe, 90, what, interval=3)


def install_with_retry(session, wine, setup, window, folder):
    """The interactive install into the folder of the running launcher (window): "Install"
    brings the request to close it and writes nothing; closed, Retry installs, and "Finish"
    starts the launcher again. Returns its window."""
    uninstaller = os.path.join(folder, "Pomeral-uninstall.exe")
    wine.start(setup, "/D=C:\\Running")
    page = wait_until(lambda: next(iter(installer_windows(session, "Pomeral Setup")), None), 60,
                      "the installer's folder page")
    session.key(page, "Return")
    box = wait_until(lambda: next((w for w in installer_windows(session, "Pomeral Setup") if w.id != page.id),
                                  None), 30, "the request to close the launcher")
    check(os.path.getmtime(uninstaller) == 946684800, "the interactive install wrote before the launcher closed")
    session.close(window)
    wait_until(lambda: not launcher_window(session), 30, "the launcher to close")
    session.key(box, "Return")
    wait_until(lambda: os.path.getmtime(uninstaller) != 946684800, 60, "the install to go on after Retry")
    return press_until(session, "Pomeral Setup", "Return", lambda: launcher_window(session),
                       "the finish page to start the launcher")


def test_running(session, wine, setup):
    """Installed into a folder typed as "c:\\running\\", then, while the launcher runs, installed
    over and uninstalled silently (both refused, nothing changed), then uninstalled
    interactively: asked to close the launcher, and Retry goes on once it is closed."""
    folder = wine.drive_c("Running")
    make_folder(folder, {"TB57.EXE": SIMULATION_FILES["TB57.EXE"]})
    result = wine.run(setup, "/S", "/D=c:\\running\\")
    check(result.returncode == 0, "the install into c:\\running\\ failed (status %d): %s"
          % (result.returncode, result.stderr.decode(errors="replace")[-2000:]))
    entry = wine.uninstall_entry() or {}
    check(entry.get("InstallLocation") == "C:\\Running", "install location %r" % entry.get("InstallLocation"))
    check(entry.get("UninstallString") == '"C:\\Running\\Pomeral-uninstall.exe"',
          "uninstall string %r" % entry.get("UninstallString"))
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in LAUNCHER_FILES + FONT_FILES)
    check(int(entry.get("EstimatedSize", "0"), 16) == math.ceil(size / 1024),
          "estimated size %r for %d bytes" % (entry.get("EstimatedSize"), size))
    check(entry.get("HelpLink", "").startswith("https://"), "help link %r" % entry.get("HelpLink"))

    _, window = start_launcher(session, wine, "Running")
    uninstaller = os.path.join(folder, "Pomeral-uninstall.exe")
    os.utime(uninstaller, (946684800, 946684800))
    installed = contents(folder, LAUNCHER_FILES + FONT_FILES)
    window = install_with_retry(session, wine, setup, window, folder)
    os.utime(uninstaller, (946684800, 946684800))
    result = wine.run_now(setup, "/S", "/D=C:\\Running")
    check(result.returncode != 0, "the install over a running launcher ended with status 0")
    check(contents(folder, LAUNCHER_FILES + FONT_FILES) == installed, "the install over a running launcher wrote")
    check(os.path.getmtime(uninstaller) == 946684800, "the install over a running launcher wrote the uninstaller")

    uninstall = readme_lines()[1].replace("Simulations", "Running")
    result = wine.run_line(uninstall, os.path.dirname(setup))
    check(result.returncode != 0, "the README's uninstall beside a running launcher ended with status 0")
    check(contents(folder, LAUNCHER_FILES + FONT_FILES) == installed, "the refused uninstall removed files")
    check(wine.uninstall_entry() is not None, "the refused uninstall removed the entry")
    check(wine.shortcut(), "the refused uninstall removed the shortcut")

    wine.start("C:\\Running\\Pomeral-uninstall.exe", "_?=C:\\Running")
    page = wait_until(lambda: next(iter(installer_windows(session, "Pomeral Uninstall")), None), 60,
                      "the uninstaller's confirmation page")
    session.key(page, "Return")
    box = wait_until(lambda: next((w for w in installer_windows(session, "Pomeral Uninstall") if w.id != page.id),
                                  None), 30, "the request to close the launcher")
    check(os.path.exists(os.path.join(folder, "pomeral.exe")), "the uninstall went on while the launcher ran")
    session.close(window)
    wait_until(lambda: not launcher_window(session), 30, "the launcher to close")
    session.key(box, "Return")
    wait_until(lambda: wine.uninstall_entry() is None, 60, "the uninstall to go on after Retry")
    left = sorted(os.listdir(folder))
    check(left == ["Pomeral-uninstall.exe", "TB57.EXE"], "after the uninstall C:\\Running holds %s" % left)
    check(not wine.shortcut(), "the shortcut is still there")
    wine.end()


def test(session):
    setup = os.environ["POMERAL_SETUP"]
    wine = Wine(session)
    try:
        test_running(session, wine, setup)
    finally:
        wine.end()


if __name__ == "__main__":
    run(test)
