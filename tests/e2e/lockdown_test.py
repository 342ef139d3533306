"""The keyboard lock-down, as a child and a parent meet it.

While the game runs, the system keys reach neither the desktop nor the game;
a swallowed Ctrl changes nothing of the letter typed with it; the key box never
opens its edit menu; after the quit picture the keys belong to the desktop again.
The desktop is played by a second X client of ours (key_listener.py) holding
passive grabs on the keys, as a desktop does for its shortcuts.
"""
import os
import subprocess
import sys
import threading
import time
import unittest

from PIL import ImageChops
import Xlib.protocol.event
from Xlib import X, XK, display
from Xlib.ext import xtest

import harness

SYSTEM_KEYS = ["Super_L", "Super_R", "Menu", "F12", "Control_L", "Control_R"]
KEY_BLOCK = 0.9  # the game ignores all input for 600 ms after a key


class Listener:
    """The second X client: collects the names of the keys it receives.
    With `window` it is a program with a window of its own and holds no keys."""

    def __init__(self, session, window=False):
        self.heard = []
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "key_listener.py"),
             *(["--window"] if window else SYSTEM_KEYS)],
            env=session.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        session.procs.append(self.proc)
        first = self.proc.stdout.readline().strip()
        if first != "ready":
            raise AssertionError(f"the key listener did not start: {first} {self.proc.stderr.read()}")
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.heard.append(line.strip())

    def take(self):
        time.sleep(0.5)  # let the last events arrive
        heard, self.heard = self.heard, []
        return heard

    def keys(self):
        """The keys heard since the last call, without the focus changes."""
        return [k for k in self.take() if k != "focus"]


def desktop_can_hold(session, names):
    """Whether another program could make the keys its shortcuts now."""
    out = subprocess.run([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "key_listener.py"),
                          "--probe", *names], env=session.env(), stdout=subprocess.PIPE, text=True, timeout=20)
    return out.stdout.strip() == "ready"


def press_each(session, names):
    """Presses and releases each key alone through XTEST, as xdotool does, but
    without the extra modifier presses xdotool adds to modifier keysyms."""
    d = display.Display(session.display)
    try:
        for name in names:
            keycode = d.keysym_to_keycode(XK.string_to_keysym(name))
            for kind in (X.KeyPress, X.KeyRelease):
                xtest.fake_input(d, kind, keycode)
                d.sync()
                time.sleep(0.05)
    finally:
        d.close()


def close_like_the_window_system(session, title="B"):
    """Asks the game's window to close, as a desktop does at log-off: WM_DELETE_WINDOW."""
    d = display.Display(session.display)
    try:
        protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
        found = []

        def walk(w):
            for child in w.query_tree().children:
                if child.get_wm_name() == title:
                    found.append(child)
                walk(child)

        walk(d.screen().root)
        if not found:
            raise AssertionError("the game's window was not found")
        for w in found:
            event = Xlib.protocol.event.ClientMessage(window=w, client_type=protocols,
                                                     data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            w.send_event(event)
        d.sync()
    finally:
        d.close()


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


class LockdownTest(unittest.TestCase):
    def test_system_keys_reach_no_one_until_the_quit_picture(self):
        with harness.Session(start_game=False) as s:
            desktop = Listener(s)
            press_each(s, SYSTEM_KEYS)
            self.assertEqual(desktop.take(), SYSTEM_KEYS, "the desktop stand-in hears the keys without the game")

            game = s.launch()
            harness.start_playing(s)
            time.sleep(KEY_BLOCK)
            before = s.save_screenshot("lockdown-before-system-keys.png")
            press_each(s, SYSTEM_KEYS)
            time.sleep(KEY_BLOCK)
            self.assertEqual(desktop.take(), [], "system keys escaped to the desktop while the game runs")
            after = s.save_screenshot("lockdown-after-system-keys.png")
            self.assertTrue(same(before, after), "the game reacted to a swallowed key")
            self.assertTrue(s.running())

            # The quit picture: the outermost of the corner pictures, 270 twips from the top.
            s.click(s.width - 63 // 2, harness.px(270) + 70 // 2)
            s.wait_for(lambda: game.poll() is not None, 10, "the quit picture did not end the game")
            self.assertEqual(game.returncode, 0)
            press_each(s, SYSTEM_KEYS)
            self.assertEqual(desktop.take(), SYSTEM_KEYS, "the keys did not come back after quitting")

    def test_a_window_that_pops_up_gets_no_system_key_and_the_game_keeps_the_keyboard(self):
        # A notification or a chat window that appears while a child plays:
        # the window manager focuses it, the game takes the focus back.
        for screen in ("chooser", "play"):
            with self.subTest(screen=screen), harness.Session(start_game=False) as s:
                desktop = Listener(s)
                game = s.launch()
                if screen == "chooser":
                    harness.wait_for_chooser(s)
                else:
                    harness.start_playing(s)
                    time.sleep(KEY_BLOCK)
                    blank = s.screenshot()
                # The game holds the keys for the whole desktop, not only while it has the focus.
                self.assertFalse(desktop_can_hold(s, SYSTEM_KEYS), "another program could take the keys")
                other = Listener(s, window=True)
                s.wait_for(lambda: "focus" in other.heard, 10, "the window manager did not focus the new window")
                press_each(s, SYSTEM_KEYS)
                self.assertEqual(other.keys(), [], "system keys reached the window that popped up")
                self.assertEqual(desktop.take(), [], "system keys escaped to the desktop")
                if screen == "chooser":
                    # Any way the game ends gives the keys back, a plain kill too.
                    game.terminate()
                    s.wait_for(lambda: game.poll() is not None, 10, "SIGTERM did not end the game")
                else:
                    s.type("b")
                    time.sleep(KEY_BLOCK)
                    shot = s.save_screenshot("lockdown-after-popup-b.png")
                    self.assertEqual(other.keys(), [], "a letter reached the window that popped up")
                    word = harness.catalogue()["letters"]["2"]
                    self.assertEqual(harness.read_row(shot, s, len(word), blank=blank)[0], harness.expected_labels(word),
                                     "the game did not spell a letter typed after the window appeared")
                    s.click(s.width - 63 // 2, harness.px(270) + 70 // 2)
                    s.wait_for(lambda: game.poll() is not None, 10, "the quit picture did not end the game")
                press_each(s, ["F12", "Super_L"])
                self.assertEqual(desktop.take(), ["F12", "Super_L"], "the keys did not come back")
                self.assertTrue(desktop_can_hold(s, SYSTEM_KEYS), "the game did not give the keys back")

    def test_two_copies_of_the_game_settle_which_one_has_the_focus(self):
        # Each takes the focus back from other windows; they must not fight for ever.
        # A second start normally only brings the first forward; copies that do
        # not know of each other (the guard is per user and display; a Wayland
        # display that does not exist hides them here) still meet.
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            second = subprocess.Popen([s.game], env=s.env(WAYLAND_DISPLAY="bb-no-such-display"),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            s.procs.append(second)
            time.sleep(5)

            def active():
                return subprocess.run(["xdotool", "getactivewindow"], env=s.env(), stdout=subprocess.PIPE,
                                      text=True).stdout.strip()
            seen = set()
            for _ in range(15):
                seen.add(active())
                time.sleep(0.1)
            self.assertEqual(len(seen), 1, "the two copies keep taking the focus from each other")
            self.assertTrue(s.running() and second.poll() is None)

    def test_swallowed_ctrl_and_menu_requests(self):
        with harness.Session() as s:
            harness.start_playing(s)
            time.sleep(KEY_BLOCK)
            start = s.screenshot()

            s.key("ctrl+c")
            time.sleep(KEY_BLOCK)
            ctrl_c = s.save_screenshot("lockdown-ctrl-c.png")
            self.assertFalse(same(start, ctrl_c), "Ctrl+c showed nothing")
            s.key("a")
            time.sleep(KEY_BLOCK)
            self.assertFalse(same(ctrl_c, s.screenshot()))
            s.key("c")
            time.sleep(KEY_BLOCK)
            self.assertTrue(same(ctrl_c, s.screenshot()), "Ctrl+c did not show what a plain c shows")

            s.key("shift+F10")
            time.sleep(KEY_BLOCK)
            self.assertTrue(same(ctrl_c, s.save_screenshot("lockdown-shift-f10.png")),
                            "Shift+F10 changed the screen (a menu?)")
            s.click(s.width // 2, s.height // 3, button=3)
            time.sleep(KEY_BLOCK)
            self.assertTrue(same(ctrl_c, s.save_screenshot("lockdown-right-click.png")),
                            "a right click changed the screen (a menu?)")
            self.assertTrue(s.running())


    def test_window_system_close_ends_the_game_and_gives_the_keys_back(self):
        # The window system's polite close, and the window destroyed outright by another program.
        destroy = lambda s: s.xdo("search", "--name", "^B$", "windowclose", "%@")  # noqa: E731
        for how, close in (("WM_DELETE_WINDOW", close_like_the_window_system), ("xdotool windowclose", destroy)):
            with self.subTest(how), harness.Session(start_game=False) as s:
                desktop = Listener(s)
                game = s.launch()
                harness.start_playing(s)
                time.sleep(KEY_BLOCK)
                press_each(s, ["F12"])
                self.assertEqual(desktop.take(), [])
                close(s)
                s.wait_for(lambda: game.poll() is not None, 10, "closing the window did not end the game")
                self.assertEqual(game.returncode, 0, s.game_output())
                self.assertNotIn("X Error", s.game_output())
                press_each(s, ["F12", "Super_L"])
                self.assertEqual(desktop.take(), ["F12", "Super_L"])

    def test_chooser_quit_picture_ends_the_game(self):
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            # 71 by 70 pixels, 15 twips (one pixel) from the top and right edges.
            s.click(s.width - 1 - 71 // 2, 1 + 70 // 2)
            s.wait_for(lambda: not s.running(), 10, "the chooser's quit picture did not end the game")
            self.assertEqual(s.game_proc.returncode, 0)


if __name__ == "__main__":
    unittest.main()
