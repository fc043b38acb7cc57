#!/usr/bin/python3
"""The Windows installer under Wine, run by the README's own unattended lines.

A folder the installer cannot make or write (read-only, below a plain file, no full path): it
fails with a non-zero status and leaves no files anywhere (nothing in the default folder), no
shortcut and no entry. The README's install line into a programs folder that
already holds ZARN.INI and TB57.EXE: both stay byte for byte, the shortcut and the uninstall
entry appear, and the installed launcher starts. Installing again puts back a damaged
launcher. The README's uninstall line has removed the launcher's files when it returns, and
its next lines leave the folder with only the simulations' files. Interactively, a folder
holding none of the menu's programs is warned about, and "No" is the default. (Fonts and
second folders: windows_installer_fonts.py; a running launcher: windows_installer_running.py.)

Needs POMERAL_SETUP (the installer) and POMERAL_WINE_TEMPLATE (a prefix made by one
`wineboot -i`, copied so that this test has its own).
"""
import os
import re
import shutil
import subprocess

from harness import check, run, wait_until

README = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "README.md")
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

    def run_now(self, *command, timeout=120):
        """Runs a Windows program and returns when it ends, while other programs of the
        prefix (a launcher) go on running."""
        return subprocess.run(["wine", *command], env=self.env, capture_output=True, timeout=timeout)

    def run_line(self, line, folder):
        """Runs one line as a command prompt in folder would, from a batch file that holds
        just that line; returns at once when the line does, without waiting for the prefix."""
        with open(self.drive_c("line.bat"), "w", newline="\r\n") as f:
            f.write(line + "\n")
        return subprocess.run(["wine", "cmd", "/c", "C:\\line.bat"], cwd=folder, env=self.env,
                              capture_output=True, timeout=120)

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

    def default_folders(self):
        """The folders where an install that ignored /D would have gone."""
        users = self.drive_c("users")
        return [path for user in os.listdir(users)
                for path in [os.path.join(users, user, "AppData", "Local", "Programs", "Pomeral")]
                if os.path.exists(path)]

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


def start_launcher(session, wine, folder_name):
    """Starts the installed launcher; returns its process and its main window (the grid's
    client area)."""
    program = wine.start("C:\\%s\\pomeral.exe" % folder_name)
    return program, wait_until(lambda: launcher_window(session), 30, "the installed launcher's window")


def launcher_window(session):
    """The launcher's main window, or None."""
    ids = session.x("xdotool", "search", "--onlyvisible", "--classname", "pomeral.exe").split()
    windows = [session.window(int(i)) for i in ids]
    return next((w for w in windows if w and w.width == 1100), None)


def check_launcher_starts(session, wine, folder_name):
    """The installed launcher opens its window and ends when closed."""
    program, window = start_launcher(session, wine, folder_name)
    session.close(window)
    check(program.wait(30) == 0, "the installed launcher ended with status %s" % program.returncode)
    wine.wait_idle()


def readme_lines():
    """The README's unattended lines: install, uninstall, and the two that tidy up after it."""
    with open(README) as f:
        block = re.search(r"```bat\n(.*?)```", f.read(), re.S)
    check(block, "no unattended lines in the README")
    return [line.strip() for line in block.group(1).splitlines() if line.strip()]


def unwritable_folder(path):
    """An empty folder that nobody, root included, can write; None when this file system
    cannot make one (root ignores the mode; the immutable flag needs ext2/3/4 or the like)."""
    os.makedirs(path, mode=0o555)
    if os.geteuid() == 0:
        subprocess.run(["chattr", "+i", path], capture_output=True)
    try:
        open(os.path.join(path, "probe"), "w").close()
    except OSError:
        return path
    os.remove(os.path.join(path, "probe"))
    return None


def test_unwritable(wine, setup):
    """Before any install, so that no shortcut or entry can be an earlier one's, and with no
    entry whose folder the installer could take instead."""
    with open(wine.drive_c("Blocked"), "wb") as f:
        f.write(b"a plain file")
    read_only = unwritable_folder(wine.drive_c("ReadOnlyEmpty"))
    cases = [("C:\\Blocked\\Rail", "below a plain file"), ("Rail", "not a full path")]
    if read_only is None:
        print("skipped the read-only folder: this file system cannot make one for root")
    else:
        cases.append(("C:\\ReadOnlyEmpty", "read-only"))
    try:
        for folder, what in cases:
            before = sorted(os.listdir(wine.drive_c()))
            result = wine.run(setup, "/S", "/D=" + folder)
            check(result.returncode != 0, "the silent install into a folder %s ended with status 0" % what)
            check(sorted(os.listdir(wine.drive_c())) == before, "%s: C:\\ changed" % what)
            check(not os.path.exists("Rail"), "%s: it made Rail in the current folder" % what)
            check(not wine.default_folders(), "%s: it installed into %s" % (what, wine.default_folders()))
            check(not wine.shortcut(), "a refused install (%s) made the shortcut" % what)
            check(wine.uninstall_entry() is None, "a refused install (%s) made the uninstall entry" % what)
        check(read_only is None or os.listdir(read_only) == [], "it wrote into the read-only folder")
    finally:
        if read_only:
            subprocess.run(["chattr", "-i", read_only], capture_output=True)


def test_readme_lines(session, wine, setup):
    install, uninstall, remove_uninstaller, remove_folder = readme_lines()
    check(os.path.basename(setup) in install, "the README installs %s, the build made %s" % (install, setup))
    setup_folder = os.path.dirname(setup)
    folder = wine.drive_c("Simulations")
    make_folder(folder, SIMULATION_FILES)

    result = wine.run_line(install, setup_folder)
    wine.wait_idle()
    check(result.returncode == 0, "the README's install ended with status %d" % result.returncode)
    check_kept(folder, SIMULATION_FILES, "install")
    installed = contents(folder, LAUNCHER_FILES + FONT_FILES)
    check(sorted(installed) == sorted(LAUNCHER_FILES + FONT_FILES), "installed %s" % sorted(installed))
    check(wine.shortcut(), "no Start-menu shortcut Pomeral")
    entry = wine.uninstall_entry()
    check(entry is not None, "no uninstall entry")
    check(entry.get("DisplayName") == "Pomeral", "display name %r" % entry.get("DisplayName"))
    check(entry.get("InstallLocation") == "C:\\Simulations", "install location %r" % entry.get("InstallLocation"))
    check(entry.get("UninstallString") == '"C:\\Simulations\\Pomeral-uninstall.exe"',
          "uninstall string %r" % entry.get("UninstallString"))
    check_launcher_starts(session, wine, "Simulations")

    # The launcher only reads ZARN.INI.
    check_kept(folder, SIMULATION_FILES, "the launcher's run")
    simulation_files = SIMULATION_FILES
    with open(os.path.join(folder, "pomeral.exe"), "wb") as f:
        f.write(b"damaged")
    check(wine.run(setup, "/S", "/D=C:\\Simulations").returncode == 0, "the second install failed")
    check(contents(folder, ["pomeral.exe"]) == {"pomeral.exe": installed["pomeral.exe"]},
          "installing again did not put back the launcher")
    check_kept(folder, simulation_files, "second install")

    # A script goes on as soon as the line returns: by then the files must be gone.
    result = wine.run_line(uninstall, setup_folder)
    left = sorted(os.listdir(folder))
    wine.wait_idle()
    check(result.returncode == 0, "the README's uninstall ended with status %d" % result.returncode)
    check(left == sorted(list(simulation_files) + ["Pomeral-uninstall.exe"]),
          "when the README's uninstall returned the folder held %s" % left)
    for line in (remove_uninstaller, remove_folder):
        wine.run_line(line, setup_folder)
        wine.wait_idle()
    left = sorted(os.listdir(folder))
    check(left == sorted(simulation_files), "after the README's lines the folder holds %s" % left)
    check_kept(folder, simulation_files, "uninstall")
    check(not wine.shortcut(), "the shortcut is still there")
    check(wine.uninstall_entry() is None, "the uninstall entry is still there")


def test_warning(session, wine, setup):
    """A Downloads folder holding only the installer: "Install" on the folder page brings the
    warning, and Enter there answers "No", so nothing is written."""
    folder = wine.drive_c("Downloads")
    os.makedirs(folder)
    shutil.copy(setup, folder)
    installer = wine.start("C:\\Downloads\\" + os.path.basename(setup), "/D=C:\\Downloads")

    def setup_windows():
        ids = session.x("xdotool", "search", "--onlyvisible", "--name", "^Pomeral Setup").split()
        return [w for w in (session.window(int(i)) for i in ids) if w]

    page = wait_until(lambda: next(iter(setup_windows()), None), 60, "the installer's folder page")
    session.key(page, "Return")
    box = wait_until(lambda: next((w for w in setup_windows() if w.id != page.id), None), 30,
                     "the warning that the folder holds no simulation")
    session.key(box, "Return")
    wait_until(lambda: len(setup_windows()) == 1, 30, "the warning to close")
    check(installer.poll() is None, "the installer ended")
    check(os.listdir(folder) == [os.path.basename(setup)], "the install went on: %s" % os.listdir(folder))


def test(session):
    setup = os.environ["POMERAL_SETUP"]
    wine = Wine(session)
    try:
        test_unwritable(wine, setup)
        test_readme_lines(session, wine, setup)
        test_warning(session, wine, setup)
    finally:
        wine.end()


if __name__ == "__main__":
    run(test)
