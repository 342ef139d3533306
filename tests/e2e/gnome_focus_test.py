"""The game's focus at start on GNOME's Wayland desktop, with two monitors.

Started from GNOME's menu (the overview's search), the game is handed a
start-up token, with which a window it shows may take the focus: the menu
entry says StartupNotify=true, and GLib 2.74 (Debian 12) names the token
DESKTOP_STARTUP_ID only. SDL spends it on the first window it shows, and the
game shows a white cover on the other monitor before its own window: the
token must still reach the game's own window. mutter says in its log which
window it activated (Desktop(log_focus=True)).

The control starts the same menu entry without a token (through GIO, from a
window the user typed into). GNOME 43 gives a new window that brings no
start-up time the focus when it maps, token or not, so what the control
shows is printed, not asserted; that mutter activates nothing there is.
"""
import os
import shutil
import signal
import subprocess
import time
import unittest

import gnome_desktop as g

AT_ONCE = 10  # seconds for the game's start-up; no click comes meanwhile


class Launcher:
    """gnome_launcher.py as the desktop's user: a window to type into that
    starts the game's menu entry without a token."""

    def __init__(self, desktop):
        script = os.path.join(desktop.tmp, "gnome_launcher.py")  # where the desktop's user can read it
        shutil.copy2(os.path.join(g.HERE, "gnome_launcher.py"), script)
        os.chmod(script, 0o644)
        log = os.path.join(desktop.runtime, "launched.log")  # where the desktop's user may write
        self.proc = subprocess.Popen(
            g.as_user(desktop.user_env(SDL_AUDIODRIVER="dummy")) + ["python3", script, g.MENU_ENTRY, log],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=desktop.log, text=True)
        desktop.procs.append(self.proc)
        if self._answer() != "ready":
            raise AssertionError("the launcher did not start")

    def _answer(self):
        answer = self.proc.stdout.readline().strip()
        if not answer.startswith("ok"):
            raise AssertionError(f"launcher: {answer or 'no answer'}")
        return answer[3:]

    def command(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        return self._answer()

    def close(self):
        self.proc.stdin.close()
        self.proc.stdout.close()


def start_up_token(pid):
    """The start-up token the process was started with, or None."""
    with open(f"/proc/{pid}/environ", "rb") as f:
        env = dict(e.split(b"=", 1) for e in f.read().split(b"\0") if b"=" in e)
    value = env.get(b"XDG_ACTIVATION_TOKEN", env.get(b"DESKTOP_STARTUP_ID"))
    return value.decode() if value is not None else None


def watch(desktop, within):
    """Seconds until the game's own window (titled "B") had the focus and
    until the shell asked its question, each None if not within `within`;
    and mutter's name for that window."""
    start = time.monotonic()
    focus = question = name = None
    while time.monotonic() - start < within and (focus is None or question is None):
        now = time.monotonic() - start
        if focus is None and desktop.focused() == "B":
            name = desktop.focus_given()[-1]
            if desktop.focused() == "B":  # the focus did not move on meanwhile
                focus = now
        # The shell asks on the primary monitor, the first.
        if question is None and g.shows_question(desktop.screenshot().crop((0, 0, g.WIDTH, g.HEIGHT))):
            question = now
        time.sleep(0.05)
    return focus, question, name


def end(desktop, pid):
    os.kill(pid, signal.SIGTERM)
    desktop.wait_for(lambda: not desktop.game_pids(), 10, "the game did not end")


def seconds(t):
    return "never" if t is None else f"{t:.2f} s"


@unittest.skipUnless(os.geteuid() == 0, "starts a desktop in a namespace as another user: needs root")
class GnomeFocus(unittest.TestCase):
    def test_from_the_menu_the_token_gives_the_game_window_the_focus_past_the_cover(self):
        with g.Desktop(monitors=2, log_focus=True) as d:
            launcher = Launcher(d)
            self.addCleanup(launcher.close)
            d.wait_for(lambda: d.focused() == "Launcher", 10, "the launcher did not get the focus")
            d.keys("a")
            d.wait_for(lambda: launcher.command("keys") == "1", 5, "the key did not reach the launcher")

            mark = d.log_mark()
            pid = int(launcher.command("launch"))
            self.assertIsNone(start_up_token(pid))
            focus, question, _ = watch(d, 5)
            print(f"no token: the game's window had the focus after {seconds(focus)}, "
                  f"the question showed after {seconds(question)}", flush=True)
            self.assertEqual(d.activated(mark), [], "mutter activated a window that brought no token")
            end(d, pid)

            mark = d.log_mark()
            pid = d.start_from_menu("bimbleboo")
            self.assertIsNotNone(start_up_token(pid), "the menu gave the game no start-up token")
            focus, question, name = watch(d, AT_ONCE)
            print(f"from the menu: the game's window had the focus after {seconds(focus)}, "
                  f"the question showed after {seconds(question)}", flush=True)
            activated = d.activated(mark)
            self.assertEqual(len(activated), 1, f"the token activated {len(activated)} windows")
            self.assertIsNotNone(focus, "the game's window did not get the focus")
            self.assertEqual(activated, [name], "the token activated a cover, not the game's window")
            self.assertIsNotNone(question, "the shell did not ask to allow inhibiting shortcuts")
            end(d, pid)


if __name__ == "__main__":
    unittest.main()
