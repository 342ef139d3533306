"""Start-up as a parent meets it: loading screen, language chooser, play screen.

Every place is computed from the layout formulas in twips and turned into
pixels the way the game does (15 twips per pixel under Xvfb, halves to even);
a picture counts as "there" when it matches the screen at exactly that place
better than one or two pixels off.
"""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import harness as h


def play_screen(session):
    """Where the play screen's pictures must be: {name: (picture, x, y)}."""
    sw, sh = session.width * h.TWIPS_PER_PIXEL, session.height * h.TWIPS_PER_PIXEL
    lb_left, lb_top = h.letterbox_place(session)
    start = h.asset("pictures/200.jpg")
    places = {
        "start": (start, h.px(sw / 2 - start.width * 15 / 2), h.px(sh / 2 - start.height * 15 / 2 - 400)),
        "letterbox": (h.asset("ui/letterbox.jpg"), h.px(lb_left), h.px(lb_top)),
        "replay": (h.asset("ui/play.jpg"), h.px(lb_left + 10475), h.px(lb_top + 2175)),
    }
    right = sw
    for name, width in h.CORNERS:
        right -= width
        places[name] = (h.asset(f"ui/{name}.jpg"), h.px(right), h.px(270))
    return places


def window_state(session):
    """The window manager's _NET_WM_STATE of the focused window."""
    run = lambda *a: subprocess.run(a, env=session.env(), stdout=subprocess.PIPE, text=True, check=True).stdout  # noqa: E731
    return run("xprop", "-id", run("xdotool", "getactivewindow").strip(), "_NET_WM_STATE")


class LoadingAndChooser(unittest.TestCase):
    def test_loading_screen_fills_then_chooser_highlights_flags(self):
        with h.Session(1024, 768) as s:
            sw, sh = 1024 * 15, 768 * 15
            bar = h.edges(sw / 2 - 6135 / 2, sh / 2 - 375 / 2 - 1500, 6135, 375)
            frame = h.edges(sw / 2 - 7455 / 2, sh / 2 - 3855 / 2, 7455, 3855)
            banner = h.asset("pictures/401.jpg")
            banner_at = (h.px(sw / 2 - 7455 / 2 + 45), h.px(sh / 2 - 3855 / 2 + 1020))
            text_line = h.edges(sw / 2 - 6975 / 2, sh / 2 - 375 / 2 + 1700, 6975, 375)

            fills, loading_shots = [], []
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                shot = s.screenshot()
                row = [shot.getpixel((x, (bar[1] + bar[3]) // 2)) for x in range(bar[0], bar[2])]
                green = sum(1 for r, g, b in row if g > 140 and r < 80 and b < 100)
                if h.picture_error(shot, banner, *banner_at) < 4:
                    fills.append(green)
                    loading_shots.append(shot)
                elif fills:
                    break
                time.sleep(0.05)
            self.assertGreaterEqual(len(loading_shots), 3, "the loading screen was hardly seen")
            shot = loading_shots[len(loading_shots) // 2]
            shot.save(os.path.join(s.tmp, "loading.png"))
            if os.environ.get("BB_E2E_SHOTS"):
                shot.save(os.path.join(os.environ["BB_E2E_SHOTS"], "loading.png"))

            # The bar only grows, and we saw it part-filled at two different lengths.
            self.assertEqual(fills, sorted(fills), f"progress went backwards: {fills}")
            partial = {f for f in fills if 0 < f < bar[2] - bar[0] - 4}
            self.assertGreaterEqual(len(partial), 2, f"fills seen: {fills}")
            # Banner exactly at its place; frame outline on its computed edges.
            here, off = h.placement(shot, banner, *banner_at)
            self.assertLess(here, off)
            mid_y, mid_x = (frame[1] + frame[3]) // 2, (frame[0] + frame[2]) // 2
            first_ink = lambda pts: next(i for i, p in pts if sum(p) < 3 * 220)
            self.assertEqual(first_ink((x, shot.getpixel((x, mid_y))) for x in range(frame[0] - 10, frame[2])), frame[0])
            self.assertEqual(first_ink((x, shot.getpixel((x, mid_y))) for x in range(frame[2] + 10, frame[0], -1)), frame[2] - 1)
            self.assertEqual(first_ink((y, shot.getpixel((mid_x, y))) for y in range(frame[1] - 10, frame[3])), frame[1])
            # The version line is written (its words are the game's to choose).
            ink = sum(1 for x in range(text_line[0], text_line[2]) for y in range(text_line[1], text_line[3])
                      if sum(shot.getpixel((x, y))) < 3 * 128)
            self.assertGreater(ink, 100)

            uk, us = h.wait_for_chooser(s)
            chooser = s.save_screenshot("chooser.png")
            # Full screen as the window manager knows it (above docks and
            # panels), not only a window the size of the screen.
            self.assertIn("_NET_WM_STATE_FULLSCREEN", window_state(s))
            quit_pic = h.asset("ui/chooser_quit.jpg")
            here, off = h.placement(chooser, quit_pic, h.px(sw - 1065 - 15), h.px(15))
            self.assertLess(here, off)
            self.assertEqual((uk[0], uk[1], us[0], us[1]), (h.px(3210), h.px(3285), h.px(7680), h.px(3285)))

            def flag_states():
                shot = s.screenshot()
                uk_lit = h.picture_error(shot, h.asset("pictures/301.jpg"), uk[0], uk[1]) < \
                    h.picture_error(shot, h.asset("pictures/300.jpg"), uk[0], uk[1])
                us_lit = h.picture_error(shot, h.asset("pictures/303.jpg"), us[0], us[1]) < \
                    h.picture_error(shot, h.asset("pictures/302.jpg"), us[0], us[1])
                return shot, uk_lit, us_lit

            def brown_caption(shot, box):
                caption = shot.crop((box[0], box[3] - 75, box[2], box[3]))
                return sum(1 for r, g, b in caption.getdata() if r > 120 and 50 < g < 120 and b < 70 and r - g > 50)

            for flag, other, lit_expected in ((uk, us, (True, False)), (us, uk, (False, True))):
                s.move((flag[0] + flag[2]) // 2, (flag[1] + flag[3]) // 2)
                time.sleep(0.4)
                shot, uk_lit, us_lit = flag_states()
                self.assertEqual((uk_lit, us_lit), lit_expected)
                self.assertGreater(brown_caption(shot, flag), 300, "hovered flag's caption is not copper brown")
                self.assertEqual(brown_caption(shot, other), 0, "the other flag's caption is not back to black")
            # Off both flags the last hovered one stays lit.
            s.move(20, 700)
            time.sleep(0.4)
            self.assertEqual(flag_states()[1:], (False, True))

            s.click((us[0] + us[2]) // 2, (us[1] + us[3]) // 2)
            time.sleep(1.0)
            shot = s.save_screenshot("play-1024x768.png")
            self.assert_play_screen(s, shot)

    def assert_play_screen(self, s, shot):
        places = play_screen(s)
        replay = places["replay"]
        # The start picture is partly under the letter box; the replay picture
        # lies over the button drawn into the frame.
        crops = {"start": (0, 0, s.width, places["letterbox"][2]),
                 "letterbox": (0, 0, replay[1] - 2, s.height)}
        for name, (picture, x, y) in places.items():
            with self.subTest(picture=name):
                here, off = h.placement(shot, picture, x, y, crops.get(name))
                self.assertLess(here, 3.0, f"{name} not at ({x}, {y})")
                self.assertLess(here, off, f"{name} fits better off its place")
        quit_pic, x, _ = places["quit"]
        self.assertEqual(x + quit_pic.width, s.width, "the quit picture does not touch the right edge")


class SmallScreen(unittest.TestCase):
    def test_800x600_layout_and_shrunk_pictures(self):
        with h.Session(800, 600) as s:
            h.start_playing(s)
            blank = s.save_screenshot("play-800x600.png")
            LoadingAndChooser.assert_play_screen(self, s, blank)

            s.type("c")
            time.sleep(1.0)
            shot = s.save_screenshot("cat-800x600.png")
            sw, sh = 800 * 15, 600 * 15
            w, hgt = 800 * 15 * 0.6, 529 * 15 * 0.6  # shrunk on screens 600 high or less
            box = h.edges(sw / 2 - w / 2, sh / 2 - hgt / 2 - 1500, w, hgt)
            shrunk = h.asset("pictures/3.jpg").resize((box[2] - box[0], box[3] - box[1]))
            corner_left = play_screen(s)["mute"][1]
            here, off = h.placement(shot, shrunk, box[0], box[1], (0, 0, corner_left, s.height))
            self.assertLess(here, 8)
            self.assertLess(here, off)
            # Just outside the shrunk picture the screen is white: it is not drawn larger.
            self.assertEqual(shot.getpixel((box[0] - 3, (box[1] + box[3]) // 2)), (255, 255, 255))
            self.assertEqual(shot.getpixel(((box[0] + box[2]) // 2, box[1] - 2)), (255, 255, 255))
            row, offsets = h.read_row(shot, s, 3, blank=blank)
            self.assertEqual(row, h.expected_labels("cat"))
            self.assertTrue(all(abs(o) <= 2 for o in offsets), offsets)

            # The about picture is never shrunk: 800 x 600 fills this screen from the corner.
            _, about_x, about_y = play_screen(s)["about"]
            s.click(about_x + 29, about_y + 35)
            time.sleep(0.6)
            shot = s.screenshot()
            about = h.asset("pictures/201.jpg")
            self.assertEqual(about.size, (800, 600))
            here, off = h.placement(shot, about, 0, 0, (0, 0, corner_left, play_screen(s)["letterbox"][2]))
            self.assertLess(here, 3)
            self.assertLess(here, off)


class BadSurroundings(unittest.TestCase):
    def test_without_catalogue_file_start_up_completes(self):
        folder = tempfile.mkdtemp(prefix="bb-nodata-")
        try:
            game = os.path.join(folder, "bimbleboo")
            shutil.copy2(h.game_binary(), game)
            shutil.copytree(os.path.join(os.path.dirname(h.game_binary()), "sounds"), os.path.join(folder, "sounds"))
            with h.Session(1024, 768, game=game) as s:
                h.start_playing(s)
                self.assertTrue(s.running())
                # One line tells the parent which file gave no words, and why.
                said = [line for line in s.game_output().splitlines() if line.startswith("bimbleboo:")]
                self.assertEqual(len(said), 1, s.game_output())
                self.assertIn(os.path.join(folder, "data", "images.ini"), said[0])
                self.assertIn("cannot be read", said[0])
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def test_without_display_one_line_and_exit_code_1(self):
        runtime = tempfile.mkdtemp(prefix="bb-xdg-")  # a login session has one
        try:
            for display in (None, ":187"):
                with self.subTest(display=display):
                    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
                    env.update({"SDL_AUDIODRIVER": "dummy", "XDG_RUNTIME_DIR": runtime})
                    if display:
                        env["DISPLAY"] = display
                    done = subprocess.run([h.game_binary()], env=env, capture_output=True, text=True, timeout=20)
                    self.assertEqual(done.returncode, 1)
                    lines = done.stderr.strip().splitlines()
                    self.assertEqual(len(lines), 1, done.stderr)
                    self.assertIn("display", lines[0])
        finally:
            shutil.rmtree(runtime, ignore_errors=True)

    def test_without_audio_device_the_game_plays(self):
        with h.Session(1024, 768, env={"SDL_AUDIODRIVER": "nonexistent"}) as s:
            h.start_playing(s)
            s.type("b")
            time.sleep(1.0)
            shot = s.screenshot()
            sw, sh = 1024 * 15, 768 * 15
            x, y = h.px(sw / 2 - 12000 / 2), h.px(sh / 2 - 7935 / 2 - 1500)
            self.assertLess(h.picture_error(shot, h.asset("pictures/2.jpg"), x, y, (0, 0, 830, 520)), 3)
            self.assertTrue(s.running())


if __name__ == "__main__":
    unittest.main()
