"""The .deb on this machine: installs, runs from the menu's command, and goes away.

  BB_DEB=build/bimbleboo_4.0.5_amd64.deb /usr/bin/python3 tests/linux/deb_test.py -v

Needs root: it really installs and removes the package.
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
    "/usr/bin/bimbleboo",
    "/usr/lib/bimbleboo/bimbleboo",
    "/usr/lib/bimbleboo/data/images.ini",
    "/usr/lib/bimbleboo/sounds/alphabet.mp3",
    "/usr/lib/bimbleboo/sounds/words.mp3",
    "/usr/lib/bimbleboo/sounds/meditation.mp3",
    "/usr/share/applications/org.bimbleboo.Bimbleboo.desktop",
    "/usr/share/metainfo/org.bimbleboo.Bimbleboo.metainfo.xml",
    "/usr/share/icons/hicolor/48x48/apps/bimbleboo.png",
    "/usr/share/icons/hicolor/256x256/apps/bimbleboo.png",
    "/usr/share/icons/hicolor/scalable/apps/bimbleboo.svg",
]


def dpkg(*args):
    return subprocess.run(["dpkg", *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


class DebTest(unittest.TestCase):
    def test_install_run_remove(self):
        deb = os.environ.get("BB_DEB")
        if not deb or not os.path.exists(deb):
            self.skipTest("set BB_DEB to the package")
        depends = subprocess.run(["dpkg-deb", "--field", deb, "Depends"], stdout=subprocess.PIPE,
                                 text=True, check=True).stdout
        for lib in ("libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0"):
            self.assertIn(lib, depends)

        result = dpkg("-i", deb)
        self.assertEqual(result.returncode, 0, result.stdout)
        try:
            for path in INSTALLED:
                self.assertTrue(os.path.exists(path), path)
            self.assertEqual(os.path.realpath("/usr/bin/bimbleboo"), "/usr/lib/bimbleboo/bimbleboo")
            if shutil.which("desktop-file-validate"):
                check = subprocess.run(["desktop-file-validate",
                                        "/usr/share/applications/org.bimbleboo.Bimbleboo.desktop"],
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                self.assertEqual(check.returncode, 0, check.stdout)
            if shutil.which("appstreamcli"):
                check = subprocess.run(["appstreamcli", "validate", "--no-net",
                                        "/usr/share/metainfo/org.bimbleboo.Bimbleboo.metainfo.xml"],
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
                self.assertEqual(check.returncode, 0, check.stdout)
            self.see_chooser()
        finally:
            result = dpkg("-r", "bimbleboo")
        self.assertEqual(result.returncode, 0, result.stdout)
        for path in INSTALLED:
            self.assertFalse(os.path.lexists(path), f"{path} left behind")
        self.assertFalse(os.path.exists("/usr/lib/bimbleboo"), "/usr/lib/bimbleboo left behind")

    def see_chooser(self):
        """The installed command, started from elsewhere, finds its data and gets to the chooser."""
        flag = Image.open(os.path.join(REPO, "assets", "pictures", "302.jpg")).convert("RGB")
        with harness.Session(1024, 768, game="/usr/bin/bimbleboo", start_game=False) as s:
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
