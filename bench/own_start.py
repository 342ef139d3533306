"""Time to the language chooser and peak memory with a parent's own folder empty and with all
36 keys set from 12-megapixel photos. Prints figures; asserts nothing.

The photos are measured twice: fitted to their boxes, as the grown-up's window stores them,
and as a camera wrote them, copied into the folder by hand.

    /usr/bin/python3 bench/own_start.py --game build/default/bimbleboo --tools build/default/bench-tools
"""
import argparse
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import bench  # noqa: E402
from bench import harness  # noqa: E402
from PIL import Image, ImageFilter  # noqa: E402

KEYS = [chr(c) for c in range(ord("a"), ord("z") + 1)] + [str(d) for d in range(10)]
PHOTO = (4000, 3000)  # 12 megapixels


def photo(seed):
    """A photo-like picture: soft shapes with a camera's grain, so that it compresses as photos
    do (5.5 MB at quality 92; a phone's 12-megapixel photos are 3 to 6 MB)."""
    img = Image.effect_noise(PHOTO, 20 + seed % 2).convert("RGB")
    base = Image.radial_gradient("L").resize(PHOTO).filter(ImageFilter.GaussianBlur(30))
    return Image.merge("RGB", (base, img.getchannel(0), Image.linear_gradient("L").resize(PHOTO)))


def box_of(key, pictures):
    number = ord(key) - ord("a") + 1 if key.isalpha() else 101 + int(key)
    return Image.open(os.path.join(pictures, f"{number}.jpg")).size


def fill(folder, pictures, fitted):
    os.makedirs(folder)
    camera = os.path.join(folder, "camera.jpg")
    photo(1).save(camera, quality=92)
    for key in KEYS:
        if fitted:
            img = Image.open(camera)
            img.thumbnail(box_of(key, pictures), Image.LANCZOS)
            img.save(os.path.join(folder, f"{key}.jpg"), quality=92)
        else:
            shutil.copy(camera, os.path.join(folder, f"{key}.jpg"))
    os.remove(camera)
    return sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))


def start(game, tools, data_home):
    """(ms from exec to the chooser, peak resident MiB when it shows)."""
    with harness.Session(bench.WIDTH, bench.HEIGHT, game=game, start_game=False,
                         env={"XDG_DATA_HOME": data_home}) as s:
        probe = bench.Probe(tools, s)
        proc, t0 = bench.launch(s, [game])
        ready = probe.wait_pixels(120000, bench.CHOOSER_PIXELS)
        time.sleep(0.3)
        return ((ready - t0) * 1000 if ready else float("nan")), bench.vm_hwm_mib(proc.pid)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--tools", required=True)
    ap.add_argument("--pictures", default=os.path.join(HERE, "..", "assets", "pictures"))
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    tmp = tempfile.mkdtemp(prefix="bb-own-bench-")
    try:
        cases = {"own folder empty": os.path.join(tmp, "empty")}
        os.makedirs(os.path.join(cases["own folder empty"], "bimbleboo", "own"))
        sizes = {}
        for name, fitted in (("36 photos, fitted", True), ("36 photos, as taken", False)):
            cases[name] = os.path.join(tmp, name.replace(" ", "_").replace(",", ""))
            sizes[name] = fill(os.path.join(cases[name], "bimbleboo", "own"), args.pictures, fitted)
        figures = {name: [] for name in cases}
        for _ in range(args.rounds):  # interleaved, so the machine's other work falls on all alike
            for name, data_home in cases.items():
                figures[name].append(start(args.game, args.tools, data_home))
        print(f"\nown folder at start: {bench.WIDTH}x{bench.HEIGHT} Xvfb + openbox, median of {args.rounds} "
              f"interleaved rounds, load average {bench.loadavg()}")
        print("| own folder | exec to chooser, ms | peak memory, MiB | vs empty |")
        print("|---|---:|---:|---|")
        empty_ms = statistics.median(t for t, _ in figures["own folder empty"])
        empty_mib = statistics.median(m for _, m in figures["own folder empty"])
        for name, runs in figures.items():
            t, m = statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)
            extra = "" if name not in sizes else f" ({sizes[name] / 2**20:.1f} MiB of files)"
            print(f"| {name}{extra} | {t:.0f} | {m:.1f} | {t - empty_ms:+.0f} ms, {m - empty_mib:+.1f} MiB "
                  f"[target <= +100 ms, +20 MiB] |")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
