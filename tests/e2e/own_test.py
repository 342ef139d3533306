"""A parent's own folder, as the game meets it at start: a photo, a recorded
word, a broken picture and a key with only its word written.

The folder is made here, in the session's own XDG_DATA_HOME; what the game
shows is read from screenshots and what it says from SDL's disk audio file.
"""
import array
import math
import os
import time
import unittest
import wave

from PIL import Image

import harness as h
from play_test import MUTE, picture_of

SW, SH = 1024 * h.TWIPS_PER_PIXEL, 768 * h.TWIPS_PER_PIXEL
GREEN = (30, 160, 60)
PHOTO = (1200, 400)  # wider than a's built-in 800 x 529: fitted to 800 x 267
TONE_HZ, TONE_S, QUIET_S = 660, 0.4, 0.7


def write_tone(path):
    """Quiet silence, a soft tone, silence: a recording as a phone makes it."""
    frames = array.array("h")
    for i in range(int(QUIET_S * h.RATE)):
        frames.append(0)
    for i in range(int(TONE_S * h.RATE)):
        frames.append(int(2000 * math.sin(2 * math.pi * TONE_HZ * i / h.RATE)))
    for i in range(int(QUIET_S * h.RATE)):
        frames.append(0)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(h.RATE)
        w.writeframes(frames.tobytes())


def make_own_folder(data_home):
    own = os.path.join(data_home, "bimbleboo", "own")
    os.makedirs(own)
    Image.new("RGB", PHOTO, GREEN).save(os.path.join(own, "a.png"))
    write_tone(os.path.join(own, "a-word.wav"))
    with open(os.path.join(own, "b.jpg"), "wb") as f:
        f.write(b"\xff\xd8 this is not a photo")
    with open(os.path.join(own, "c.txt"), "w", encoding="utf-8") as f:
        f.write("kitty\n")
    return own


def picture_box(size):
    """Pixel box of a picture of `size` placed as the play screen places the key's picture."""
    w, hh = size[0] * 15, size[1] * 15
    return h.edges(SW / 2 - w / 2, SH / 2 - hh / 2 - 1500, w, hh)


class OwnFolder(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = h.Session(1024, 768, start_game=False)
        data_home = os.path.join(cls.s.tmp, "data")
        cls.own = make_own_folder(data_home)
        cls.s.extra_env["XDG_DATA_HOME"] = data_home
        cls.s.__enter__()
        cls.s.launch()
        h.start_playing(cls.s, "US")
        cls.s.click(*MUTE)  # the tone is measured without the music under it
        time.sleep(0.3)
        cls.blank = cls.s.screenshot()

    @classmethod
    def tearDownClass(cls):
        cls.s.__exit__(None, None, None)

    def press(self, key):
        self.s.move(40, 300)
        time.sleep(0.1)
        self.s.key(key)
        time.sleep(0.8)
        return self.s.screenshot()

    def test_own_photo_shows_fitted_and_centred_in_the_pictures_box(self):
        shot = self.press("a")
        self.s.save_screenshot("own-a.png")
        fitted = picture_box((800, round(PHOTO[1] * 800 / PHOTO[0])))
        built_in = picture_box(picture_of(1).size)
        x0, y0, x1, y1 = fitted
        inside = shot.crop((x0 + 2, y0 + 2, x1 - 2, y1 - 2)).getcolors(1 << 20)
        self.assertEqual(len(inside), 1, "one flat colour, not a photo's pixels")
        self.assertTrue(h.close(inside[0][1], GREEN, 6), inside[0][1])
        # Nothing of it outside its place, in the rest of the built-in picture's box.
        for band in ((x0, built_in[1], x1, y0 - 1), (x0, y1 + 1, x1, built_in[3])):
            colours = shot.crop(band).getcolors(1 << 20)
            self.assertFalse(any(h.close(c, GREEN, 40) for _, c in colours), f"green in {band}")
        for x, y in ((x0 - 1, (y0 + y1) // 2), (x1, (y0 + y1) // 2)):
            self.assertFalse(h.close(shot.getpixel((x, y)), GREEN, 40), "wider than its box")

    def test_own_word_is_said_trimmed_and_levelled_where_the_word_is_said(self):
        self.press("a")
        time.sleep(1.0)  # the built-in letter is over
        frame = self.s.audio_frames()
        self.s.click(512, 200)
        end = frame + 2 * h.RATE
        self.s.wait_for(lambda: self.s.audio_frames() >= end, 10, "the game stopped writing sound")
        left = self.s.audio()[frame * 2:end * 2:2]
        env = h.envelope(left)
        loud = [i for i, v in enumerate(env) if v > 1500]
        self.assertTrue(loud, "no tone heard")
        start_ms, length_ms = loud[0] * 10, (loud[-1] - loud[0] + 1) * 10
        self.assertLess(start_ms, 250, "the silence before it was not trimmed")
        self.assertAlmostEqual(length_ms, TONE_S * 1000, delta=60)
        middle = left[(loud[0] + 10) * h.WINDOW:(loud[-1] - 10) * h.WINDOW]
        level = 20 * math.log10(h.rms(middle) / 32768)
        self.assertAlmostEqual(level, -16.8, delta=1.5, msg="not at the built-in voice's loudness")
        crossings = sum(1 for a, b in zip(middle, middle[1:]) if (a < 0) != (b < 0))
        self.assertAlmostEqual(crossings / 2 / (len(middle) / h.RATE), TONE_HZ, delta=15)

    def test_broken_picture_is_named_once_and_the_built_in_one_shows(self):
        lines = [line for line in self.s.game_output().splitlines() if "own picture" in line]
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(os.path.join(self.own, "b.jpg"), lines[0])
        shot = self.press("b")
        pic = picture_of(2)
        box = picture_box(pic.size)
        here, off = h.placement(shot, h.scaled(pic, box), box[0], box[1], (0, 0, 830, h.px(SH - 3600)))
        self.assertLess(here, 3)
        self.assertLess(here, off + 0.05)

    def test_word_text_alone_is_spelled_with_the_built_in_picture(self):
        shot = self.press("c")
        self.s.save_screenshot("own-c.png")
        row, _ = h.read_row(shot, self.s, 5, blank=self.blank)
        self.assertEqual(row, h.expected_labels("kitty"))
        pic = picture_of(3)
        box = picture_box(pic.size)
        here, _ = h.placement(shot, h.scaled(pic, box), box[0], box[1], (0, 0, 830, h.px(SH - 3600)))
        self.assertLess(here, 3)


if __name__ == "__main__":
    unittest.main()
