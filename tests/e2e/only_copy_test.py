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

from Xlib import display

import harness


def game_windows(session):
    out = subprocess.run(["xdotool", "search", "--name", "^B$"], env=session.env(),
                         stdout=subprocess.PIPE, text=True).stdout
    return out.split()


def active_window(session):
    return subprocess.run(["xdotool", "getactivewindow"], env=session.env(),
                          stdout=subprocess.PIPE, text=True).stdout.strip()


class OtherProgram:
    """A plain window of another program, given the focus in front of the game."""

    def __init__(self, session):
        self.d = display.Display(session.display)
        screen = self.d.screen()
        self.window = screen.root.create_window(0, 0, 300, 200, 0, screen.root_depth,
                                                background_pixel=screen.black_pixel)
        self.window.set_wm_name("Other")
        self.window.map()
        self.d.sync()
        time.sleep(0.3)
        session.xdo("windowactivate", "--sync", self.window.id)

    def close(self):
        self.d.close()


class OnlyCopyTest(unittest.TestCase):
    def start_second(self, s):
        """Starts the game again beside the running one; (exit code, seconds taken, sound file)."""
        audio = os.path.join(s.tmp, "second.raw")
        start = time.monotonic()
        proc = subprocess.run([s.game], env=s.env(SDL_DISKAUDIOFILE=audio), timeout=10,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return proc.returncode, time.monotonic() - start, audio

    def test_second_start_brings_the_first_forward_and_ends(self):
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            game = game_windows(s)
            self.assertEqual(len(game), 1)
            other = OtherProgram(s)
            try:
                self.assertNotEqual(active_window(s), game[0])
                code, seconds, audio = self.start_second(s)
                print(f"second start ended after {seconds * 1000:.0f} ms")
                self.assertEqual(code, 0)
                self.assertLess(seconds, 1.0)
                self.assertFalse(os.path.exists(audio), "the second copy opened the sound")
                self.assertEqual(game_windows(s), game, "a second game window appeared")
                s.wait_for(lambda: active_window(s) == game[0], 5, "the running game did not come to the front")
                self.assertTrue(s.running())
            finally:
                other.close()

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
