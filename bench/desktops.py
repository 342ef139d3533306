"""Figures of the lock-down on each desktop tried here; asserts nothing.

    BB_GAME=build/default/bimbleboo /usr/bin/python3 bench/desktops.py

For X11 under Xvfb and openbox (a window that pops up and is focused; the same
with a desktop program holding the keys as shortcuts) and for headless sway
(native Wayland and through XWayland): how many of the listed keys, or of the
desktop's shortcuts, reached another program while the game showed and after
it ended, and the game's resident memory at the chooser. sway runs as the
user bbtest, so this needs root.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import harness  # noqa: E402
import sway_test  # noqa: E402
from lockdown_test import KEY_BLOCK, SYSTEM_KEYS, Listener, press_each  # noqa: E402
from sway_desktop import SwayDesktop  # noqa: E402


def x11(kind):
    with harness.Session(start_game=False) as s:
        desktop = Listener(s) if kind == "desktop program holding the keys" else None
        game = s.launch()
        harness.wait_for_chooser(s)
        rss = harness.rss_kib(game.pid)
        harness.start_playing(s)
        time.sleep(KEY_BLOCK)
        other = Listener(s, window=True)
        s.wait_for(lambda: "focus" in other.heard, 10)
        press_each(s, SYSTEM_KEYS)
        during = set(other.keys() + (desktop.take() if desktop else []))
        s.click(s.width - 63 // 2, harness.px(270) + 70 // 2)
        s.wait_for(lambda: game.poll() is not None, 10)
        time.sleep(0.5)
        press_each(s, SYSTEM_KEYS)
        after = set(other.keys() + (desktop.take() if desktop else []))
        print(f"X11, a popped-up window{' and a ' + kind if desktop else ''}: listed keys that reached "
              f"another program while the game showed {len(during)}/{len(SYSTEM_KEYS)}, after it quit "
              f"{len(after)}/{len(SYSTEM_KEYS)}; memory at the chooser {rss / 1024:.0f} MiB (x11)")


def sway(driver):
    checker = sway_test.SwayTest()
    listed = ["F12", "Menu", "Super_L", "Super_R", "Control_L", "Control_R"]
    with SwayDesktop(config=sway_test.CONFIG) as desk:
        env = {"SDL_AUDIODRIVER": "dummy", **({"SDL_VIDEODRIVER": driver} if driver else {})}
        game = desk.launch(desk.install(harness.game_binary()), env=env)
        window = desk.wait_for(lambda: desk.window("B"), 20)
        harness.wait_for_chooser(desk, timeout=40)
        time.sleep(1)
        rss = harness.rss_kib(game.pid)
        during = checker.fired(desk)
        desk.msg('[title="^B$"]', "kill")
        desk.wait_for(lambda: game.poll() is not None, 10)
        after = checker.fired(desk)
        print(f"sway, {window['shell']}: shortcuts that fired while the game showed "
              f"{len(during)}/{len(sway_test.SHORTCUTS)} ({len([k for k in during if k in listed])}/6 of the "
              f"listed keys alone), after it quit {len(after)}/{len(sway_test.SHORTCUTS)}; memory at the "
              f"chooser {rss / 1024:.0f} MiB ({driver or 'wayland'})")


if __name__ == "__main__":
    x11("")
    x11("desktop program holding the keys")
    if os.geteuid() == 0:
        sway(None)
        sway("x11")
    else:
        print("sway: needs root (the desktop runs as the user bbtest)")
