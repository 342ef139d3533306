"""Time to the language chooser with the shipped catalogue and with large ones, and how soon
SIGTERM ends the game at each moment of the start. Prints figures; asserts nothing.

    /usr/bin/python3 bench/catalogue_start.py [--game build/default/bimbleboo] [--sizes 1.3,10,15.5]
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, ".."))


def catalogue_of(megabytes):
    """The shipped catalogue behind a section of filler lines bringing it to the given size."""
    with open(os.path.join(REPO, "data", "images.ini"), "rb") as f:
        shipped = f.read()
    if megabytes is None:
        return shipped
    line = b"note%07d=a note a parent left in the catalogue, with no meaning to the game\r\n"
    count = max(0, int(megabytes * 1e6 - len(shipped)) // len(line % 0))
    return b"[Notes]\r\n" + b"".join(line % i for i in range(count)) + shipped


def game_folder(game, catalogue, tmp):
    """A copy of the game beside the given catalogue and the real recordings."""
    folder = tempfile.mkdtemp(dir=tmp)
    shutil.copy(game, folder)
    os.makedirs(os.path.join(folder, "data"))
    with open(os.path.join(folder, "data", "images.ini"), "wb") as f:
        f.write(catalogue)
    os.symlink(os.path.join(os.path.dirname(game), "sounds"), os.path.join(folder, "sounds"))
    return os.path.join(folder, os.path.basename(game))


def time_to_chooser(game):
    with harness.Session(game=game) as s:
        harness.wait_for_chooser(s, timeout=120)
        return time.monotonic() - s.launched_at


def sigterm_answer(game, after):
    """Seconds from SIGTERM, sent `after` seconds into the start, to the end of the process."""
    with harness.Session(game=game) as s:
        time.sleep(max(0.0, s.launched_at + after - time.monotonic()))
        sent = time.monotonic()
        s.game_proc.send_signal(signal.SIGTERM)
        try:
            s.game_proc.wait(timeout=120)
        except subprocess.TimeoutExpired:
            return float("inf"), None
        return time.monotonic() - sent, s.game_proc.returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default=os.path.join(REPO, "build", "default", "bimbleboo"))
    parser.add_argument("--sizes", default="1.3,10,15.5", help="catalogue sizes in MB besides the shipped one")
    parser.add_argument("--signal-at", default="0.2,0.5,1,2,3,5", help="seconds into the start to send SIGTERM")
    args = parser.parse_args()
    tmp = tempfile.mkdtemp(prefix="bb-catalogue-bench-")
    try:
        for size in [None] + [float(x) for x in args.sizes.split(",") if x]:
            data = catalogue_of(size)
            game = game_folder(os.path.abspath(args.game), data, tmp)
            name = "shipped" if size is None else f"{size} MB"
            print(f"catalogue {name} ({len(data)} bytes): chooser after {time_to_chooser(game):.2f} s", flush=True)
            answers = []
            for after in [float(x) for x in args.signal_at.split(",")]:
                took, code = sigterm_answer(game, after)
                answers.append(f"at {after:g} s: {took:.2f} s (exit {code})")
            print("  SIGTERM answered " + "; ".join(answers), flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
