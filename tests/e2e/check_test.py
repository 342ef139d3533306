"""The command line, as a parent meets it before handing the game to a child.

`--help` and `--version` answer without a desktop. `--check` reads the desktop
and changes nothing: it opens no window, writes no file (its home folder stays
empty) yet names a listed key another program already holds.
On headless sway it tells a native Wayland window, which the compositor lets
hold its shortcuts, from an XWayland one, which it does not.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from Xlib import X, display

import harness
from sway_desktop import SwayDesktop

HERE = os.path.dirname(os.path.abspath(__file__))


def project_version():
    """major.minor.revision of the version written in the top CMakeLists.txt."""
    with open(os.path.join(harness.REPO, "CMakeLists.txt")) as f:
        major, minor, _, revision = re.search(r"project\(Bimbleboo VERSION (\d+)\.(\d+)\.(\d+)\.(\d+)",
                                              f.read()).groups()
    return f"{major}.{minor}.{revision}"


def bare_env(**more):
    """No desktop at all: an option that tried to open one would fail."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.update(more)
    return env


class Options(unittest.TestCase):
    def run_game(self, *args):
        return subprocess.run([harness.game_binary(), *args], env=bare_env(LC_ALL="C"), text=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)

    def test_help_and_version_answer_without_a_desktop(self):
        r = self.run_game("--version")
        self.assertEqual((r.returncode, r.stdout, r.stderr), (0, f"Bimbleboo {project_version()}\n", ""))
        r = self.run_game("--help")
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertTrue(r.stdout.startswith("Usage: bimbleboo"), r.stdout)
        for option in ("--check", "--help", "--version"):
            self.assertIn(option, r.stdout)

    def test_an_unknown_option_is_refused_with_the_usage(self):
        for args in (["--frobnicate"], ["--help", "extra"]):
            r = self.run_game(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stdout, "", args)
            first, rest = r.stderr.split("\n", 1)
            self.assertTrue(first.startswith("bimbleboo: "), first)
            self.assertTrue(rest.startswith("Usage: bimbleboo"), rest)


class CheckOnX11(unittest.TestCase):
    def test_names_a_key_another_program_holds_and_changes_nothing(self):
        with harness.Session(start_game=False) as s:
            listener = subprocess.Popen([sys.executable, os.path.join(HERE, "key_listener.py"), "F12"],
                                        env=s.env(), stdout=subprocess.PIPE, text=True)
            s.procs.append(listener)
            self.assertEqual(listener.stdout.readline().strip(), "ready")
            listener.stdout.close()
            # Every window made on the desktop shows up here as it is created.
            watcher = display.Display(s.display)
            watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
            watcher.sync()
            home = tempfile.mkdtemp(dir=s.tmp)
            env = {k: v for k, v in s.env(HOME=home).items() if not k.startswith("XDG_")}
            r = subprocess.run([s.game, "--check"], env=env, text=True, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, timeout=20)
            print(r.stdout, flush=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertIn("Desktop: X11\n", r.stdout)
            self.assertRegex(r.stdout, r"\d\. Another program already holds F12 ")
            self.assertNotRegex(r.stdout, r"holds [^\n]*(Control|Super|Menu)")
            self.assertIn("one screen", r.stdout)
            self.assertIn("Ctrl+Alt+F1..F12 switch to a text console", r.stdout)  # Xvfb's keymap has them

            self.assertEqual(os.listdir(home), [], "the check wrote into its home folder")
            watcher.sync()
            made = []
            while watcher.pending_events():
                event = watcher.next_event()
                if event.type in (X.CreateNotify, X.MapNotify):
                    made.append(event)
            self.assertEqual(made, [], "the check made a window")


@unittest.skipUnless(os.geteuid() == 0, "runs the desktop as the user bbtest, which needs root")
class CheckOnSway(unittest.TestCase):
    def test_tells_a_native_window_from_an_xwayland_one(self):
        with SwayDesktop(outputs=2, keyboard=False) as desk:
            game = desk.install(harness.game_binary())
            r = desk.run([game, "--check"])
            print(r.stdout, flush=True)
            self.assertIn("Desktop: Wayland, in a native Wayland window\n", r.stdout)
            self.assertIn("the desktop lets the game hold them", r.stdout)
            self.assertNotIn("lets no program hold", r.stdout)
            self.assertIn("2 screens", r.stdout)

            r = desk.run([game, "--check"], env={"SDL_VIDEODRIVER": "x11"})
            print(r.stdout, flush=True)
            self.assertIn("Desktop: Wayland, through XWayland, SDL_VIDEODRIVER=x11\n", r.stdout)
            self.assertIn("Start the game without SDL_VIDEODRIVER=x11", r.stdout)
            self.assertEqual(desk.windows(), [], "the check opened a window")


if __name__ == "__main__":
    unittest.main()
