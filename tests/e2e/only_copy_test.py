"""One copy at a time, as a parent double-clicking the game's shortcut meets it.

A second start brings the running game to the front and ends at once, before
it opens sound or a window; once the first copy has ended, cleanly or killed,
the game starts again.
"""
import os
import signal
import subprocess
import time
import unittest

import harness


def game_windows(session):
    out = subprocess.run(["xdotool", "search", "--name", "^B$"], env=session.env(),
                         stdout=subprocess.PIPE, text=True).stdout
    return out.split()


def active_window(session):
    return subprocess.run(["xdotool", "getactivewindow"], env=session.env(),
                          stdout=subprocess.PIPE, text=True).stdout.strip()


class OnlyCopyTest(unittest.TestCase):
    def start_second(self, s):
        """Starts the game again beside the running one; (exit code, seconds taken, sound file)."""
        audio = os.path.join(s.tmp, "second.raw")
        start = time.monotonic()
        proc = subprocess.run([s.game], env=s.env(SDL_DISKAUDIOFILE=audio), timeout=10,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return proc.returncode, time.monotonic() - start, audio

    def test_second_start_ends_at_once_and_leaves_the_first_in_front(self):
        # On X the running game takes the focus back from any other window
        # while it shows, so it is in front whatever the second start asks.
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            game = game_windows(s)
            self.assertEqual(len(game), 1)
            code, seconds, audio = self.start_second(s)
            print(f"second start ended after {seconds * 1000:.0f} ms")
            self.assertEqual(code, 0)
            self.assertLess(seconds, 1.0)
            self.assertFalse(os.path.exists(audio), "the second copy opened the sound")
            self.assertEqual(game_windows(s), game, "a second game window appeared")
            self.assertEqual(active_window(s), game[0])
            self.assertTrue(s.running())

    def test_starts_again_after_the_first_copy_ended_or_died(self):
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            for how in (signal.SIGTERM, signal.SIGKILL):  # the window system's close; a crash
                s.game_proc.send_signal(how)
                s.game_proc.wait(timeout=10)
                s.log.close()
                s.launch()
                harness.wait_for_chooser(s)


if __name__ == "__main__":
    unittest.main()
