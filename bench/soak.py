"""Soak: the release game under Xvfb takes many random keys, clicks and pointer moves (never on
the quit picture) while its resident memory is sampled; then a key must still show its picture
and the quit picture must end the game with 0. Prints figures; not part of the test command.

    /usr/bin/python3 bench/soak.py [--game build/default/bimbleboo] [--events 20000] [--seed 1]
"""
import argparse
import os
import random
import string
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402

BATCH = 250  # events per xdotool call


def random_events(rng, count, width, height):
    keys = list(string.ascii_lowercase + string.digits) + ["space", "Return", "comma", "F5", "Escape"]
    for _ in range(count):
        kind = rng.random()
        if kind < 0.5:
            yield ["key", rng.choice(keys)]
        else:
            # Anywhere but the corner pictures' strip at the top right.
            while True:
                x, y = rng.randrange(width), rng.randrange(height)
                if not (x > width - 260 and y < 130):
                    break
            yield ["mousemove", str(x), str(y)] + (["click", "1"] if kind < 0.75 else [])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(HERE, "..", "build", "default", "bimbleboo"))
    parser.add_argument("--events", type=int, default=20000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    with harness.Session(game=os.path.abspath(args.game)) as s:
        harness.start_playing(s)
        pid = s.game_proc.pid
        samples = [harness.rss_kib(pid)]
        batch, sent, started = [], 0, time.monotonic()
        for event in random_events(rng, args.events, s.width, s.height):
            batch += event
            sent += 1
            if sent % BATCH == 0 or sent == args.events:
                subprocess.run(["xdotool", *batch], env=s.env(), check=True,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                batch = []
                if not s.running():
                    print(f"the game ended after {sent} events (exit {s.game_proc.returncode})")
                    return 1
                samples.append(harness.rss_kib(pid))
        took = time.monotonic() - started

        time.sleep(1)
        s.key("a")
        time.sleep(1)
        picture = harness.asset("pictures/1.jpg")
        x = (s.width - picture.width) // 2
        y = (s.height - picture.height) // 2 - harness.px(1500)
        error = min(harness.picture_error(s.screenshot(), picture, x + dx, y + dy)
                    for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        s.click(s.width - 63 // 2, harness.px(270) + 70 // 2)
        s.wait_for(lambda: not s.running(), 10, "the quit picture did not end the game")
        print(f"events {sent} in {took:.0f} s; RSS kB first {samples[0]} max {max(samples)} last {samples[-1]} "
              f"({len(samples)} samples)")
        print(f"key a after the soak: picture error {error:.1f} ({'shown' if error < 8 else 'NOT shown'}); "
              f"quit exit code {s.game_proc.returncode}")
        return 0 if error < 8 and s.game_proc.returncode == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
