"""Playing as a child and an adult do: keys, the spelling row, clicks, the corner pictures.

Pictures are checked at the pixels the layout formulas give; sounds are
checked in what the game actually played (SDL's disk audio driver): the
loudness envelope heard after an event must match the expected segment of
the recording better than any other entry's segment.
"""
import time
import unittest

import harness as h

CAT = h.catalogue()
SW, SH = 1024 * h.TWIPS_PER_PIXEL, 768 * h.TWIPS_PER_PIXEL


def picture_of(index):
    return h.asset(f"pictures/{index if index <= 26 else 101 + index - 27}.jpg")


def segment(recording, index):
    """The samples of one catalogue entry's letter or word segment."""
    first, last = ("letterstart", "letterstop") if recording == "alphabet.mp3" else ("wordstart", "wordstop")
    return h.decode(recording, int(CAT[first][str(index)]), int(CAT[last][str(index)]))


def heard(session, frame, recording, index, seconds=1.2):
    """(correlation, start in ms after `frame`) of the entry's segment in what the game played."""
    expected = segment(recording, index)
    end = frame + int(seconds * h.RATE) + len(expected)
    session.wait_for(lambda: session.audio_frames() >= end, 10, "the game stopped writing sound")
    corr, start = h.find_segment(session.audio(), frame, expected, seconds)
    return corr, start * 1000 / h.RATE


def loudness(session, frame, seconds):
    """The loudest 10 ms of what the game played in `seconds` after `frame`."""
    end = frame + int(seconds * h.RATE)
    session.wait_for(lambda: session.audio_frames() >= end, 10, "the game stopped writing sound")
    return max(h.envelope(session.audio()[frame * 2:end * 2], 2))


class Listening:
    def assertHeard(self, session, frame, recording, index):
        corr, start_ms = heard(session, frame, recording, index)
        self.assertGreater(corr, 0.9, f"entry {index} of {recording} not heard (r={corr:.2f})")
        self.assertLess(start_ms, 400, "the sound came late")


MUTE = (h.px(SW - 945 - 870 - 945) + 30, h.px(270) + 35)


def music_off(session):
    """Speech is matched more surely without the music underneath it."""
    session.click(*MUTE)
    time.sleep(0.3)


def parked_pointer():
    left, top = h.letterbox_place(type("S", (), {"width": 1024, "height": 768}))
    return h.px(round(left + h.LETTERBOX_W - 800)), h.px(round(top + h.LETTERBOX_H - 500))


class PlayUS(Listening, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.s = h.Session(1024, 768).__enter__()
        h.start_playing(cls.s, "US")
        music_off(cls.s)
        cls.blank = cls.s.screenshot()

    @classmethod
    def tearDownClass(cls):
        cls.s.__exit__(None, None, None)

    def press(self, key):
        """Sends one key with the pointer elsewhere; returns the audio frame it was sent at."""
        self.s.move(40, 300)
        time.sleep(0.1)
        frame = self.s.audio_frames()
        self.s.key(key)
        return frame

    def assert_shows(self, index, shot=None):
        shot = shot or self.s.screenshot()
        pic = picture_of(index)
        w, hh = pic.width * 15, pic.height * 15
        box = h.edges(SW / 2 - w / 2, SH / 2 - hh / 2 - 1500, w, hh)
        # A half-pixel place rounds both edges: a picture may lose a column.
        pic = pic.resize((box[2] - box[0], box[3] - box[1])) if pic.size != (box[2] - box[0], box[3] - box[1]) else pic
        # Left of the corner pictures and above the letter box, which are drawn over it.
        here, off = h.placement(shot, pic, box[0], box[1], (0, 0, 830, h.px(SH - 3600)))
        self.assertLess(here, 3, f"entry {index} is not at {box[:2]}")
        self.assertLess(here, off + 0.05)
        word = CAT["letters"][str(index)]
        row, offsets = h.read_row(shot, self.s, len(word), blank=self.blank)
        self.assertEqual(row, h.expected_labels(word))
        self.assertTrue(all(abs(o) <= 2 for o in offsets), f"letters off their labels' centres: {offsets}")

    def test_letter_and_digit_keys(self):
        for key, index in (("c", 3), ("b", 2), ("shift+a", 1), ("e", 5), ("7", 34), ("0", 27), ("x", 24)):
            with self.subTest(key=key):
                frame = self.press(key)
                time.sleep(0.8)
                shot = self.s.screenshot()
                if key == "c":
                    self.s.save_screenshot("cat.png")
                self.assertEqual(self.s.pointer(), parked_pointer())
                self.assert_shows(index, shot)
                self.assertHeard(self.s, frame, "alphabet.mp3", index)
                if key == "c":  # the check tells near sounds apart: "see" is not "bee"
                    self.assertLess(heard(self.s, frame, "alphabet.mp3", 2)[0], 0.9)

    def test_refused_keys_change_nothing_but_park_the_pointer(self):
        frame = self.press("c")
        time.sleep(0.8)
        speech = loudness(self.s, frame, 1.2)
        for key in ("comma", "space", "Return", "Escape", "BackSpace", "slash", "bracketleft"):
            with self.subTest(key=key):
                frame = self.press(key)
                time.sleep(0.8)
                self.assertEqual(self.s.pointer(), parked_pointer())
                self.assert_shows(3)
                self.assertLess(loudness(self.s, frame, 1.0), speech / 2, "a refused key made a sound")
        # The replay still speaks the last accepted key's word.
        frame = self.s.audio_frames()
        self.s.click()
        self.assertHeard(self.s, frame, "words.mp3", 3)

    def test_hovering_spelled_letters_lights_and_speaks_them(self):
        self.press("c")
        time.sleep(0.8)
        boxes = h.label_boxes(self.s, 3)
        for label, lit_word, entry in ((5, "    a    ", 1), (4, "   c     ", 3), (6, "     t   ", 20)):
            with self.subTest(label=label):
                box = boxes[label - 1]
                frame = self.s.audio_frames()
                self.s.move((box[0] + box[2]) // 2, box[1] + 50)
                time.sleep(0.6)
                shot = self.s.screenshot()
                self.assertEqual(h.read_row(shot, self.s, 3, h.LIT, self.blank)[0], lit_word)
                black = "".join(" " if c != " " else w for c, w in zip(lit_word, h.expected_labels("cat")))
                self.assertEqual(h.read_row(shot, self.s, 3, (0, 0, 0), self.blank)[0], black)
                self.assertHeard(self.s, frame, "alphabet.mp3", entry)
        self.s.save_screenshot("cat-hover.png")

    def test_clicks_on_picture_replay_letter_box_and_background_speak_the_word(self):
        self.press("c")
        time.sleep(0.8)
        lb_left, lb_top = h.letterbox_place(self.s)
        places = {"picture": (512, 250), "replay": (h.px(lb_left + 10475) + 29, h.px(lb_top + 2175) + 30),
                  "letter box": (h.px(lb_left) + 40, h.px(lb_top) + 120), "background": (20, 400)}
        for name, (x, y) in places.items():
            with self.subTest(place=name):
                self.s.move(x, y)
                time.sleep(0.2)
                frame = self.s.audio_frames()
                self.s.click()
                self.assertHeard(self.s, frame, "words.mp3", 3)

    def test_about_picture_at_the_centre_until_the_next_key(self):
        self.press("c")
        time.sleep(0.8)
        self.s.click(h.px(SW - 945 - 870) + 29, h.px(270) + 35)
        time.sleep(0.6)
        shot = self.s.save_screenshot("about.png")
        about = h.asset("pictures/201.jpg")
        x, y = h.px(SW / 2 - about.width * 15 / 2), h.px(SH / 2 - about.height * 15 / 2)
        here, off = h.placement(shot, about, x, y, (0, 0, 830, h.px(SH - 3600)))
        self.assertLess(here, 3)
        self.assertLess(here, off)
        self.assertEqual(h.read_row(shot, self.s, 3, blank=self.blank)[0], h.expected_labels("cat"))
        self.press("b")
        time.sleep(0.8)
        self.assert_shows(2)

    def test_music_toggle_silences_and_restarts_the_music(self):
        # The music was switched off when the class started.
        frame = self.s.audio_frames()
        self.assertEqual(loudness(self.s, frame, 1.5), 0, "music playing while switched off")
        self.s.click(*MUTE)
        frame = self.s.audio_frames()
        end = frame + 3 * h.RATE
        self.s.wait_for(lambda: self.s.audio_frames() >= end, 10, "the game stopped writing sound")
        env = h.envelope(self.s.audio()[frame * 2:end * 2], 2)
        # From its beginning: it fades in over its first two seconds.
        first, later = max(env[:30]), max(env[200:300])
        print(f"music on again: loudest 10 ms in 0-0.3 s {first:.0f}, in 2-3 s {later:.0f}")
        self.assertGreater(later, 0)
        self.assertLess(first, later / 3)
        self.s.click(*MUTE)
        time.sleep(0.5)
        frame = self.s.audio_frames()
        self.assertEqual(loudness(self.s, frame, 1.5), 0, "music still playing after switching it off")

    def test_keys_during_the_input_block_are_dropped(self):
        self.s.move(40, 300)
        self.s.xdo("key", "--delay", 100, "d", "e")
        time.sleep(1.0)
        self.assert_shows(4)
        frame = self.s.audio_frames()
        self.s.click()
        self.assertHeard(self.s, frame, "words.mp3", 4)


class PlayUK(Listening, unittest.TestCase):
    def test_british_z_is_the_zebra(self):
        with h.Session(1024, 768) as s:
            h.start_playing(s, "UK")
            music_off(s)
            blank = s.screenshot()
            s.move(40, 300)
            frame = s.audio_frames()
            s.key("z")
            time.sleep(0.8)
            shot = s.save_screenshot("zebra.png")
            zebra = h.asset("pictures/27.jpg")
            x, y = h.px(SW / 2 - zebra.width * 15 / 2), h.px(SH / 2 - zebra.height * 15 / 2 - 1500)
            self.assertLess(h.picture_error(shot, zebra, x, y, (0, 0, 830, h.px(SH - 3600))), 3)
            self.assertEqual(h.read_row(shot, s, 5, blank=blank)[0], h.expected_labels("zebra"))
            self.assertHeard(s, frame, "alphabet.mp3", 37)
            frame = s.audio_frames()
            s.click()
            self.assertHeard(s, frame, "words.mp3", 37)


if __name__ == "__main__":
    unittest.main()
