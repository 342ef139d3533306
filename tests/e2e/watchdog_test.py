"""A game that stops answering gives the desktop back by itself.

The user-interface thread is stopped for good through the game's test-only
switch (a file whose appearance stops it, as a deadlock would: the other
threads run on). A second X client holding F12 as a desktop shortcut must
hear it again within 6 s, without anyone killing the game, and the game must
end with the exit code that says it was hung.
"""
import os
import time
import unittest

import harness
from lockdown_test import KEY_BLOCK, Listener, press_each

HUNG_EXIT_CODE = 3
STOP_LINE = "bimbleboo: test: the user-interface thread stops here"
WATCHDOG_LINE = ("bimbleboo: the game stopped answering for 5 seconds; it ends so that the keyboard and the screen "
                 "come back")


class WatchdogTest(unittest.TestCase):
    def test_a_hung_play_screen_gives_the_keys_back_within_six_seconds(self):
        with harness.Session(start_game=False) as s:
            hang = os.path.join(s.tmp, "hang")
            s.extra_env["BB_TEST_HANG_FILE"] = hang
            desktop = Listener(s)
            game = s.launch()
            harness.start_playing(s)
            time.sleep(KEY_BLOCK)
            press_each(s, ["F12"])
            self.assertEqual(desktop.take(), [], "F12 reached the desktop while the game played")

            open(hang, "w").close()
            s.wait_for(lambda: STOP_LINE in s.game_output(), 5, "the user-interface thread did not stop")
            stopped = time.monotonic()
            heard_at = None
            while time.monotonic() - stopped < 10 and heard_at is None:
                press_each(s, ["F12"])
                time.sleep(0.1)
                if "F12" in desktop.heard:
                    heard_at = time.monotonic() - stopped
            self.assertIsNotNone(heard_at, "F12 never came back to the desktop")
            print(f"F12 reached the other client {heard_at:.1f} s after the stop")
            self.assertLess(heard_at, 6.0)
            s.wait_for(lambda: game.poll() is not None, 5, "the hung game did not end")
            self.assertEqual(game.returncode, HUNG_EXIT_CODE)
            self.assertIn(WATCHDOG_LINE, s.game_output())

    def test_a_game_left_alone_is_not_taken_for_hung(self):
        # Idle at the chooser and on the play screen with the music off, the
        # loop has nothing to do for long stretches; it must still turn.
        with harness.Session() as s:
            harness.start_playing(s)
            time.sleep(12)
            self.assertTrue(s.running(), s.game_output())
            self.assertNotIn(WATCHDOG_LINE, s.game_output())


if __name__ == "__main__":
    unittest.main()
