"""Every other screen covered on a Wayland desktop: headless sway with two
outputs, the game native on Wayland, as the unprivileged user bbtest.

Another program (through XWayland) shows on the second output. While the game
shows on the first, the second is plain white, a click there reaches no other
program and leaves the desktop's shortcuts held; after the quit picture the
other program is back and hears clicks again.
"""
import os
import time
import unittest

import harness
import screens_test
from sway_desktop import SwayDesktop

OUTPUTS = ("output HEADLESS-1 resolution 1024x768 position 0 0\n"
           "output HEADLESS-2 resolution 800x600 position 1024 0")
CONFIG = "bindsym Mod4+d exec touch {files}/escaped\n"

# The other program, run as the desktop's user (XWayland lets only it in): a
# window in the other program's colour.
OTHER = """
import sys
from Xlib import display
d = display.Display()
s = d.screen()
w = s.root.create_window(0, 0, 800, 600, 0, s.root_depth, background_pixel=0x%06X)
w.set_wm_name("Other")
w.map()
d.sync()
while True:
    d.next_event()
""" % ((screens_test.OTHER_COLOUR[0] << 16) | (screens_test.OTHER_COLOUR[1] << 8) | screens_test.OTHER_COLOUR[2])


class OtherProgram:
    def __init__(self, desk):
        script = os.path.join(desk.tmp, "other.py")
        with open(script, "w") as f:
            f.write(OTHER)
        self.out = open(os.path.join(desk.tmp, "other.log"), "w+")
        desk.start(["/usr/bin/python3", script], stdout=self.out)

    def close(self):
        self.out.close()


class SwayScreensTest(unittest.TestCase):
    def setUp(self):
        if os.geteuid() != 0:
            self.skipTest("runs the desktop as the user bbtest, which needs root")

    def click(self, desk, x, y):
        desk.msg("seat", "-", "cursor", "set", str(x), str(y))
        desk.msg("seat", "-", "cursor", "press", "button1")
        desk.msg("seat", "-", "cursor", "release", "button1")

    def test_second_output_is_covered_while_the_game_shows(self):
        with SwayDesktop(config=CONFIG, outputs=2, outputs_config=OUTPUTS) as desk:
            other = OtherProgram(desk)
            try:
                desk.wait_for(lambda: desk.window("Other"), 10, "the other program did not show")
                desk.msg('[title="^Other$"]', "move", "container", "to", "output", "HEADLESS-2")
                desk.msg("focus", "output", "HEADLESS-1")
                desk.wait_for(lambda: screens_test.is_colour(desk.screenshot("HEADLESS-2").crop((40, 40, 760, 560)),
                                                             screens_test.OTHER_COLOUR), 10,
                              "the other program is not on the second output")

                desk.launch(desk.install(harness.game_binary()), env={"SDL_AUDIODRIVER": "dummy"})
                desk.wait_for(lambda: desk.window("B"), 20, "no game window")
                time.sleep(5)  # the loading screen
                self.assertEqual(desk.window("B")["rect"]["x"], 0, "the game is not on the first output")
                shot = desk.save_screenshot("sway-second-output.png", "HEADLESS-2")
                self.assertTrue(screens_test.is_colour(shot, (255, 255, 255)), "the second output is not white")

                # The headless seat has no pointer device, so no program hears
                # clicks; sway still moves the focus to what is clicked.
                self.click(desk, 1024 + 400, 300)
                desk.wait_for(lambda: not desk.window("B")["focused"], 5, "the click on the cover did nothing")
                desk.key("d", ("logo",))
                time.sleep(0.5)
                self.assertFalse(os.path.exists(os.path.join(desk.files, "escaped")),
                                 "after a click on the cover the desktop's shortcuts work again")

                desk.msg('[title="^B$"]', "kill")  # the window system's close, as at log-off
                desk.wait_for(lambda: desk.window("B") is None, 20, "closing the window did not end the game")
                desk.wait_for(lambda: screens_test.is_colour(desk.screenshot("HEADLESS-2").crop((40, 40, 760, 560)),
                                                             screens_test.OTHER_COLOUR), 10,
                              "the other program did not come back")
            finally:
                other.close()


if __name__ == "__main__":
    unittest.main()
