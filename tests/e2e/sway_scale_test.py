"""The game on a Wayland desktop at an output scale, as a parent with a
high-DPI laptop meets it: headless sway, `scale 2` on a 2048 x 1536 output.

The native window has 2048 x 1536 pixels for 1024 x 768 of the desktop's
units; drawn at its own pixels at 192 per inch, every picture and label is
where the formulas put it (as on X11 at Xft.dpi 192) and finer than the 2 x 2
blocks a compositor's doubling would give; a click lands where it is made.
Scale 1.5 is 144 per inch on 1536 x 1152 pixels; at scale 1 nothing changes.
The frame goes to sway in shared memory, only the changed areas into buffers
that take turns: after a run of keys the screen is exactly what X11 shows at
the same size and DPI. Refused shared memory, the frame goes through OpenGL,
and refused both, it is drawn at the units and enlarged, with one line saying so.
The parked pointer is not checked: SDL 2.26 cannot move the pointer on Wayland.
"""
import time
import unittest

from PIL import ImageChops

import harness as h
import scale_test
from sway_desktop import SwayDesktop

CONFIG = "output HEADLESS-1 resolution {w}x{h} scale {scale}"


class ScaledWayland(unittest.TestCase):
    def setUp(self):
        if h.os.geteuid() != 0:
            self.skipTest("runs the desktop as the user bbtest, which needs root")

    def desktop(self, scale, env=None):
        """Sway at `scale` over 1024 x 768 of its units (2048 x 1536 pixels at 2), the game started on it."""
        w, h_ = round(1024 * scale), round(768 * scale)
        desk = SwayDesktop(width=w, height=h_, outputs_config=CONFIG.format(w=w, h=h_, scale=scale))
        desk.__enter__()
        self.addCleanup(desk.__exit__, None, None, None)
        desk.tpp = 15 / scale  # what the harness's formulas take for this desktop's pixels
        desk.game = desk.launch(desk.install(h.game_binary()), env={"SDL_AUDIODRIVER": "dummy", **(env or {})})
        window = desk.wait_for(lambda: desk.window("B"), 20, "the game's window did not appear")
        self.assertEqual(window["shell"], "xdg_shell", "the game did not open a native Wayland window")
        return desk

    def captions(self, desk):
        """The flags' lower part, where their captions are, in pixels."""
        uk, us = h.wait_for_chooser(desk, timeout=60)
        return uk[0], (uk[1] + 3 * uk[3]) // 4, us[2], us[3]

    def test_each_scale_draws_the_layout_at_its_pixels(self):
        for scale in (2, 1.5, 1):
            with self.subTest(scale=scale):
                desk = self.desktop(scale)
                captions = self.captions(desk)
                if scale > 1:
                    detail = h.fine_detail(desk.screenshot(), captions)
                    self.assertGreater(detail, 0.05, "the captions are drawn at half the pixels and doubled")
                scale_test.check_screens(self, desk, scale, f"sway-scale{scale:g}", parked=False)
                self.assertNotIn("bimbleboo:", desk.output())
                # A click lands where the pointer is, among the pixels drawn.
                quit_box = h.edges(*scale_test.twips_box(*scale_test.places(desk)["quit"]), desk.tpp)
                desk.click((quit_box[0] + quit_box[2]) // 2, (quit_box[1] + quit_box[3]) // 2)
                desk.wait_for(lambda: desk.game.poll() is not None, 10, "a click on the quit picture missed it")
                self.assertEqual(desk.game.returncode, 0, desk.output())
                self.doCleanups()

    def test_after_a_run_of_keys_the_screen_is_what_x11_shows(self):
        # Long words after short ones and back: a buffer that missed an area
        # changed while the compositor held it shows an old letter or picture.
        keys = "zb9wae7"

        def play(session):
            h.wait_for_chooser(session, timeout=60)
            h.start_playing(session)
            for key in keys:
                session.key(key)
                time.sleep(0.8)  # past the pause after each key
            time.sleep(1.0)
            return session.screenshot()

        on_sway = play(self.desktop(2))
        with h.Session(width=2048, height=1536, dpi=192) as x11:
            on_x11 = play(x11)
        self.assertEqual(on_sway.size, on_x11.size)
        self.assertIsNone(ImageChops.difference(on_sway, on_x11).getbbox(), "the screen differs from X11's")

    def test_without_shared_memory_opengl_draws_the_pixels_and_without_both_the_old_drawing_says_so(self):
        refused = {"BB_TEST_NO_SHARED_FRAME": "1"}
        with self.subTest("OpenGL"):
            desk = self.desktop(2, env=refused)
            captions = self.captions(desk)  # the chooser first, then its picture
            detail = h.fine_detail(desk.save_screenshot("sway-scale2-opengl.png"), captions)
            self.assertGreater(detail, 0.05, "the captions are drawn at half the pixels and doubled")
            self.assertNotIn("bimbleboo:", desk.output())
            self.doCleanups()
        with self.subTest("neither"):
            # The software renderer only draws the desktop's units: the game falls back and says why.
            desk = self.desktop(2, env={**refused, "SDL_RENDER_DRIVER": "software"})
            captions = self.captions(desk)
            detail = h.fine_detail(desk.save_screenshot("sway-scale2-fallback.png"), captions)
            self.assertLess(detail, 0.005, "drawn at the window's pixels after all")
            said = [line for line in desk.output().splitlines() if line.startswith("bimbleboo:")]
            self.assertEqual(len(said), 1, desk.output())
            self.assertIn("enlarged", said[0])


if __name__ == "__main__":
    unittest.main()
