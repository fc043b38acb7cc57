#!/usr/bin/python3
"""The Windows installer under Wine, continued: what lies beside the launcher and what runs.

A font the simulations put there after the install is neither replaced nor removed, and the
installer's licence goes with its font: it is removed beside a font the simulations brought in
its place, while a licence of theirs stays. A second folder is refused while the first install
stands. The entry names the folder as the file system does, whatever the case and trailing
backslash it was given in, with its size and help link. While the launcher runs, an install
changes nothing (not even the uninstaller) and fails, the README's silent uninstall fails and
keeps every file, the entry and the shortcut, and the interactive uninstall asks for it to be
closed and goes on with Retry.

Needs POMERAL_SETUP and POMERAL_WINE_TEMPLATE, as windows_installer.py.
"""
import math
import os

from harness import check, run, wait_until
from windows_installer import (FONT_FILES, LAUNCHER_FILES, SIMULATION_FILES, Wine, check_kept, contents,
                               make_folder, readme_lines, start_launcher)


def test_font_and_folders(wine, setup):
    """Simulations that bring their own font after the launcher keep it, and their licence if
    they bring one, while the installer's licence goes; a second folder is refused while this
    install stands."""
    folder = wine.drive_c("FONTS")
    make_folder(folder, {"TB57.EXE": SIMULATION_FILES["TB57.EXE"]})
    # Theirs, then what the uninstall leaves beside the simulation and the uninstaller.
    cases = [({"ZARN.TTF": b"the simulations' own font"}, ["ZARN.TTF"]),
             ({"ZARN.TTF": b"their font", "ZARN-LICENSE.txt": b"their licence"}, ["ZARN.TTF", "ZARN-LICENSE.txt"])]
    for theirs, kept in cases:
        check(wine.run(setup, "/S", "/D=C:\\FONTS").returncode == 0, "the install into C:\\FONTS failed")
        own_font = dict(theirs, **{"TB57.EXE": SIMULATION_FILES["TB57.EXE"]})
        for name, data in theirs.items():
            with open(os.path.join(folder, name), "wb") as f:
                f.write(data)
        check(wine.run(setup, "/S", "/D=C:\\FONTS").returncode == 0, "the second install into C:\\FONTS failed")
        check_kept(folder, own_font, "install over %s" % sorted(theirs))
        if len(theirs) == 1:
            check_second_folder(wine, setup)
        check(wine.run("C:\\FONTS\\Pomeral-uninstall.exe", "/S", "_?=C:\\FONTS").returncode == 0,
              "the uninstall failed")
        left = sorted(os.listdir(folder))
        check(left == sorted(kept + ["TB57.EXE", "Pomeral-uninstall.exe"]),
              "after the uninstall beside %s C:\\FONTS holds %s" % (sorted(theirs), left))
        check_kept(folder, own_font, "uninstall beside %s" % sorted(theirs))
        for name in kept + ["Pomeral-uninstall.exe"]:
            os.remove(os.path.join(folder, name))


def check_second_folder(wine, setup):
    """A second folder is refused while the install in C:\\FONTS stands."""
    make_folder(wine.drive_c("OTHER"), {"TB57.EXE": SIMULATION_FILES["TB57.EXE"]})
    result = wine.run(setup, "/S", "/D=C:\\OTHER")
    check(result.returncode != 0, "a second folder was not refused")
    check(sorted(os.listdir(wine.drive_c("OTHER"))) == ["TB57.EXE"], "the refused folder was written")
    check((wine.uninstall_entry() or {}).get("InstallLocation") == "C:\\FONTS", "the entry left C:\\FONTS")


def installer_windows(session, title):
    ids = session.x("xdotool", "search", "--onlyvisible", "--name", "^" + title).split()
    return [w for w in (session.window(int(i)) for i in ids) if w]


def test_running(session, wine, setup):
    """Installed into a folder typed as "c:\\running\\", then, while the launcher runs, installed
    over and uninstalled silently (both refused, nothing changed), then uninstalled
    interactively: asked to close the launcher, and Retry goes on once it is closed."""
    folder = wine.drive_c("Running")
    make_folder(folder, {"TB57.EXE": SIMULATION_FILES["TB57.EXE"]})
    check(wine.run(setup, "/S", "/D=c:\\running\\").returncode == 0, "the install into c:\\running\\ failed")
    entry = wine.uninstall_entry() or {}
    check(entry.get("InstallLocation") == "C:\\Running", "install location %r" % entry.get("InstallLocation"))
    check(entry.get("UninstallString") == '"C:\\Running\\Pomeral-uninstall.exe"',
          "uninstall string %r" % entry.get("UninstallString"))
    size = sum(os.path.getsize(os.path.join(folder, name)) for name in LAUNCHER_FILES + FONT_FILES)
    check(int(entry.get("EstimatedSize", "0"), 16) == math.ceil(size / 1024),
          "estimated size %r for %d bytes" % (entry.get("EstimatedSize"), size))
    check(entry.get("HelpLink", "").startswith("https://"), "help link %r" % entry.get("HelpLink"))

    program, window = start_launcher(session, wine, "Running")
    uninstaller = os.path.join(folder, "Pomeral-uninstall.exe")
    os.utime(uninstaller, (946684800, 946684800))
    installed = contents(folder, LAUNCHER_FILES + FONT_FILES)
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
    check(program.wait(30) == 0, "the launcher ended with status %s" % program.returncode)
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
        test_font_and_folders(wine, setup)
        test_running(session, wine, setup)
    finally:
        wine.end()


if __name__ == "__main__":
    run(test)
