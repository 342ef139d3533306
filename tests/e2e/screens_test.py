"""Every other screen covered, as a child at a desk with two screens meets it.

Another program shows on the second screen. While the game shows on the first,
the second is plain white, a click there reaches no program and leaves the
keyboard with the game; after the quit picture the other program is back and
hears clicks again.
"""
import time
import unittest

from PIL import ImageStat
from Xlib import X, Xutil, display

import harness
import two_screens

OTHER_COLOUR = (0x20, 0x60, 0xC0)


class Session(two_screens.DummyScreens, harness.Session):
    pass


class OtherProgram:
    """A window of another program filling the second screen, counting its clicks."""

    def __init__(self, session):
        self.d = display.Display(session.display)
        screen = self.d.screen()
        x, y, w, h = two_screens.OTHER
        r, g, b = OTHER_COLOUR
        self.window = screen.root.create_window(x, y, w, h, 0, screen.root_depth,
                                                background_pixel=(r << 16) | (g << 8) | b,
                                                event_mask=X.ButtonPressMask)
        self.window.set_wm_name("Other")
        self.window.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=x, y=y, width=w, height=h)
        self.window.map()
        self.d.sync()
        self.clicks = 0

    def count_clicks(self):
        self.d.sync()
        while self.d.pending_events():
            if self.d.next_event().type == X.ButtonPress:
                self.clicks += 1
        return self.clicks

    def close(self):
        self.d.close()


def region(shot, rect, inset=0):
    x, y, w, h = rect
    return shot.crop((x + inset, y + inset, x + w - inset, y + h - inset))


def is_colour(img, colour, tol=3):
    stat = ImageStat.Stat(img)
    return all(lo >= c - tol and hi <= c + tol for (lo, hi), c in zip(stat.extrema, colour))


def active_window(session):
    import subprocess
    return subprocess.run(["xdotool", "getactivewindow"], env=session.env(),
                          stdout=subprocess.PIPE, text=True).stdout.strip()


def game_window(session):
    import subprocess
    return subprocess.run(["xdotool", "search", "--name", "^B$"], env=session.env(),
                          stdout=subprocess.PIPE, text=True).stdout.split()


class OtherScreensTest(unittest.TestCase):
    def test_other_screen_is_covered_while_the_game_shows(self):
        with Session(start_game=False) as s:
            other = OtherProgram(s)
            try:
                s.wait_for(lambda: is_colour(region(s.screenshot(), two_screens.OTHER, 40), OTHER_COLOUR), 10,
                           "the other program did not show")
                s.launch()
                harness.start_playing(s)  # the game plays on the first screen
                shot = s.save_screenshot("screens-playing.png")
                self.assertTrue(is_colour(region(shot, two_screens.OTHER), (255, 255, 255)),
                                "the second screen is not covered in white")
                game = game_window(s)
                self.assertEqual(len(game), 1)
                self.assertEqual(active_window(s), game[0])

                x, y, w, h = two_screens.OTHER
                s.click(x + w // 2, y + h // 2)
                time.sleep(0.5)
                self.assertEqual(other.count_clicks(), 0, "a click on the cover reached the other program")
                self.assertEqual(active_window(s), game[0], "a click on the cover took the keyboard")

                s.click(1024 - 32, 50)  # the quit picture
                s.wait_for(lambda: not s.running(), 20, "the game did not end on its quit picture")
                s.wait_for(lambda: is_colour(region(s.screenshot(), two_screens.OTHER, 40), OTHER_COLOUR), 10,
                           "the other program did not come back")
                s.click(x + w // 2, y + h // 2)
                s.wait_for(lambda: other.count_clicks() == 1, 5, "the other program hears no clicks after quit")
            finally:
                other.close()


if __name__ == "__main__":
    unittest.main()
