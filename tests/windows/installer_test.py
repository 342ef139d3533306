"""The Windows installer, tried under Wine as a parent and an administrator use it.

A silent install for this user (and one for everyone) puts the game in its
folder, a Start-menu shortcut with the program's icon and an entry under Apps;
the installed game starts from the shortcut and shows the chooser; the
registered silent uninstall then leaves the prefix as it found it.

  BB_WIN_SETUP=build/Bimbleboo-4.0.5-setup.exe /usr/bin/python3 tests/windows/installer_test.py -v

Runs in a private Wine prefix: a copy of the cached one (BB_WINEPREFIX, as
wine_test.py) if it is there, else a new one.
"""
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import harness  # noqa: E402
from wine_test import (H, W, WineSession, parse_version_block, picture, require_tools, shown_at,  # noqa: E402
                       wine_prefix)

UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Bimbleboo"
START_MENU = r"Microsoft\Windows\Start Menu\Programs\Bimbleboo.lnk"
MAKE_IT_YOURS = r"Microsoft\Windows\Start Menu\Programs\Bimbleboo - Make it yours.lnk"


def setup_path():
    found = sorted(glob.glob(os.path.join(REPO, "build", "Bimbleboo-*-setup.exe")))
    path = os.environ.get("BB_WIN_SETUP", found[-1] if found else "")
    if not os.path.exists(path):
        raise unittest.SkipTest("no Bimbleboo-*-setup.exe: tools/windows/build.sh makes it")
    return path


def version():
    return re.search(r"Bimbleboo-(.+)-setup\.exe$", setup_path()).group(1)


def registry_keys(prefix):
    """Every key name in the prefix's registry files (their time stamps change on their own)."""
    keys = set()
    for hive in ("system.reg", "user.reg", "userdef.reg"):
        with open(os.path.join(prefix, hive), encoding="utf-8", errors="replace") as f:
            keys |= {(hive, line.split("]")[0] + "]") for line in f if line.startswith("[")}
    return keys


def files(prefix):
    root = os.path.join(prefix, "drive_c")
    found = set()
    for folder, dirs, names in os.walk(root):
        found |= {os.path.relpath(os.path.join(folder, n), root) for n in dirs + names}
    return found


class InstallerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_tools()
        cls.setup = setup_path()
        cls.prefix = tempfile.mkdtemp(prefix="bb-setup-prefix-")
        cached = wine_prefix()
        if os.path.exists(os.path.join(cached, "system.reg")):
            subprocess.run(["cp", "-a", cached + "/.", cls.prefix], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def session(self):
        s = WineSession(os.path.dirname(self.setup), self.prefix)
        # Wine would turn the Start-menu shortcut into a menu entry of this machine's desktop.
        s.extra_env["WINEDLLOVERRIDES"] += ";winemenubuilder.exe=d"
        return s

    def run_wine(self, s, *args):
        """Runs a Windows program to its end, and whatever it started."""
        proc = s.wine(*args)
        code = proc.wait(timeout=180)
        subprocess.run(["wineserver", "-w"], env=s.env(), timeout=180)
        return code

    def unix(self, path):
        """C:\\x\\y in the prefix as a Unix path."""
        self.assertRegex(path, r"^[Cc]:\\")
        return os.path.join(self.prefix, "drive_c", *path[3:].split("\\"))

    def reg_values(self, s, key):
        out = subprocess.run(["wine", "reg", "query", key], env=s.env(), stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        if out.returncode != 0:
            return None
        values = {}
        for line in out.stdout.splitlines():
            m = re.match(r"\s+(\S+)\s+(REG_\w+)\s+(.*)$", line)
            if m:
                values[m.group(1)] = int(m.group(3), 16) if m.group(2) == "REG_DWORD" else m.group(3)
        return values

    def test_setup_carries_icon_and_version_block(self):
        fixed, strings, translation = parse_version_block(
            subprocess.run(["wrestool", "--raw", "-x", "--type=16", self.setup], stdout=subprocess.PIPE,
                           check=True).stdout)
        self.assertEqual(fixed["file"], (4, 0, 0, 5))
        self.assertEqual(fixed["product"], (4, 0, 0, 5))
        for key, value in (("ProductName", "Bimbleboo"), ("CompanyName", "Bimbleboo developers"),
                           ("FileVersion", "4.00.0005"), ("ProductVersion", "4.00.0005"),
                           ("OriginalFilename", f"Bimbleboo-{version()}-setup.exe")):
            self.assertEqual(strings.get(key), value, key)
        self.assertEqual(translation, (0x0409, 1200))
        with open(os.path.join(REPO, "assets", "icon", "bimbleboo.ico"), "rb") as f:
            ico = f.read()
        size, offset = struct.unpack_from("<II", ico, 14)
        listing = subprocess.run(["wrestool", "-l", "--type=3", self.setup], stdout=subprocess.PIPE, text=True,
                                 check=True).stdout
        images = [subprocess.run(["wrestool", "--raw", "-x", *line.split()[:2], self.setup],
                                 stdout=subprocess.PIPE, check=True).stdout
                  for line in listing.splitlines() if line.startswith("--type=3")]
        self.assertIn(ico[offset: offset + size], images, "the installer does not show the program's icon")

    def test_install_play_uninstall(self):
        with self.session() as s:
            try:
                s.prepare_prefix()
                for scope in ("user", "everyone"):
                    with self.subTest(scope=scope):
                        self.round_trip(s, scope)
            finally:
                s.end_wine()

    def round_trip(self, s, scope):
        for_everyone = scope == "everyone"
        root = "HKLM" if for_everyone else "HKCU"
        files_before, keys_before = files(self.prefix), registry_keys(self.prefix)

        args = ["/S", "/ALLUSERS"] if for_everyone else ["/S"]
        self.assertEqual(self.run_wine(s, self.setup, *args), 0, "the silent install failed")

        entry = self.reg_values(s, rf"{root}\{UNINSTALL}")
        self.assertIsNotNone(entry, f"no entry under Apps ({root})")
        folder = self.unix(entry["InstallLocation"])
        expected_folder = r"C:\Program Files\Bimbleboo" if for_everyone else r"\AppData\Local\Programs\Bimbleboo"
        self.assertTrue(entry["InstallLocation"].endswith(expected_folder), entry["InstallLocation"])
        for name in ("Bimbleboo.exe", "data/images.ini", "sounds/alphabet.mp3", "sounds/words.mp3",
                     "sounds/meditation.mp3", "README-windows.txt", "CREDITS.txt", "LICENSE.txt"):
            self.assertTrue(os.path.exists(os.path.join(folder, name)), name)
        installed = sum(os.path.getsize(os.path.join(d, n)) for d, _, ns in os.walk(folder) for n in ns)
        self.assertEqual(entry["DisplayName"], "Bimbleboo")
        self.assertEqual(entry["DisplayVersion"], version())
        self.assertEqual(entry["Publisher"], "Bimbleboo developers")
        self.assertEqual(entry["DisplayIcon"], entry["InstallLocation"] + r"\Bimbleboo.exe,0")
        self.assertAlmostEqual(entry["EstimatedSize"], installed / 1024, delta=8)

        menus = (os.path.join(self.prefix, "drive_c", "ProgramData") if for_everyone
                 else os.path.join(self.prefix, "drive_c", "users", "*", "AppData", "Roaming"))
        links = glob.glob(os.path.join(menus, *START_MENU.split("\\")))
        self.assertEqual(len(links), 1, "no Start-menu shortcut")
        with open(links[0], "rb") as f:
            link = f.read()
        has_icon = struct.unpack_from("<I", link, 0x14)[0] & 0x40
        self.assertTrue(has_icon and "Bimbleboo.exe".encode("utf-16-le") in link,
                        "the shortcut does not carry the program's icon")
        grown_up = glob.glob(os.path.join(menus, *MAKE_IT_YOURS.split("\\")))
        self.assertEqual(len(grown_up), 1, "no Start-menu shortcut to the grown-up's window")
        with open(grown_up[0], "rb") as f:
            self.assertIn("/make-it-yours".encode("utf-16-le"), f.read())

        if not for_everyone:
            self.see_chooser(s, links[0])

        # Something of the parent's in the game's folder is not the uninstaller's to take.
        # (For everyone, so that the per-user round shows the folders made for it going.)
        theirs = os.path.join(folder, "our photos.txt")
        if for_everyone:
            with open(theirs, "w") as f:
                f.write("kept")

        quiet = entry["QuietUninstallString"]
        program, rest = re.match(r'"([^"]+)"\s*(.*)$', quiet).groups()
        self.assertEqual(self.run_wine(s, program, *rest.split()), 0, f"{quiet} failed")

        if for_everyone:
            self.assertEqual(os.listdir(folder) if os.path.isdir(folder) else "no folder", ["our photos.txt"],
                             "the uninstaller should take only its own files")
            os.remove(theirs)
            os.rmdir(folder)

        self.assertIsNone(self.reg_values(s, rf"{root}\{UNINSTALL}"), "the entry under Apps is left")
        self.assertEqual(registry_keys(self.prefix) - keys_before, set(), "registry keys left behind")
        # The uninstaller runs from a copy of itself in the user's Temp folder, as every
        # NSIS uninstaller does; the copy goes, its empty folder stays there.
        left = {p for p in files(self.prefix) - files_before
                if not (re.search(r"[/\\]Temp[/\\]~nsu\w*\.tmp$", p)
                        and not os.listdir(os.path.join(self.prefix, "drive_c", p)))}
        self.assertEqual(left, set(), "files left behind")

    def see_chooser(self, s, link):
        """The game, started from its Start-menu shortcut, shows the language chooser."""
        s.launched_at = time.monotonic()
        s.game_proc = s.wine("start", "/unix", link)
        flag_top = harness.px(H * 15 / 2 - 4950 / 2)
        us_left = harness.px(W * 15 / 2)
        try:
            s.wait_for(lambda: shown_at(s.screenshot(), picture(302), us_left, flag_top), 60)
        except AssertionError:
            self.fail("the installed game did not show the chooser")
        s.save_screenshot("setup-chooser.png")
        s.game_proc.wait(timeout=30)
        # The chooser's quit picture, in the top right corner, ends it.
        s.click(W - 37, 36)
        try:
            subprocess.run(["wineserver", "-w"], env=s.env(), timeout=30)
        except subprocess.TimeoutExpired:
            self.fail("the installed game did not end on the chooser's quit picture")


if __name__ == "__main__":
    unittest.main()
