"""Key to picture for two or more builds of the game and the minimal program,
in interleaved rounds on the same machine, so that the machine's own drift
falls on all of them alike. Prints medians; asserts nothing.

    /usr/bin/python3 bench/key_compare.py now=build/default/bimbleboo \\
        release=/path/to/other/bimbleboo [--rounds 3] [--keys 60] [--interval 650]

bench/run.sh must have run once with the first build's folder: it builds the
probe and the minimal program into BUILD_DIR/bench-tools.
"""
import argparse
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import bench  # noqa: E402
import harness  # noqa: E402


def game_keys(game, tools, args):
    with harness.Session(bench.WIDTH, bench.HEIGHT, game=game, start_game=False) as s:
        probe = bench.Probe(tools, s)
        bench.launch(s, [game])
        probe.wait_pixels(60000, bench.CHOOSER_PIXELS)
        time.sleep(0.5)
        s.click(*bench.BRITISH_FLAG)
        time.sleep(2.0)
        s.click(*bench.MUTE)
        time.sleep(1.0)
        results, _ = probe.keys("B", args.interval, bench.key_sequence(args.keys))
        return bench.frame_latencies(results)


def floor_keys(game, tools, args):
    pictures = [os.path.join(HERE, "..", "assets", "pictures", f"{n}.jpg") for n in bench.FLOOR_PICTURES]
    with harness.Session(bench.WIDTH, bench.HEIGHT, game=game, start_game=False) as s:
        probe = bench.Probe(tools, s)
        bench.launch(s, [os.path.join(tools, "floor"), *pictures])
        probe.wait_pixels(30000, [bench.picture_point(pictures[0])])
        s.click(bench.WIDTH // 2, bench.HEIGHT // 2)  # the window manager does not always give it the keyboard
        time.sleep(1.0)
        results, _ = probe.keys("floor", args.interval, bench.key_sequence(args.keys))
        return bench.frame_latencies(results)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("games", nargs="+", help="NAME=PATH of a built game")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--keys", type=int, default=60)
    ap.add_argument("--interval", type=int, default=650)
    args = ap.parse_args()
    games = dict(g.split("=", 1) for g in args.games)
    first = next(iter(games.values()))
    tools = os.path.join(os.path.dirname(os.path.abspath(first)), "bench-tools")
    if not os.path.exists(os.path.join(tools, "xprobe")):
        sys.exit(f"no probe in {tools}: run bench/run.sh with that build first")
    values = {name: [] for name in [*games, "minimal"]}
    for r in range(args.rounds):
        row = []
        for name in values:
            v = floor_keys(first, tools, args) if name == "minimal" else game_keys(games[name], tools, args)
            values[name] += v
            row.append(f"{name} {statistics.median(v):.2f}")
        print(f"round {r + 1}: " + "   ".join(row) + f"   (load {os.getloadavg()[0]:.2f})", flush=True)
    print("key to picture, median ms over all rounds: " +
          "   ".join(f"{name} {statistics.median(v):.2f}" for name, v in values.items()))


if __name__ == "__main__":
    main()
