"""The grown-up's window under Xvfb, used as a parent would: drop a photo on a key
(through the XDND protocol, as a file manager drops), hold a button and
speak (SDL's disk audio driver is the microphone, reading a tone from the file
SDL_DISKAUDIOFILEIN names), hear it back, keep it, type a word. What it wrote
is read back from the session's own folder."""
import array
import math
import os
import subprocess
import time
import unittest
import wave

import harness as h
import xdnd

TONE_S = 0.4


def spoken_word(path):
    """Half a second of quiet, a soft tone, quiet: 16-bit mono at 44100 Hz, as the window records."""
    samples = array.array("h", [0] * (h.RATE * 3))
    start = h.RATE // 2
    for i in range(int(TONE_S * h.RATE)):
        samples[start + i] = int(1500 * math.sin(2 * math.pi * 440 * i / h.RATE))
    with open(path, "wb") as f:
        f.write(samples.tobytes())


class MakeItYours(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = h.Session(1280, 800, start_game=False).__enter__()
        cls.own = os.path.join(cls.s.tmp, "data", "bimbleboo", "own")
        microphone = os.path.join(cls.s.tmp, "microphone.raw")
        spoken_word(microphone)
        cls.s.extra_env["SDL_DISKAUDIOFILEIN"] = microphone
        cls.log = open(os.path.join(cls.s.tmp, "window.log"), "w+")
        cls.proc = subprocess.Popen([h.game_binary(), "--make-it-yours"], env=cls.s.env(), stdout=cls.log,
                                    stderr=subprocess.STDOUT)
        cls.s.procs.append(cls.proc)
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "Make it yours"], env=cls.s.env(),
                               stdout=subprocess.PIPE, text=True, timeout=20).stdout.split()
        # xwininfo's absolute corner is the inside's (xdotool counts a window manager's frame twice).
        info = subprocess.run(["xwininfo", "-id", found[0]], env=cls.s.env(), stdout=subprocess.PIPE, text=True,
                              check=True).stdout
        corner = {k.strip(): v.strip() for k, v in (line.split(":", 1) for line in info.splitlines() if ":" in line)}
        cls.x0, cls.y0 = int(corner["Absolute upper-left X"]), int(corner["Absolute upper-left Y"])
        cls.window = int(found[0])
        time.sleep(1.0)

    @classmethod
    def tearDownClass(cls):
        cls.s.__exit__(None, None, None)

    def at(self, x, y):
        """A point of the window's inside, on the screen."""
        return self.x0 + x, self.y0 + y

    def test_1_held_recording_is_heard_back_and_kept_trimmed_and_levelled(self):
        self.assertIsNone(self.proc.poll(), "the window did not stay open")
        self.s.move(*self.at(737, 430))  # "Hold: record the word", key A chosen at the start
        time.sleep(0.2)
        self.s.xdo("mousedown", 1)
        time.sleep(1.6)
        heard_from = self.s.audio_frames()
        self.s.xdo("mouseup", 1)
        self.s.wait_for(lambda: self.s.audio_frames() > heard_from + h.RATE, 10, "nothing was played back")
        played = h.envelope(self.s.audio()[heard_from * 2::2])
        self.assertGreater(max(played), 3000, "the recording was not heard back, levelled")
        self.assertFalse(os.path.exists(os.path.join(self.own, "a-word.wav")), "stored before it was kept")
        self.s.click(*self.at(737, 483))  # "Keep it"
        path = os.path.join(self.own, "a-word.wav")
        self.s.wait_for(lambda: os.path.exists(path), 10, "the recording was not kept")
        with wave.open(path) as w:
            samples = array.array("h", w.readframes(w.getnframes()))
            self.assertEqual((w.getnchannels(), w.getframerate()), (1, h.RATE))
        self.assertAlmostEqual(len(samples) / h.RATE, TONE_S + 0.11, delta=0.05)
        middle = samples[len(samples) // 4:len(samples) * 3 // 4]
        self.assertAlmostEqual(20 * math.log10(h.rms(middle) / 32768), -16.8, delta=1.0)
        self.assertEqual(sorted(os.listdir(self.own)), ["a-word.wav"], "a take was left behind")

    def test_2_typed_word_is_kept(self):
        self.s.click(*self.at(820, 339))  # the word box
        for _ in range(6):
            self.s.key("BackSpace")
        self.s.type("kitty")
        self.s.key("Return")
        path = os.path.join(self.own, "a.txt")
        self.s.wait_for(lambda: os.path.exists(path), 10, "the word was not kept")
        with open(path, encoding="utf-8") as f:
            self.assertEqual(f.read(), "kitty\n")
        self.s.save_screenshot("make-it-yours.png")

    def test_3_photo_dropped_on_a_tile_lands_fitted(self):
        from PIL import Image
        photo = os.path.join(self.s.tmp, "camera photo.png")
        Image.new("RGB", (4000, 1000), (30, 160, 60)).save(photo)
        self.s.move(*self.at(12 + 2 * 104 + 50, 12 + 50))  # the tile of key C
        time.sleep(0.2)
        xdnd.drop_file(self.s.display, self.window, photo)
        path = os.path.join(self.own, "c.jpg")
        self.s.wait_for(lambda: os.path.exists(path), 10, "the dropped photo was not stored")
        with Image.open(path) as stored:
            self.assertEqual(stored.size, (800, 200), "not fitted to the key's picture box")
            self.assertTrue(h.close(stored.getpixel((400, 100)), (30, 160, 60), 8))

    def test_4_a_drag_source_that_vanishes_mid_drop_leaves_the_window_open(self):
        # The window's answer then goes to a window that no longer exists;
        # that drop may be lost, the window must not be. The next drop, on
        # another key, lands on that key.
        from PIL import Image
        photo = os.path.join(self.s.tmp, "another photo.png")
        Image.new("RGB", (1000, 1000), (200, 40, 40)).save(photo)
        self.s.move(*self.at(12 + 3 * 104 + 50, 12 + 50))  # the tile of key D
        time.sleep(0.2)
        xdnd.drop_file(self.s.display, self.window, photo, vanish=True)
        time.sleep(1.5)
        self.assertIsNone(self.proc.poll(), "the window ended when the drag source went away")
        self.s.move(*self.at(12 + 4 * 104 + 50, 12 + 50))  # the tile of key E
        time.sleep(0.2)
        xdnd.drop_file(self.s.display, self.window, photo)
        self.s.wait_for(lambda: os.path.exists(os.path.join(self.own, "e.jpg")), 10,
                        f"the next drop did not land on key E: {sorted(os.listdir(self.own))}")

if __name__ == "__main__":
    unittest.main()
