"""The lock-down on a Wayland desktop, as a GNOME or sway session starts the game.

Headless sway with XWayland, as the unprivileged user bbtest. The desktop's
shortcuts are bindings that touch files; one control binding is marked
--inhibited and must fire whatever the game holds. The game is started with
both DISPLAY and WAYLAND_DISPLAY set and no SDL_VIDEODRIVER.
"""
import os
import time
import unittest

import harness
from sway_desktop import SwayDesktop

REPO = harness.REPO

# What a child can reach: the listed keys alone, and the desktop's shortcuts made with them.
SHORTCUTS = {
    "F12": ("F12", ()),
    "Menu": ("Menu", ()),
    "Super_L": ("Super_L", ()),
    "Super_R": ("Super_R", ()),
    "Control_L": ("Control_L", ()),
    "Control_R": ("Control_R", ()),
    "Super_Return": ("Return", ("logo",)),
    "Super_d": ("d", ("logo",)),
    "Ctrl_Alt_t": ("t", ("ctrl", "alt")),
}
BINDINGS = {
    "F12": "F12", "Menu": "Menu",
    "Super_L": "--release Super_L", "Super_R": "--release Super_R",
    "Control_L": "--release Control_L", "Control_R": "--release Control_R",
    "Super_Return": "Mod4+Return", "Super_d": "Mod4+d", "Ctrl_Alt_t": "Ctrl+Alt+t",
}
CONFIG = "\n".join(f"bindsym {keys} exec touch {{files}}/{name}" for name, keys in BINDINGS.items()) + \
    "\nbindsym --inhibited Pause exec touch {files}/control\n"


def startup_wm_class():
    with open(os.path.join(REPO, "tools", "linux", "org.bimbleboo.Bimbleboo.desktop")) as f:
        for line in f:
            if line.startswith("StartupWMClass="):
                return line.strip().split("=", 1)[1]
    return None


class SwayTest(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("runs the desktop as the user bbtest, which needs root")

    def fired(self, desk):
        """Which shortcuts fire now: each is typed and its file looked for."""
        for name in ["control", *SHORTCUTS]:
            path = os.path.join(desk.files, name)
            if os.path.exists(path):
                os.remove(path)
        for key, mods in SHORTCUTS.values():
            desk.key(key, mods)
        desk.key("Pause")
        time.sleep(0.5)
        self.assertTrue(os.path.exists(os.path.join(desk.files, "control")), "the control binding did not fire")
        return sorted(n for n in SHORTCUTS if os.path.exists(os.path.join(desk.files, n)))

    def test_native_window_holds_every_shortcut_until_it_quits(self):
        with SwayDesktop(config=CONFIG) as desk:
            self.assertEqual(self.fired(desk), sorted(SHORTCUTS), "the desktop's shortcuts do not work at all")
            game = desk.launch(desk.install(harness.game_binary()), env={"SDL_AUDIODRIVER": "dummy"})
            window = desk.wait_for(lambda: desk.window("B"), 20, "the game's window did not appear")
            self.assertEqual(window["shell"], "xdg_shell", "the game did not open a native Wayland window")
            self.assertEqual(window["app_id"], startup_wm_class(), "the menu entry would not match the window")
            # The loading screen's banner, where the loading screen puts it.
            sw, sh = desk.width * 15, desk.height * 15
            banner = harness.asset("pictures/401.jpg")
            at = (harness.px(sw / 2 - 7455 / 2 + 45), harness.px(sh / 2 - 3855 / 2 + 1020))
            desk.wait_for(lambda: harness.picture_error(desk.screenshot(), banner, *at) < 4, 20,
                          "the loading screen did not show")
            desk.save_screenshot("sway-loading.png")

            harness.wait_for_chooser(desk, timeout=40)
            desk.save_screenshot("sway-chooser.png")
            desk.wait_for(lambda: (desk.window("B") or {}).get("focused"), 10, "the game has no focus")
            self.assertEqual(self.fired(desk), [], "desktop shortcuts fired while the game had the focus")
            self.assertTrue(game.poll() is None, desk.output())

            # The desktop closes the window, as at log-off (the headless seat has
            # no pointer to click the quit picture with).
            desk.msg(f'[app_id="{window["app_id"]}"]', "kill")
            desk.wait_for(lambda: game.poll() is not None, 10, "closing the window did not end the game")
            self.assertEqual(game.returncode, 0, desk.output())
            self.assertEqual(self.fired(desk), sorted(SHORTCUTS), "the shortcuts did not come back")

    def test_through_xwayland_the_game_says_what_still_escapes(self):
        cases = {
            "the user's own driver": {"SDL_VIDEODRIVER": "x11"},
            "no Wayland window to be had": {"WAYLAND_DISPLAY": "wayland-nowhere"},
        }
        for case, env in cases.items():
            with self.subTest(case), SwayDesktop(config=CONFIG) as desk:
                game = desk.launch(desk.install(harness.game_binary()), env={"SDL_AUDIODRIVER": "dummy", **env})
                window = desk.wait_for(lambda: desk.window("B"), 20, "the game's window did not appear")
                self.assertEqual(window["shell"], "xwayland")
                desk.wait_for(lambda: "XWayland" in desk.output(), 10, "the game did not say what still escapes")
                said = [line for line in desk.output().splitlines() if line.startswith("bimbleboo:")]
                self.assertEqual(len(said), 1, desk.output())
                game.terminate()
                game.wait(10)

if __name__ == "__main__":
    unittest.main()
