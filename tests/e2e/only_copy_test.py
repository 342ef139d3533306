"""One copy at a time, as a parent double-clicking the game's shortcut meets it.

A second start brings the running game to the front and ends at once, before
it opens sound or a window; once the first copy has ended, cleanly or killed,
the game starts again. The name the copies meet at is open to anyone, so a
name held by another user's program is ignored, and a start that connects
and says nothing keeps no later start from being answered.
"""
import os
import signal
import socket
import subprocess
import sys
import textwrap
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


def guard_name(env):
    """The abstract socket name the game's copies meet at (without its leading zero byte)."""
    return f"bimbleboo/{os.getuid()}/{env.get('WAYLAND_DISPLAY', '')}/{env.get('DISPLAY', '')}"[:107]


# Holds the name as another program would: bound, listening or not, and every
# caller kept waiting without a word.
SQUATTER = textwrap.dedent("""
    import os, socket, sys, time
    name, listen = "\\0" + sys.argv[1], sys.argv[2] == "1"
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(name)
    if listen:
        s.listen(8)
    print("ready", flush=True)
    held = []
    while listen:
        held.append(s.accept()[0])
    time.sleep(3600)
""")


def hold_name(name, listen, uid=None):
    """Starts a program holding the game's name, as `uid` if given; returns it once it holds it."""
    proc = subprocess.Popen([sys.executable, "-c", SQUATTER, name, "1" if listen else "0"],
                            stdout=subprocess.PIPE, text=True,
                            preexec_fn=(lambda: os.setuid(uid)) if uid is not None else None)
    assert proc.stdout.readline().strip() == "ready"
    proc.stdout.close()
    return proc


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

    @unittest.skipUnless(os.geteuid() == 0, "needs root to run a program as another user")
    def test_a_name_held_by_another_user_is_ignored(self):
        for listening in (True, False):
            with self.subTest(listening=listening), harness.Session(start_game=False) as s:
                other = hold_name(guard_name(s.env()), listening, uid=65534)
                s.procs.append(other)
                s.launch()
                harness.wait_for_chooser(s)
                lines = [l for l in s.game_output().splitlines() if "one copy" in l]
                self.assertEqual(lines, ["bimbleboo: the name that keeps the game to one copy is held by another user; "
                                         "starting anyway"])

    def test_a_silent_caller_keeps_no_later_start_waiting(self):
        # Each start that found the name used to be read in turn by a copy
        # that waited for ever on a silent caller: once the queue was full, a
        # further start hung in its connect. Starts by another user are
        # refused at once; a silent one of the same user is given up soon.
        users = [None] + ([65534] if os.geteuid() == 0 else [])
        with harness.Session() as s:
            harness.wait_for_chooser(s)
            for uid in users:
                silent = subprocess.Popen(
                    [sys.executable, "-c", "import socket,sys,time; c=socket.socket(socket.AF_UNIX);"
                     "c.connect('\\0' + sys.argv[1]); print('in', flush=True); time.sleep(3600)",
                     guard_name(s.env())],
                    stdout=subprocess.PIPE, text=True,
                    preexec_fn=(lambda: os.setuid(uid)) if uid is not None else None)
                s.procs.append(silent)
                self.assertEqual(silent.stdout.readline().strip(), "in")
                silent.stdout.close()
                for _ in range(8):
                    code, seconds, _ = self.start_second(s)
                    self.assertEqual(code, 0)
                    self.assertLess(seconds, 2.0)
                self.assertTrue(s.running())


if __name__ == "__main__":
    unittest.main()
