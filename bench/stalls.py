"""The longest stalls of the game's user-interface thread, the gaps between two
turns of its loop, at start-up (with the shipped catalogue and a 15 MB one), in
play and at quit, beside the watchdog's limit of 5 s. The game reports every
gap of 40 ms or more when BB_REPORT_STALLS is set. Prints figures; asserts nothing.

    /usr/bin/python3 bench/stalls.py [--game build/default/bimbleboo] [--keys 40]
"""
import argparse
import os
import random
import re
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402
from catalogue_start import catalogue_of, game_folder  # noqa: E402

LIMIT_MS = 5000
STALL = re.compile(r"bimbleboo: stall (\d+) ms, ending (\d+) ms after start")


def stalls(session):
    """(length ms, end ms after the launch) of every stall the game reported."""
    return [(int(m.group(1)), int(m.group(2))) for m in STALL.finditer(session.game_output())]


def longest(found, start_ms, end_ms):
    inside = [length for length, end in found if start_ms <= end < end_ms]
    return max(inside, default=0)


def run(game, keys, with_play):
    """Phase boundaries (ms after launch) and the stalls of one run."""
    marks = {}
    with harness.Session(game=game, env={"BB_REPORT_STALLS": "1"}) as s:
        since = lambda: (time.monotonic() - s.launched_at) * 1000  # noqa: E731
        harness.wait_for_chooser(s, timeout=120)
        marks["chooser"] = since()
        if with_play:
            harness.start_playing(s)
            marks["play"] = since()
            rnd = random.Random(7)
            for _ in range(keys):
                s.type(rnd.choice("abcdefghijklmnopqrstuvwxyz0123456789"))
                time.sleep(0.65)
                s.click(rnd.randrange(100, s.width - 200), rnd.randrange(100, s.height - 100))
                time.sleep(0.1)
            marks["quit"] = since()
            s.click(s.width - 63 // 2, harness.px(270) + 70 // 2)  # the quit picture
            s.wait_for(lambda: not s.running(), 20, "the quit picture did not end the game")
            marks["end"] = since() + 1000
        return marks, stalls(s), s.game_output()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", default=os.environ.get("BB_GAME", os.path.join(HERE, "..", "build", "default", "bimbleboo")))
    ap.add_argument("--keys", type=int, default=40)
    args = ap.parse_args()
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        big = game_folder(os.path.abspath(args.game), catalogue_of(15.5), tmp)
        marks, found, _ = run(big, 0, False)
        rows.append(("start-up, 15.5 MB catalogue", longest(found, 0, marks["chooser"])))
        marks, found, _ = run(os.path.abspath(args.game), args.keys, True)
        rows.append(("start-up, shipped catalogue", longest(found, 0, marks["chooser"])))
        rows.append((f"play ({args.keys} keys and clicks)", longest(found, marks["play"], marks["quit"])))
        rows.append(("quit picture to the end", longest(found, marks["quit"], marks["end"])))
    print("\n| phase | longest time without a turn of the loop, ms (idle waits included) | watchdog limit, ms |")
    print("|---|---:|---:|")
    for name, ms in rows:
        print(f"| {name} | {ms} | {LIMIT_MS} |")


if __name__ == "__main__":
    main()
