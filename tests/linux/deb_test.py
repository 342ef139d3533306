"""The .deb on this machine: lintian finds nothing wrong with it; it installs,
runs from the menu's command, and goes away.

  BB_DEB=build/bimbleboo_4.0.5_amd64.deb /usr/bin/python3 tests/linux/deb_test.py -v

Needs root to install and remove the package.
"""
import os
import shutil
import subprocess
import sys
import unittest

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
sys.path.insert(0, os.path.join(REPO, "tests", "windows"))
import harness  # noqa: E402
from wine_test import shown_at  # noqa: E402

INSTALLED = [
    "/usr/games/bimbleboo",
    "/usr/lib/games/bimbleboo/bimbleboo",
    "/usr/lib/games/bimbleboo/README.txt",
    "/usr/lib/games/bimbleboo/data/images.ini",
    "/usr/lib/games/bimbleboo/sounds/alphabet.mp3",
    "/usr/share/games/bimbleboo/data/images.ini",
    "/usr/share/games/bimbleboo/sounds/alphabet.mp3",
    "/usr/share/games/bimbleboo/sounds/words.mp3",
    "/usr/share/games/bimbleboo/sounds/meditation.mp3",
    "/usr/share/applications/org.bimbleboo.Bimbleboo.desktop",
    "/usr/share/applications/org.bimbleboo.Bimbleboo.MakeItYours.desktop",
    "/usr/share/metainfo/org.bimbleboo.Bimbleboo.metainfo.xml",
    "/usr/share/icons/hicolor/48x48/apps/bimbleboo.png",
    "/usr/share/icons/hicolor/256x256/apps/bimbleboo.png",
    "/usr/share/icons/hicolor/scalable/apps/bimbleboo.svg",
    "/usr/share/man/man6/bimbleboo.6.gz",
    "/usr/share/doc/bimbleboo/copyright",
    "/usr/share/doc/bimbleboo/changelog.gz",
    "/usr/share/doc/bimbleboo/CREDITS",
]
FOLDERS = ["/usr/lib/games/bimbleboo", "/usr/share/games/bimbleboo", "/usr/share/doc/bimbleboo"]

# Informational lintian tags we keep, each for the reason given in cmake/install.cmake.
LINTIAN_INFO_KEPT = {"package-contains-documentation-outside-usr-share-doc"}
# The same for the menu entry's and the AppStream metadata's validators.
APPSTREAM_KEPT = {"cid-contains-uppercase-letter"}
DESKTOP_HINTS_KEPT = {"contains more than one main category"}


def unkept_findings(out, kept):
    """A validator's finding lines ("P: id:3: tag ..." or "file: hint: ...") that name none of the kept ones."""
    lines = [line for line in out.splitlines()
             if line[:2] in ("E:", "W:", "I:", "P:") or ": hint: " in line or ": error: " in line
             or ": warning: " in line]
    return [line for line in lines if not any(k in line for k in kept)]


def dpkg(*args):
    return subprocess.run(["dpkg", *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def package():
    deb = os.environ.get("BB_DEB")
    if not deb or not os.path.exists(deb):
        raise unittest.SkipTest("set BB_DEB to the package")
    return deb


class DebTest(unittest.TestCase):
    def test_lintian_finds_no_error_or_warning(self):
        deb = package()
        if not shutil.which("lintian"):
            self.fail("lintian is missing (tools/linux/package.sh installs it)")
        out = subprocess.run(["lintian", "--display-info", "--pedantic", deb], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True).stdout
        findings = [line for line in out.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")]
        unexplained = [line for line in findings
                       if not (line.startswith("I:") and line.split()[2] in LINTIAN_INFO_KEPT)]
        self.assertEqual(unexplained, [], out)

    def test_install_run_remove(self):
        deb = package()
        depends = subprocess.run(["dpkg-deb", "--field", deb, "Depends"], stdout=subprocess.PIPE,
                                 text=True, check=True).stdout
        for lib in ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0"):
            self.assertIn(lib, depends)

        result = dpkg("-i", deb)
        self.assertEqual(result.returncode, 0, result.stdout)
        try:
            for path in INSTALLED:
                self.assertTrue(os.path.exists(path), path)
            self.assertEqual(os.path.realpath("/usr/games/bimbleboo"), "/usr/lib/games/bimbleboo/bimbleboo")
            self.check_metadata()
            self.see_chooser()
        finally:
            result = dpkg("-r", "bimbleboo")
        self.assertEqual(result.returncode, 0, result.stdout)
        for path in INSTALLED:
            self.assertFalse(os.path.lexists(path), f"{path} left behind")
        for folder in FOLDERS:
            self.assertFalse(os.path.exists(folder), f"{folder} left behind")

    def check_metadata(self):
        """The menu entry and the AppStream metadata pass their validators with nothing but the kept findings."""
        checks = ((["desktop-file-validate", "/usr/share/applications/org.bimbleboo.Bimbleboo.desktop"],
                   DESKTOP_HINTS_KEPT),
                  (["desktop-file-validate", "/usr/share/applications/org.bimbleboo.Bimbleboo.MakeItYours.desktop"],
                   DESKTOP_HINTS_KEPT),
                  (["appstreamcli", "validate", "--no-net", "--pedantic",
                    "/usr/share/metainfo/org.bimbleboo.Bimbleboo.metainfo.xml"], APPSTREAM_KEPT))
        for command, kept in checks:
            if not shutil.which(command[0]):
                self.fail(f"{command[0]} is missing (tools/linux/package.sh installs it)")
            result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            self.assertEqual(result.returncode, 0, result.stdout)
            self.assertEqual(unkept_findings(result.stdout, kept), [], result.stdout)
        # Until the project has a web home, the metadata points nowhere: an
        # assumed address would send software centres to someone else's site.
        with open("/usr/share/metainfo/org.bimbleboo.Bimbleboo.metainfo.xml", encoding="utf-8") as f:
            self.assertNotIn("://", f.read())

    def see_chooser(self):
        """The installed command, started from elsewhere, finds its data and gets to the chooser."""
        flag = Image.open(os.path.join(REPO, "assets", "pictures", "302.jpg")).convert("RGB")
        with harness.Session(1024, 768, game="/usr/games/bimbleboo", start_game=False) as s:
            here = os.getcwd()
            os.chdir(s.tmp)
            try:
                s.launch()
            finally:
                os.chdir(here)
            try:
                s.wait_for(lambda: shown_at(s.screenshot(), flag, harness.px(15360 / 2),
                                            harness.px(11520 / 2 - 4950 / 2)), 60)
            except AssertionError:
                self.fail("chooser not seen; the game said:\n" + s.game_output())
            s.save_screenshot("deb-chooser.png")
            # The desktop matches the running game to its menu entry by its
            # class (X) or app id (Wayland), so that what it remembers for
            # the entry (GNOME's "Allow inhibiting shortcuts") is found again.
            self.assertEqual(window_class(s), desktop_entry_key("StartupWMClass"))


def desktop_entry_key(key):
    with open("/usr/share/applications/org.bimbleboo.Bimbleboo.desktop") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.strip().split("=", 1)[1]
    return None


def window_class(session):
    """The class part of the game window's WM_CLASS."""
    ids = subprocess.run(["xdotool", "search", "--name", "^B$"], env=session.env(), stdout=subprocess.PIPE,
                         text=True).stdout.split()
    for wid in ids:
        out = subprocess.run(["xprop", "-id", wid, "WM_CLASS"], env=session.env(), stdout=subprocess.PIPE,
                             text=True).stdout
        if "=" in out:
            return out.split("=", 1)[1].split(",")[-1].strip().strip('"')
    return None


if __name__ == "__main__":
    unittest.main()
