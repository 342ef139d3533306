"""Screens switched on and off while a child plays, as at a desk where a
parent plugs in a second screen or a laptop's lid closes.

Xorg's dummy video driver, one output on at the start: a second output
switched on with xrandr while the chooser or the play screen shows is covered
in white within a second, a click there reaches no program; switched off, its
cover goes. When the game's own output goes, the game fills the one left.
"""
import re
import subprocess
import time
import unittest

import harness
import two_screens
from screens_test import OTHER_COLOUR, OtherProgram, is_colour, region

WHITE = (255, 255, 255)


class OneScreenAtStart(two_screens.DummyScreens, harness.Session):
    def start_server(self):
        super().start_server()
        self.xrandr("--output", "DUMMY1", "--off")

    def xrandr(self, *args):
        subprocess.run(["xrandr", *args], env=self.env(), check=True)

    def monitors(self):
        """The rectangles of the monitors switched on, as xrandr lists them."""
        out = subprocess.run(["xrandr", "--listmonitors"], env=self.env(), stdout=subprocess.PIPE, text=True,
                             check=True).stdout
        found = re.findall(r" (\d+)/\d+x(\d+)/\d+\+(-?\d+)\+(-?\d+) ", out)
        return [(int(x), int(y), int(w), int(h)) for w, h, x, y in found]


def game_geometry(session):
    out = subprocess.run(["xdotool", "search", "--name", "^B$", "getwindowgeometry", "--shell"], env=session.env(),
                         stdout=subprocess.PIPE, text=True, check=True).stdout
    v = dict(line.split("=", 1) for line in out.split())
    return int(v["X"]), int(v["Y"]), int(v["WIDTH"]), int(v["HEIGHT"])


class ScreensChangeTest(unittest.TestCase):
    def covered_within_a_second(self, s, other):
        """Switches the second output on; True once it shows white and keeps a click from `other`."""
        s.xrandr("--output", "DUMMY1", "--mode", "800x600", "--right-of", "DUMMY0")
        switched = time.monotonic()
        took = None
        while took is None and time.monotonic() - switched < 3:
            looked = time.monotonic()  # a screenshot takes a while itself: what it shows is from its start
            if is_colour(region(s.screenshot(), two_screens.OTHER), WHITE):
                took = looked - switched
        self.assertIsNotNone(took, "the screen switched on was not covered")
        print(f"covered {took:.2f} s after xrandr switched it on")
        self.assertLess(took, 1.0)
        x, y, w, h = two_screens.OTHER
        clicks = other.count_clicks()
        s.click(x + w // 2, y + h // 2)
        time.sleep(0.5)
        self.assertEqual(other.count_clicks(), clicks, "a click on the new screen reached another program")

    def test_a_screen_switched_on_is_covered_and_off_loses_its_cover(self):
        for screen in ("chooser", "play"):
            with self.subTest(screen=screen), OneScreenAtStart(start_game=False) as s:
                self.assertEqual(s.monitors(), [two_screens.PLAYED])
                other = OtherProgram(s)  # its window waits where the second screen will be
                try:
                    s.launch()
                    if screen == "chooser":
                        harness.wait_for_chooser(s)
                    else:
                        harness.start_playing(s)
                    for _ in range(2):  # on, off, and on again
                        self.covered_within_a_second(s, other)
                        s.save_screenshot(f"screens-change-{screen}-on.png")
                        s.xrandr("--output", "DUMMY1", "--off")
                        s.wait_for(lambda: not is_colour(region(s.screenshot(), two_screens.OTHER), WHITE), 3,
                                   "the cover stayed after its screen went")
                    self.assertEqual(game_geometry(s), two_screens.PLAYED)
                    self.assertTrue(s.running(), s.game_output())
                finally:
                    other.close()

    def test_the_game_fills_the_screen_that_is_left_when_its_own_goes(self):
        with OneScreenAtStart(start_game=False) as s:
            s.xrandr("--output", "DUMMY1", "--mode", "800x600", "--right-of", "DUMMY0")
            s.launch()
            harness.start_playing(s)
            s.xrandr("--output", "DUMMY0", "--off")
            left = s.monitors()
            self.assertEqual(len(left), 1)
            s.wait_for(lambda: game_geometry(s) == left[0], 5, "the game does not fill the screen that is left")
            shot = s.save_screenshot("screens-change-own-gone.png")
            self.assertFalse(is_colour(region(shot, left[0]), WHITE), "a cover hides the game")
            s.type("b")
            self.assertTrue(s.running(), s.game_output())


if __name__ == "__main__":
    unittest.main()
