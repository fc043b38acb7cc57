#!/usr/bin/python3
"""The Windows installer under Wine, continued: the font and licence beside the launcher.

A font the simulations put there after the install is neither replaced nor removed, and the
installer's licence goes with its font: it is removed beside a font the simulations brought in
its place, while a licence of theirs stays. A second folder is refused while the first install
stands.

Needs POMERAL_SETUP and POMERAL_WINE_TEMPLATE, as windows_installer.py.
"""
import os

from harness import check, run
from windows_installer import SIMULATION_FILES, Wine, check_kept, make_folder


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


def test(session):
    wine = Wine(session)
    try:
        test_font_and_folders(wine, os.environ["POMERAL_SETUP"])
    finally:
        wine.end()


if __name__ == "__main__":
    run(test)
