"""The lock-down on GNOME's Wayland desktop, as a parent meets it.

The game is started as GNOME starts programs (DISPLAY and WAYLAND_DISPLAY
both set, no SDL_VIDEODRIVER), so it must come up as a native Wayland window:
only such a window can ask the shell to hold its shortcuts. The shell then
asks once ("Allow inhibiting shortcuts"). Allowed, none of the desktop's
shortcuts fires while the game shows, and all fire again after the quit
picture; denied, every shortcut keeps working, as the README tells parents.
The shell knows the game by the package's menu entry and keeps either answer:
started again, the game is not asked again. Each test shortcut is bound to a
workspace switch (see gnome_desktop.py). At a monitor scale of 2 the game
draws the window's own pixels, as on sway (sway_scale_test.py).
"""
import os
import time
import unittest

from PIL import ImageChops

import gnome_desktop as g
import harness as h

KEY_BLOCK = 0.9  # the game ignores all input for 600 ms after a key
ALL = [name for name, *_ in g.SHORTCUTS] + ["Super"]


def answer_the_question(desktop, key):
    """Waits for the shell's question, clicking the game once if it has no
    focus yet (GNOME gives a program started from a terminal none), and
    answers it with the key."""
    try:
        desktop.wait_for(lambda: g.shows_question(desktop.screenshot()), 20)
    except AssertionError:
        desktop.click(40, desktop.height - 40)  # an empty part of the chooser
        desktop.wait_for(lambda: g.shows_question(desktop.screenshot()), 10,
                         "the shell did not ask to allow inhibiting shortcuts")
    desktop.save_screenshot("gnome-question.png")
    desktop.keys(key)
    desktop.wait_for(lambda: not g.shows_question(desktop.screenshot()), 5, "the question stayed")


def safety_check(desktop):
    """What `--check` tells the parent on this desktop, run as the desktop's user."""
    r = desktop.run(os.path.join(desktop.game_dir, os.path.basename(desktop.game)), "--check")
    if r.returncode != 0:
        raise AssertionError(f"--check ended with {r.returncode}: {r.stderr}")
    return r.stdout


def same(a, b):
    return ImageChops.difference(a, b).getbbox() is None


@unittest.skipUnless(os.geteuid() == 0, "starts a desktop in a namespace as another user: needs root")
class GnomeLockdown(unittest.TestCase):
    def test_allowed_the_game_holds_every_shortcut_until_the_quit_picture(self):
        with g.Desktop() as d:
            self.assertEqual(d.fired_shortcuts(), ALL, "the shortcuts do not work on the bare desktop")
            report = safety_check(d)
            self.assertIn("Desktop: Wayland, in a native Wayland window (GNOME)", report)
            self.assertIn("GNOME has not asked yet", report)
            game = d.launch()
            answer_the_question(d, "Return")
            self.assertIn("you allowed it", safety_check(d))
            h.wait_for_chooser(d)
            self.assertFalse(d.x_window_titled("B"), "the game opened an XWayland window, not a Wayland one")
            print(f"resident memory at the chooser (Wayland driver): {h.rss_kib(game.pid)} KiB", flush=True)
            d.save_screenshot("gnome-chooser.png")
            fired = d.fired_shortcuts()
            print(f"allowed, at the chooser: {len(fired)} of {len(ALL)} shortcuts fired {fired}", flush=True)
            self.assertEqual(fired, [], "shortcuts fired while the chooser showed")

            h.start_playing(d)
            fired = d.fired_shortcuts()
            print(f"allowed, at play: {len(fired)} of {len(ALL)} shortcuts fired {fired}", flush=True)
            self.assertEqual(fired, [], "shortcuts fired while the play screen showed")
            # The keys come to the game: a letter still shows its picture.
            time.sleep(KEY_BLOCK)
            before = d.screenshot()
            d.keys("a")
            time.sleep(KEY_BLOCK)
            self.assertFalse(same(before, d.save_screenshot("gnome-play.png")), "a letter showed nothing")

            # Super+Escape gives the shortcuts back, until the game has the focus again.
            d.keys("Super_L", "Escape")
            time.sleep(0.5)
            self.assertEqual(d.fired_shortcuts(["F12"]), ["F12"], "Super+Escape did not give F12 back")
            time.sleep(2)  # the shell looks the game's answer up again, on the focus
            self.assertEqual(d.fired_shortcuts(["F12"]), [], "the game did not hold F12 again with the focus back")
            self.assertTrue(d.running())

            d.click(d.width - 63 // 2, h.px(270) + 70 // 2)  # the quit picture
            d.wait_for(lambda: game.poll() is not None, 10, "the quit picture did not end the game")
            self.assertEqual(game.returncode, 0, d.game_output())
            fired = d.fired_shortcuts()
            print(f"allowed, after quit: {len(fired)} of {len(ALL)} shortcuts fired", flush=True)
            self.assertEqual(fired, ALL, "the shortcuts did not come back after the quit picture")

            # Started again, the game is known by its menu entry: no question, held at once.
            game = self.start_again(d)
            self.assertEqual(d.fired_shortcuts(), [], "the second start did not hold the shortcuts")
            self.assertFalse(g.shows_question(d.screenshot()))
            self.quit_at_chooser(d, game)

    def test_denied_every_shortcut_keeps_working(self):
        with g.Desktop() as d:
            game = d.launch()
            answer_the_question(d, "Escape")
            self.assertIn("You answered Deny", safety_check(d))
            h.wait_for_chooser(d)
            fired = d.fired_shortcuts()
            print(f"denied, at the chooser: {len(fired)} of {len(ALL)} shortcuts fired", flush=True)
            self.assertEqual(fired, ALL)
            self.assertFalse(g.shows_question(d.screenshot()), "the shell asked again")
            self.assertTrue(d.running())

            self.quit_at_chooser(d, game)
            self.assertEqual(d.fired_shortcuts(), ALL)

            # GNOME keeps "Deny" for the menu entry too: started again, no question.
            game = self.start_again(d)
            self.assertEqual(d.fired_shortcuts(), ALL)
            self.quit_at_chooser(d, game)

    def test_at_monitor_scale_2_the_game_draws_its_own_pixels(self):
        with g.Desktop(scale=2) as d:
            d.launch()
            answer_the_question(d, "Escape")
            uk, us = h.wait_for_chooser(d)
            d.save_screenshot("gnome-scale2-chooser.png")
            # The flags where the formulas put them at 192 per inch, their captions sharp.
            self.assertEqual((uk[0], uk[1], us[0], us[1]), tuple(h.px(t, d.tpp) for t in (3210, 3285, 7680, 3285)))
            detail = h.fine_detail(d.screenshot(), (uk[0], (uk[1] + 3 * uk[3]) // 4, us[2], us[3]))
            self.assertGreater(detail, 0.05, "the captions are drawn at half the pixels and enlarged")

    def start_again(self, d):
        game = d.launch()
        try:
            h.wait_for_chooser(d)
        except AssertionError:
            if g.shows_question(d.save_screenshot("gnome-again.png")):
                self.fail("the shell asked again: it does not know the game by its menu entry")
            raise
        d.click(40, d.height - 40)  # an empty part of the chooser: the game has the focus
        time.sleep(2)
        self.assertFalse(g.shows_question(d.save_screenshot("gnome-again.png")),
                         "the shell asked again: it does not know the game by its menu entry")
        return game

    def quit_at_chooser(self, d, game):
        h.wait_for_chooser(d)
        d.click(d.width - 1 - 71 // 2, 1 + 70 // 2)  # the chooser's quit picture
        d.wait_for(lambda: game.poll() is not None, 10, "the quit picture did not end the game")
        self.assertEqual(game.returncode, 0, d.game_output())


if __name__ == "__main__":
    unittest.main()
