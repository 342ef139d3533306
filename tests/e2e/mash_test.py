"""A thousand random keys and clicks in a row, as a toddler delivers them.

The game must still be running and answering afterwards, and its memory
must not grow with the mashing. Prints the resident memory figures.
"""
import random
import time
import unittest

import harness as h

KEYS = (list("abcdefghijklmnopqrstuvwxyz0123456789")
        + ["comma", "period", "slash", "semicolon", "apostrophe", "bracketleft", "minus", "equal",
           "space", "Return", "Escape", "BackSpace", "Tab", "Left", "Right", "Up", "Down",
           "Home", "End", "Prior", "Next", "Delete", "Insert", "shift+a", "shift+1",
           "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"])


def events(rng, count):
    """xdotool words for `count` random key presses and clicks."""
    words = []
    for _ in range(count):
        if rng.random() < 0.7:
            words += ["key", "--delay", "0", rng.choice(KEYS), "sleep", "0.01"]
        else:
            # Anywhere but the corner pictures (quit would end the game, as it should).
            x, y = rng.randrange(0, 1024), rng.randrange(0, 768)
            if x >= 800 and y < 120:
                y += 120
            words += ["mousemove", str(x), str(y), "click", "1", "sleep", "0.01"]
    return words


class Mash(unittest.TestCase):
    def test_thousand_random_events_leave_the_game_responsive_with_stable_memory(self):
        rng = random.Random(20240613)
        with h.Session(1024, 768) as s:
            h.start_playing(s)
            blank = s.screenshot()
            pid = s.game_proc.pid
            s.xdo(*events(rng, 100))
            time.sleep(1.0)
            after_100 = h.rss_kib(pid)
            for _ in range(9):
                s.xdo(*events(rng, 100))
            time.sleep(1.0)
            after_1000 = h.rss_kib(pid)
            print(f"VmRSS after 100 events {after_100} KiB, after 1000 events {after_1000} KiB "
                  f"({after_1000 - after_100:+d} KiB)")
            self.assertTrue(s.running(), s.game_output())
            self.assertLess(after_1000 - after_100, 8 * 1024, "memory grew while mashing")

            # Still answering: a key shows its picture, spells its word and parks the pointer.
            s.move(40, 300)
            time.sleep(0.7)  # let a block from the last mashed key run out
            s.key("d")
            time.sleep(0.8)
            shot = s.save_screenshot("after-mash.png")
            dog = h.asset("pictures/4.jpg")
            x, y = h.px(15360 / 2 - dog.width * 15 / 2), h.px(11520 / 2 - dog.height * 15 / 2 - 1500)
            self.assertLess(h.picture_error(shot, dog, x, y, (0, 0, 830, h.px(11520 - 3600))), 3)
            self.assertEqual(h.read_row(shot, s, 3, blank=blank)[0], h.expected_labels("dog"))
            lb_left, lb_top = h.letterbox_place(s)
            self.assertEqual(s.pointer(), (h.px(round(lb_left + h.LETTERBOX_W - 800)),
                                           h.px(round(lb_top + h.LETTERBOX_H - 500))))


if __name__ == "__main__":
    unittest.main()
