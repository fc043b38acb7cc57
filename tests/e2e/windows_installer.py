#!/usr/bin/python3
"""The Windows installer under Wine, silent as the tests drive it (/S, /D=folder).

Into a programs folder that already holds ZARN.INI and TB57.EXE: both stay byte for byte,
the Start-menu shortcut and the uninstall entry appear, and the installed launcher starts.
Installing again puts back a damaged launcher and still leaves the simulations' files.
The silent uninstall takes the launcher's files, its shortcut and its entry, and leaves
ZARN.INI and TB57.EXE. A folder whose simulations brought their own ZARN.TTF keeps that
font through install and uninstall.

Needs POMERAL_SETUP (the installer) and POMERAL_WINE_TEMPLATE (a prefix made by one
`wineboot -i`, copied so that this test has its own).
"""
import os
import shutil
import subprocess

from harness import check, run, wait_until

UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomeral"
LAUNCHER_FILES = ["pomeral.exe", "zarn-tone.exe", "zarn-state.exe", "zarn-forms.exe", "Pomeral-uninstall.exe"]
FONT_FILES = ["ZARN.TTF", "ZARN-LICENSE.txt"]
SIMULATION_FILES = {
    "ZARN.INI": b"[POMERAL]\r\nLeft=40\r\nTop=30\r\n",
    "TB57.EXE": b"MZ the simulation, not to be touched",
}


class Wine:
    """Wine with this test's own prefix; winemenubuilder is off so that the shortcut does
    not reach the desktop of the machine that runs the test."""

    def __init__(self, session):
        self.prefix = os.path.join(session.tmp, "wineprefix")
        shutil.copytree(os.environ["POMERAL_WINE_TEMPLATE"], self.prefix, symlinks=True,
                        ignore=shutil.ignore_patterns("wineserver"))
        self.env = dict(session.env, WINEPREFIX=self.prefix, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=")
        self.session = session

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def run(self, *command, timeout=120):
        """Runs a Windows program and waits until every process of the prefix has ended
        (the uninstaller hands itself to a copy in the temporary folder and returns)."""
        result = subprocess.run(["wine", *command], env=self.env, capture_output=True, timeout=timeout)
        self.wait_idle()
        return result

    def start(self, *command):
        process = subprocess.Popen(["wine", *command], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
        self.session.processes.append(process)
        return process

    def wait_idle(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def end(self):
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=30)

    def uninstall_entry(self):
        result = subprocess.run(["wine", "reg", "query", UNINSTALL_KEY], env=self.env,
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            return None
        entry = {}
        for line in result.stdout.decode(errors="replace").splitlines():
            fields = line.strip().split(None, 2)
            if len(fields) == 3 and fields[1].startswith("REG_"):
                entry[fields[0]] = fields[2]
        return entry

    def shortcut(self):
        users = self.drive_c("users")
        found = [os.path.join(users, user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                              "Programs", "Pomeral.lnk") for user in os.listdir(users)]
        return next((path for path in found if os.path.exists(path)), None)


def make_folder(path, files):
    os.makedirs(path)
    for name, data in files.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)


def contents(path, names):
    result = {}
    for name in names:
        file = os.path.join(path, name)
        if os.path.exists(file):
            with open(file, "rb") as f:
                result[name] = f.read()
    return result


def check_kept(folder, files, when):
    kept = contents(folder, files)
    check(kept == files, "%s: the simulations' files changed: %s" % (when, sorted(set(files) - set(kept)) or
                                                                        "contents differ"))


def check_launcher_starts(session, wine, folder_name):
    """The installed launcher opens its window (the grid's client area) and ends when closed."""
    program = wine.start("C:\\%s\\pomeral.exe" % folder_name)

    def main_window():
        ids = session.x("xdotool", "search", "--onlyvisible", "--classname", "pomeral.exe").split()
        windows = [session.window(int(i)) for i in ids]
        return next((w for w in windows if w and w.width == 1100), None)

    window = wait_until(main_window, 30, "the installed launcher's window")
    session.close(window)
    check(program.wait(30) == 0, "the installed launcher ended with status %s" % program.returncode)
    wine.wait_idle()


def test(session):
    setup = os.environ["POMERAL_SETUP"]
    wine = Wine(session)
    try:
        folder = wine.drive_c("ZARN")
        make_folder(folder, SIMULATION_FILES)

        result = wine.run(setup, "/S", "/D=C:\\ZARN")
        check(result.returncode == 0, "the silent install ended with status %d" % result.returncode)
        check_kept(folder, SIMULATION_FILES, "install")
        installed = contents(folder, LAUNCHER_FILES + FONT_FILES)
        check(sorted(installed) == sorted(LAUNCHER_FILES + FONT_FILES),
              "installed %s" % sorted(installed))
        check(wine.shortcut(), "no Start-menu shortcut Pomeral")
        entry = wine.uninstall_entry()
        check(entry is not None, "no uninstall entry")
        check(entry.get("DisplayName") == "Pomeral", "display name %r" % entry.get("DisplayName"))
        check(entry.get("InstallLocation") == "C:\\ZARN", "install location %r" % entry.get("InstallLocation"))
        check(entry.get("UninstallString") == '"C:\\ZARN\\Pomeral-uninstall.exe"',
              "uninstall string %r" % entry.get("UninstallString"))
        check_launcher_starts(session, wine, "ZARN")

        # The launcher may have stored its place; from here on that is the file to keep.
        simulation_files = contents(folder, SIMULATION_FILES)
        with open(os.path.join(folder, "pomeral.exe"), "wb") as f:
            f.write(b"damaged")
        check(wine.run(setup, "/S", "/D=C:\\ZARN").returncode == 0, "the second install failed")
        check(contents(folder, ["pomeral.exe"]) == {"pomeral.exe": installed["pomeral.exe"]},
              "installing again did not put back the launcher")
        check_kept(folder, simulation_files, "second install")

        result = wine.run("C:\\ZARN\\Pomeral-uninstall.exe", "/S")
        check(result.returncode == 0, "the silent uninstall ended with status %d" % result.returncode)
        left = sorted(os.listdir(folder))
        check(left == sorted(simulation_files), "after the uninstall the folder holds %s" % left)
        check_kept(folder, simulation_files, "uninstall")
        check(not wine.shortcut(), "the shortcut is still there")
        check(wine.uninstall_entry() is None, "the uninstall entry is still there")

        # Simulations that brought their own font keep it.
        own_font = dict(SIMULATION_FILES, **{"ZARN.TTF": b"the simulations' own font"})
        other = wine.drive_c("SIMS")
        make_folder(other, own_font)
        check(wine.run(setup, "/S", "/D=C:\\SIMS").returncode == 0, "the install into C:\\SIMS failed")
        check_kept(other, own_font, "install beside an own font")
        check(wine.run("C:\\SIMS\\Pomeral-uninstall.exe", "/S").returncode == 0, "the uninstall failed")
        left = sorted(os.listdir(other))
        check(left == sorted(own_font), "after the uninstall C:\\SIMS holds %s" % left)
        check_kept(other, own_font, "uninstall beside an own font")
    finally:
        wine.end()


if __name__ == "__main__":
    run(test)
