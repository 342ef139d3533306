"""The Windows build, checked from Linux.

ResourcesTest reads the program file's icon and version block back, as
Explorer would. WineRunTest unpacks the zip and plays the 32-bit game under
Wine in Xvfb: loading screen, chooser, a flag click, a key's picture at its
computed place, and the keyboard filter swallowing the system keys.

  BB_WIN_EXE=build/win-i686/Bimbleboo.exe /usr/bin/python3 tests/windows/wine_test.py -v

BB_WIN_ARCH=win64 checks the 64-bit build instead (needs Debian's wine64);
BB_WIN_ZIP (default: the zip beside the build folder) is what gets unpacked;
BB_WINEPREFIX (default: a cached 32-bit prefix) is the Wine prefix;
BB_E2E_SHOTS keeps the screenshots for people to look at.
"""
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

from PIL import Image, ImageChops, ImageStat

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(REPO, "tests", "e2e"))
import harness  # noqa: E402

PICTURES = os.path.join(REPO, "assets", "pictures")
W, H = 1024, 768
# win32 (the game's home) or win64: which build, zip and Wine prefix to use.
ARCH = os.environ.get("BB_WIN_ARCH", "win32")


def exe_path():
    folder = "win-i686" if ARCH == "win32" else "win-x86_64"
    path = os.environ.get("BB_WIN_EXE", os.path.join(REPO, "build", folder, "Bimbleboo.exe"))
    if not os.path.exists(path):
        raise unittest.SkipTest(f"no Windows build at {path}")
    return path


def wrestool(*args):
    return subprocess.run(["wrestool", "--raw", *args, exe_path()], stdout=subprocess.PIPE, check=True).stdout


def parse_version_block(data):
    """The fixed file info and the string table of a VS_VERSION_INFO resource."""
    at = data.index(struct.pack("<I", 0xFEEF04BD))
    fields = struct.unpack_from("<13I", data, at)
    fixed = {
        "file": (fields[2] >> 16, fields[2] & 0xFFFF, fields[3] >> 16, fields[3] & 0xFFFF),
        "product": (fields[4] >> 16, fields[4] & 0xFFFF, fields[5] >> 16, fields[5] & 0xFFFF),
        "flags": fields[7], "os": fields[8], "type": fields[9],
    }
    strings = {}
    # Resource compilers write the table's name in either case.
    table = data.lower().index("040904b0".encode("utf-16-le"))
    pos = table + 18
    end = data.index("VarFileInfo".encode("utf-16-le"))
    while pos < end - 6:
        pos = (pos + 3) & ~3
        length, value_len, _ = struct.unpack_from("<HHH", data, pos)
        if length == 0:
            break
        entry = data[pos + 6: pos + length].decode("utf-16-le")
        key, _, rest = entry.partition("\0")
        strings[key] = rest.strip("\0")
        pos += length
    value = (data.index("Translation".encode("utf-16-le")) + 24 + 3) & ~3
    translation = struct.unpack_from("<HH", data, value)
    return fixed, strings, translation


class ResourcesTest(unittest.TestCase):
    def test_version_block(self):
        fixed, strings, translation = parse_version_block(wrestool("-x", "--type=16"))
        self.assertEqual(fixed["file"], (4, 0, 0, 5))
        self.assertEqual(fixed["product"], (4, 0, 0, 5))
        self.assertEqual(fixed["flags"], 0)
        self.assertEqual(fixed["os"], 0x00000004)   # VOS__WINDOWS32
        self.assertEqual(fixed["type"], 0x00000001)  # VFT_APP
        self.assertEqual(strings, {
            "CompanyName": "Bimbleboo developers", "ProductName": "Bimbleboo",
            "FileVersion": "4.00.0005", "ProductVersion": "4.00.0005",
            "InternalName": "Bimbleboo", "OriginalFilename": "Bimbleboo.exe"})
        self.assertEqual(translation, (0x0409, 1200))

    def test_icon_group_1_holds_image_30001_of_the_icon_file(self):
        listing = subprocess.run(["wrestool", "-l", exe_path()], stdout=subprocess.PIPE, text=True, check=True).stdout
        self.assertIn("--type=14 --name=1 ", listing)
        self.assertIn("--type=3 --name=30001 --language=0 ", listing)
        with open(os.path.join(REPO, "assets", "icon", "bimbleboo.ico"), "rb") as f:
            ico = f.read()
        size, offset = struct.unpack_from("<II", ico, 14)
        self.assertEqual(wrestool("-x", "--type=3", "--name=30001"), ico[offset: offset + size])
        group = wrestool("-x", "--type=14", "--name=1")
        self.assertEqual(group, ico[:6] + ico[6:18] + struct.pack("<H", 30001))
        # 48 by 48, 24-bit colour over a 1-bit mask: a DIB 96 rows high.
        width, height, planes, bits = struct.unpack_from("<iiHH", ico, offset + 4)
        self.assertEqual((width, height, planes, bits), (48, 96, 1, 24))

    def test_manifest_declares_dpi_awareness(self):
        manifest = wrestool("-x", "--type=24", "--name=1").decode()
        self.assertRegex(manifest, r"<dpiAware[^>]*>true</dpiAware>")


def picture(number):
    return Image.open(os.path.join(PICTURES, f"{number}.jpg")).convert("RGB")


def mean_difference(shot, pic, left, top):
    """Mean difference per channel between a picture and the screen under it."""
    crop = shot.crop((left, top, left + pic.width, top + pic.height))
    return sum(ImageStat.Stat(ImageChops.difference(crop, pic)).mean) / 3


def shown_at(shot, pic, left, top, tolerance=6.0, slack=1):
    """True if pic is on screen at (left, top), give or take a pixel of rounding."""
    return any(mean_difference(shot, pic, left + dx, top + dy) < tolerance
               for dx in range(-slack, slack + 1) for dy in range(-slack, slack + 1))


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return f.read().split()


def wine_prefix():
    cache = os.environ.get("BB_MINGW_CACHE", "/var/cache/bimbleboo-mingw")
    return os.environ.get("BB_WINEPREFIX", os.path.join(cache, f"wineprefix-{ARCH}"))


class WineSession(harness.Session):
    """The harness's X server and window manager, with the game run by Wine."""

    def __init__(self, folder, prefix, width=W, height=H):
        super().__init__(width, height, game=os.path.join(folder, "Bimbleboo.exe"), start_game=False,
                         env={"WINEPREFIX": prefix, "WINEARCH": ARCH, "WINEDEBUG": "-all",
                              "WINEDLLOVERRIDES": "mscoree,mshtml="})
        self.folder = folder
        self.log = open(os.path.join(self.tmp, "wine.log"), "w+")

    def env(self, **more):
        e = super().env(**more)
        # Wine sees the Unix root as drive Z:.
        e["SDL_DISKAUDIOFILE"] = "Z:" + self.audio_file.replace("/", "\\")
        return e

    def wine(self, *args, **kw):
        return subprocess.Popen(["wine", *args], env=self.env(), cwd=self.folder,
                                stdout=self.log, stderr=subprocess.STDOUT, **kw)

    def launch(self):
        self.launched_at = time.monotonic()
        self.game_proc = self.wine(self.game)
        self.procs.append(self.game_proc)
        return self.game_proc

    def prepare_prefix(self):
        """A 32-bit prefix, made once and kept (it takes a while and a lot of disk)."""
        if not os.path.exists(os.path.join(self.extra_env["WINEPREFIX"], "system.reg")):
            subprocess.run(["wineboot", "-i"], env=self.env(), check=True, timeout=300,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env(), timeout=120)

    def set_dpi(self, dpi):
        """The desktop's scale, as the display settings write it (a private prefix only)."""
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi), "/f"], env=self.env(), check=True, timeout=120,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env(), timeout=120)
        self.tpp = 1440 / dpi

    def end_wine(self):
        subprocess.run(["wineserver", "-k"], env=self.env(), timeout=60)
        self.log.close()


def require_tools():
    for tool in ("wine", "wrestool", "Xvfb", "openbox", "xdotool", "import"):
        if not shutil.which(tool):
            raise unittest.SkipTest(f"{tool} is missing (tools/windows/build.sh installs it)")


class WineRunTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        require_tools()
        exe = exe_path()
        zips = sorted(glob.glob(os.path.join(REPO, "build", f"Bimbleboo-*-{ARCH}.zip")))
        zip_path = os.environ.get("BB_WIN_ZIP", zips[-1] if zips else "")
        if not os.path.exists(zip_path):
            raise unittest.SkipTest(f"no Bimbleboo-*-{ARCH}.zip: tools/windows/build.sh makes it")
        cls.unpacked = tempfile.mkdtemp(prefix="bb-wine-")
        with zipfile.ZipFile(zip_path) as z:
            z.extractall(cls.unpacked)
        # The zip unpacks into one folder named after it, not loose into the folder it is opened in.
        top = os.path.splitext(os.path.basename(zip_path))[0]
        if os.listdir(cls.unpacked) != [top]:
            raise AssertionError(f"{zip_path} should unpack into {top}/ alone, not {os.listdir(cls.unpacked)}")
        cls.folder = os.path.join(cls.unpacked, top)
        for name in ("README-windows.txt", "CREDITS.txt", "LICENSE.txt", "data/images.ini"):
            if not os.path.exists(os.path.join(cls.folder, name)):
                raise AssertionError(f"{zip_path} lacks {top}/{name}")
        # The zip is what people get; the test runs what it holds, which must be this build.
        with open(exe, "rb") as a, open(os.path.join(cls.folder, "Bimbleboo.exe"), "rb") as b:
            if a.read() != b.read():
                raise AssertionError(f"{zip_path} holds another Bimbleboo.exe than {exe}")
        cls.probe = os.path.join(os.path.dirname(exe), "key_probe.exe")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.unpacked, ignore_errors=True)

    def shot(self, s, name):
        return s.save_screenshot(f"wine-{name}.png")

    def wait_for_picture(self, s, pic, left, top, what, timeout=60):
        last = None

        def seen():
            nonlocal last
            last = s.screenshot()
            return shown_at(last, pic, left, top)
        try:
            s.wait_for(seen, timeout, f"{what} not seen")
        except AssertionError:
            folder = os.environ.get("BB_E2E_SHOTS")
            if folder and last is not None:
                os.makedirs(folder, exist_ok=True)
                last.save(os.path.join(folder, f"wine-failed-{what.replace(' ', '-')}.png"))
            raise AssertionError(f"{what} not seen; game output:\n{s.game_output()}")

    def test_plays_under_wine(self):
        with WineSession(self.folder, wine_prefix()) as s:
            s.prepare_prefix()
            s.launch()
            try:
                self.play(s)
            finally:
                s.end_wine()

    def play(self, s):
        px = harness.px
        # Loading screen: the banner 45 twips inside the frame, 1020 below its top.
        banner = picture(401)
        frame_left, frame_top = W * 15 / 2 - 7455 / 2, H * 15 / 2 - 3855 / 2
        self.wait_for_picture(s, banner, px(frame_left + 45), px(frame_top + 1020), "loading screen")
        self.shot(s, "loading")

        # Chooser: the flags meet at the centre line, centred vertically.
        flag_top = px(H * 15 / 2 - 4950 / 2)
        uk_left, us_left = px(W * 15 / 2 - 4470), px(W * 15 / 2)
        self.wait_for_picture(s, picture(302), us_left, flag_top, "chooser")
        shot = self.shot(s, "chooser")
        self.assertTrue(shown_at(shot, picture(300), uk_left, flag_top), "British flag missing")
        self.check_window_icon(s)

        s.click(uk_left + 149, flag_top + 150)
        # A key: its picture centred across, its top 1500 twips above the centre.
        s.move(W // 2, H // 2)
        time.sleep(1.0)
        s.key("a")
        apple = picture(1)
        left = px(W * 15 / 2 - apple.width * 15 / 2)
        top = px(H * 15 / 2 - apple.height * 15 / 2 - 1500)
        self.wait_for_picture(s, apple, left, top, "picture for a", timeout=20)
        self.shot(s, "key-a")
        self.assertGreater(harness.rms(s.audio()[-44100:]), 0, "the game played nothing")

        self.check_other_programs_miss_system_keys(s)

    def test_shrinks_the_picture_on_a_scaled_small_screen(self):
        """150 % on a 1280 x 720 screen: 480 pixels high to the shrink rule, as
        the system's scaling shows it; the game draws at 10 twips per pixel."""
        base = wine_prefix()
        prefix = tempfile.mkdtemp(prefix="bb-wine-dpi-")
        try:
            # The registry change stays in a copy: other runs share the cached prefix.
            if os.path.exists(os.path.join(base, "system.reg")):
                shutil.rmtree(prefix)
                shutil.copytree(base, prefix, symlinks=True)
            with WineSession(self.folder, prefix, 1280, 720) as s:
                s.prepare_prefix()
                s.set_dpi(144)
                s.launch()
                try:
                    self.play_scaled(s)
                finally:
                    s.end_wine()
        finally:
            shutil.rmtree(prefix, ignore_errors=True)

    def play_scaled(self, s):
        sw, sh = s.width * s.tpp, s.height * s.tpp  # 12800 x 7200 twips
        uk = harness.edges(sw / 2 - 4470, sh / 2 - 4950 / 2, 4470, 4950, s.tpp)
        us = harness.edges(sw / 2, sh / 2 - 4950 / 2, 4470, 4950, s.tpp)
        flag = harness.scaled(picture(302), us)
        self.wait_for_picture(s, flag, us[0], us[1], "scaled chooser")
        self.shot(s, "chooser-144dpi")
        s.click((uk[0] + uk[2]) // 2, (uk[1] + uk[3]) // 2)
        s.move(s.width // 2, s.height // 2)
        time.sleep(1.0)
        s.key("c")
        # 800 x 529 at 0.6, centred, 1500 twips above the centre: its top is off the screen.
        w, hgt = 800 * 15 * 0.6, 529 * 15 * 0.6
        box = harness.edges(sw / 2 - w / 2, sh / 2 - hgt / 2 - 1500, w, hgt, s.tpp)
        self.assertEqual(box, (280, -28, 1000, 448))
        cat = harness.scaled(picture(3), box)
        letterbox_top = harness.px(sh - 3600, s.tpp)
        visible = (0, 0, s.width, letterbox_top)

        errors = []

        def seen():
            errors.append(harness.picture_error(s.screenshot(), cat, box[0], box[1], visible))
            return errors[-1] < 8
        try:
            s.wait_for(seen, 20)
        except AssertionError:
            self.shot(s, "failed-cat-144dpi")
            raise AssertionError(f"the shrunk picture is not where the formulas put it (differs by {errors[-1]:.1f})")
        shot = self.shot(s, "cat-1280x720-144dpi")
        here, off = harness.placement(shot, cat, box[0], box[1], visible)
        self.assertLess(here, off)
        # Nothing of a larger picture just beside the shrunk one.
        self.assertEqual(shot.getpixel((box[0] - 3, 200)), (255, 255, 255))

    def check_window_icon(self, s):
        """The game's window carries the program's icon: Wine hands it to X as _NET_WM_ICON."""
        window = subprocess.run(["xdotool", "search", "--name", "^B$"], env=s.env(), stdout=subprocess.PIPE,
                                text=True).stdout.split()
        self.assertTrue(window, "no window titled B")
        out = subprocess.run(["xprop", "-id", window[0], "-notype", "-f", "_NET_WM_ICON", "32c", " $0+",
                              "_NET_WM_ICON"], env=s.env(), stdout=subprocess.PIPE, text=True).stdout
        values = [int(v) for v in out.partition(" ")[2].replace(",", " ").split()]
        self.assertGreaterEqual(len(values), 2 + 16 * 16, f"no icon on the window: {out!r}")
        width, height, pixels = values[0], values[1], values[2:]
        self.assertEqual(width, height)
        argb = lambda x, y: [(pixels[y * width + x] >> shift) & 0xFF for shift in (24, 16, 8, 0)]
        self.assertEqual(argb(0, 0)[0], 0, "the rounded corner should be transparent")
        alpha, red, green, blue = argb(1, height // 2)
        self.assertTrue(alpha == 255 and green > red + 40 and green > blue + 40,
                        f"the icon's edge should be green, not {(red, green, blue)}")

    def check_other_programs_miss_system_keys(self, s):
        """The filter is desktop-wide: another program gets plain keys only."""
        if not os.path.exists(self.probe):
            self.fail(f"{self.probe} missing: tools/windows/build.sh builds it")
        out = os.path.join(s.tmp, "keys.txt")
        probe = s.wine(self.probe, "Z:" + out.replace("/", "\\"))
        s.procs.append(probe)
        s.wait_for(lambda: "ready" in read_lines(out), 30, "key probe did not start")
        time.sleep(1.0)
        s.xdo("search", "--sync", "--name", "KeyProbe", "windowactivate", "--sync")
        # Each key waits out the game's 600 ms input block.
        # Ctrl+C must arrive as a plain C: the Ctrl is swallowed, the C is not.
        for key in ("x", "F12", "Super_L", "Super_R", "Menu", "Control_L", "Control_R", "ctrl+c", "y"):
            s.key(key)
            time.sleep(0.8)
        s.wait_for(lambda: "89" in read_lines(out), 10, "the probe missed the plain keys")
        seen = [int(v) for v in read_lines(out) if v.isdigit()]
        self.assertEqual(seen, [0x58, 0x43, 0x59], "swallowed keys reached another program")

        # Quitting gives the keys back: the quit picture is the rightmost in the top right corner.
        s.click(W - 32, 50)
        s.wait_for(lambda: not s.running(), 20, "the game did not end on its quit picture")
        s.xdo("search", "--sync", "--name", "KeyProbe", "windowactivate", "--sync")
        for key in ("F12", "Control_L"):
            s.key(key)
        s.wait_for(lambda: "17" in read_lines(out), 10, "the keys did not come back")
        seen = [int(v) for v in read_lines(out) if v.isdigit()]
        self.assertEqual(seen[3:], [123, 17])


    def test_a_hung_game_gives_the_keys_back(self):
        # The game's thread stopped for good (its test-only switch): the filter,
        # on a thread of its own, would swallow the keys for ever; the watchdog
        # must let them through and end the game within 6 s of the stop.
        with WineSession(self.folder, wine_prefix()) as s:
            s.prepare_prefix()
            hang = os.path.join(s.tmp, "hang")
            s.extra_env["BB_TEST_HANG_FILE"] = "Z:" + hang.replace("/", "\\")
            out = os.path.join(s.tmp, "keys.txt")
            try:
                s.launch()
                flag_top = harness.px(H * 15 / 2 - 4950 / 2)
                self.wait_for_picture(s, picture(302), harness.px(W * 15 / 2), flag_top, "chooser")
                s.click(harness.px(W * 15 / 2 - 4470) + 149, flag_top + 150)
                time.sleep(1.0)
                probe = s.wine(self.probe, "Z:" + out.replace("/", "\\"))
                s.procs.append(probe)
                s.wait_for(lambda: "ready" in read_lines(out), 30, "key probe did not start")
                s.xdo("search", "--sync", "--name", "KeyProbe", "windowactivate", "--sync")
                s.key("F12")
                time.sleep(0.8)
                self.assertNotIn("123", read_lines(out), "F12 reached another program while the game ran")

                open(hang, "w").close()
                s.wait_for(lambda: "the user-interface thread stops here" in s.game_output(), 10,
                           "the game's thread did not stop")
                stopped = time.monotonic()
                heard_at = None
                while heard_at is None and time.monotonic() - stopped < 12:
                    subprocess.run(["xdotool", "search", "--name", "KeyProbe", "windowactivate"], env=s.env(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    s.key("F12")
                    time.sleep(0.1)
                    if "123" in read_lines(out):
                        heard_at = time.monotonic() - stopped
                self.assertIsNotNone(heard_at, "F12 never came back to the other program")
                print(f"under Wine F12 reached the other program {heard_at:.1f} s after the stop")
                self.assertLess(heard_at, 6.0)
                s.wait_for(lambda: not s.running(), 10, "the hung game did not end")
                self.assertEqual(s.game_proc.returncode, 3, s.game_output())
            finally:
                s.end_wine()


class WineGuardsTest(unittest.TestCase):
    """The guards around the game under Wine, on two screens (Xorg's dummy
    driver): the other screen covered, one copy at a time, and the calls that
    take the accessibility shortcuts away made without touching the profile."""

    setUpClass = classmethod(WineRunTest.setUpClass.__func__)
    tearDownClass = classmethod(WineRunTest.tearDownClass.__func__)

    def test_guards_on_two_screens(self):
        import screens_test
        import two_screens

        class Session(two_screens.DummyScreens, WineSession):
            pass

        s = Session(self.folder, wine_prefix())
        s.extra_env["WINEDEBUG"] = "+system"
        with s:
            s.prepare_prefix()
            other = screens_test.OtherProgram(s)
            try:
                s.launch()
                flag_top = harness.px(H * 15 / 2 - 4950 / 2)
                self.wait_for_picture_on(s, picture(302), harness.px(W * 15 / 2), flag_top, "chooser")
                game = screens_test.game_window(s)
                self.assertEqual(len(game), 1)
                shot = s.save_screenshot("wine-two-screens.png")
                self.assertTrue(screens_test.is_colour(screens_test.region(shot, two_screens.OTHER), (255,) * 3),
                                "the second screen is not covered in white")
                x, y, w, h = two_screens.OTHER
                s.click(x + w // 2, y + h // 2)
                time.sleep(0.5)
                self.assertEqual(other.count_clicks(), 0, "a click on the cover reached the other program")
                self.assertEqual(screens_test.active_window(s), game[0], "a click on the cover took the keyboard")

                # Wine 8 hands a foreground change of its own windows to no X
                # window manager, so coming to the front is proved on Linux only.
                start = time.monotonic()
                code = s.wine(s.game).wait(timeout=30)
                seconds = time.monotonic() - start
                print(f"second start under Wine ended after {seconds * 1000:.0f} ms")
                self.assertEqual(code, 0)
                self.assertLess(seconds, 2.0)
                self.assertEqual(screens_test.game_window(s), game, "a second game window appeared")

                s.click(harness.px(W * 15 / 2) + 149, flag_top + 150)
                time.sleep(1.0)
                s.click(W - 32, 50)  # the quit picture
                s.wait_for(lambda: not s.running(), 20, "the game did not end on its quit picture")
                s.wait_for(lambda: screens_test.is_colour(screens_test.region(s.screenshot(), two_screens.OTHER, 40),
                                                          screens_test.OTHER_COLOUR), 10,
                           "the other program did not come back")
                s.click(x + w // 2, y + h // 2)
                s.wait_for(lambda: other.count_clicks() == 1, 5, "the other program hears no clicks after quit")
            finally:
                other.close()
                s.end_wine()
            self.check_access_calls(os.path.join(s.tmp, "wine.log"))

    def wait_for_picture_on(self, s, pic, left, top, what):
        s.wait_for(lambda: shown_at(s.screenshot(), pic, left, top), 60, f"{what} not seen")

    def check_access_calls(self, log):
        """Sticky, Filter and Toggle Keys read (58, 50, 52) and any change (59, 51,
        53) made with 0 as the last argument: never written to the profile."""
        import re
        with open(log, errors="replace") as f:
            calls = re.findall(r"SystemParametersInfo \((5[0-9]), (\d+), \S+, (\d+)\) ret (\d+)", f.read())
        calls = [c for c in calls if c[0] in ("50", "51", "52", "53", "58", "59")]
        print("accessibility calls (action, size, fWinIni, result):", calls)
        self.assertEqual({c[0] for c in calls if c[0] in ("50", "52", "58")}, {"50", "52", "58"})
        self.assertTrue(all(c[2] == "0" for c in calls), calls)


def short_version():
    """major.minor.revision of the version written in the top CMakeLists.txt."""
    import re
    with open(os.path.join(REPO, "CMakeLists.txt")) as f:
        major, minor, _, revision = re.search(r"VERSION (\d+)\.(\d+)\.(\d+)\.(\d+)", f.read()).groups()
    return f"{major}.{minor}.{revision}"


class WineOptionsTest(unittest.TestCase):
    """/version, /check and an unknown option under Wine: each answer is a
    message box, read back by box_reader.exe, a second program that presses
    its button. (Wine reports every accessibility shortcut off, so what the
    report says of shortcuts the game switches off is proved by the unit tests.)"""

    setUpClass = classmethod(WineRunTest.setUpClass.__func__)
    tearDownClass = classmethod(WineRunTest.tearDownClass.__func__)

    def answer(self, s, *args):
        """(exit code, text of the message box) of the game started with `args`."""
        out = os.path.join(s.tmp, "box.txt")
        reader = os.path.join(os.path.dirname(os.path.abspath(exe_path())), "box_reader.exe")
        reader = s.wine(reader, "Z:" + out.replace("/", "\\"))
        code = s.wine(s.game, *args).wait(timeout=120)
        self.assertEqual(reader.wait(timeout=120), 0, f"no message box for {args}")
        with open(out, encoding="utf-8") as f:
            return code, f.read()

    def test_options_answer_in_a_message_box(self):
        with WineSession(self.folder, wine_prefix()) as s:
            s.prepare_prefix()
            try:
                self.assertEqual(self.answer(s, "/version"), (0, f"Bimbleboo {short_version()}\n"))
                code, text = self.answer(s, "/check")
                print(text)
                self.assertEqual(code, 0)
                for said in ("Desktop: Windows\n", "Sticky Keys", "Filter Keys", "Toggle Keys", "Ctrl+Alt+Del"):
                    self.assertIn(said, text)
                code, text = self.answer(s, "/Frobnicate")
                self.assertEqual(code, 2)
                self.assertTrue(text.startswith("Bimbleboo.exe: unknown option '/Frobnicate'\nUsage: "), text)
            finally:
                s.end_wine()


if __name__ == "__main__":
    unittest.main()
