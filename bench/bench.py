"""Measures the game and the floor program under Xvfb, then on headless sway
(wayland_side.py), and prints figures.

Run through bench/run.sh, which builds the helpers first. Nothing here
asserts: every figure is printed next to its target for people to judge.
"""
import argparse
import os
import random
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
import harness  # noqa: E402

from PIL import Image  # noqa: E402

WIDTH, HEIGHT = 1024, 768
# The middle of where both programs put an 800x529 picture (centred 100 px
# above the screen's centre): any two different pictures differ in here.
AREA = (312, 135, 400, 300)
BRITISH_FLAG = (362, 350)
MUTE = (871, 53)
CHOOSER_PIXELS = ["362,350,200,15,46", "300,280,0,28,100"]  # the two flags' colours
FLOOR_PICTURES = ["1", "2", "3", "4"]
FRAME_BYTES = 4  # 16-bit stereo


def loadavg():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def cpu_seconds(pid):
    """Time on a processor of every thread the process has now, to the nanosecond."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended meanwhile
    return total / 1e9


def vm_hwm_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def cpu_percent_during(pid, seconds, action=None):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    if action:
        action()
    time.sleep(max(0.0, start + seconds - time.monotonic()))
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)


def key_sequence(count, seed=4):
    """Letters and digits in a varied order, never the same key twice running."""
    pool = list("abcdefghijklmnopqrstuvwxyz0123456789")
    rng = random.Random(seed)
    keys = []
    while len(keys) < count:
        rng.shuffle(pool)
        keys += [k for k in pool if not keys or k != keys[-1]]
    return keys[:count]


class Probe:
    def __init__(self, tools, session):
        self.exe = os.path.join(tools, "xprobe")
        self.session = session

    def run(self, *args):
        out = subprocess.run([self.exe, *map(str, args)], env=self.session.env(), stdout=subprocess.PIPE,
                             text=True, check=True).stdout
        return out.splitlines()

    def wait_pixels(self, timeout_ms, pixels):
        word, t = self.run("wait-pixels", timeout_ms, *pixels)[0].split()
        return int(t) / 1e6 if word == "ready" else None

    def keys(self, window, interval_ms, keys, audio="-"):
        area = ",".join(map(str, AREA))
        results, writes = [], []
        for line in self.run("keys", window, interval_ms, area, audio, *keys):
            kind, *rest = line.split()
            if kind == "key":
                fields = dict(f.split("=") for f in rest[1:])
                results.append({"key": rest[0], **{k: int(v) for k, v in fields.items()}})
            else:
                writes.append((int(rest[0]), int(rest[1])))
        return results, writes

    def rate(self, interval_ms, count, keys):
        self.run("rate", interval_ms, count, *keys)


def stats(values):
    if not values:
        return "n/a"
    v = sorted(values)
    p95 = v[min(len(v) - 1, round(0.95 * (len(v) - 1)))]
    return f"median {statistics.median(v):7.1f}  p95 {p95:7.1f}"


def frame_latencies(results):
    return [(r["frame"] - r["sent"]) / 1000 for r in results if r["frame"] >= 0]


def picture_point(path, at=None):
    """A pixel of a picture in a flat patch, where it sits on the screen: at its
    top-left corner `at`, or where the floor centres it."""
    img = Image.open(path).convert("RGB")
    w, h = img.size
    x0, y0 = at or (WIDTH // 2 - w // 2, HEIGHT // 2 - h // 2 - 100)
    for y in range(h // 4, 3 * h // 4, 7):
        for x in range(w // 4, 3 * w // 4, 7):
            c = img.getpixel((x, y))
            near = [img.getpixel((x + dx, y + dy)) for dx in (-3, 3) for dy in (-3, 3)]
            flat = all(max(abs(a - b) for a, b in zip(c, n)) < 6 for n in near)
            if flat and sum(255 - v for v in c) > 150:
                return f"{x0 + x},{y0 + y},{c[0]},{c[1]},{c[2]}"
    raise RuntimeError(f"no usable pixel in {path}")


# --- the letter sounds in what the game played ---------------------------

def read_ini(path):
    sections, current = {}, None
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                current = sections.setdefault(line[1:-1].lower(), {})
            elif "=" in line and current is not None:
                k, v = line.split("=", 1)
                current[k.strip()] = v.strip()
    return sections


def entry_of(key, british):
    if key.isdigit():
        return 27 + int(key)
    return 37 if key == "z" and british else ord(key) - 96


def callback_times(writes, buffer_bytes):
    """When the mixer filled each buffer: (buffer index, time) where that is known.

    SDL's disk driver fills one buffer per period and hands it to a buffered
    file, so a write can carry an older buffer along with the one just filled:
    only the newest buffer in each write was filled at the moment of the write.
    """
    bursts = [w for w, nxt in zip(writes, writes[1:] + [(float("inf"), 0)]) if nxt[0] - w[0] > 3000]
    return [(size // buffer_bytes - 1, t) for t, size in bursts if size % buffer_bytes == 0 and size]


def filled_at(known, b):
    """The time buffer b was filled, between the nearest known buffers, or None."""
    for (b0, t0), (b1, t1) in zip(known, known[1:]):
        if b0 <= b <= b1 and b1 > b0:
            return t0 + (t1 - t0) * (b - b0) / (b1 - b0)
    return None


def sound_latencies(results, writes, capture, decoded, ini, british, buffer_frames):
    """For every key: between which two mixer buffers its letter sound was handed over.

    The mixer starts a new sound at the start of its next buffer, so the sound
    was handed over after the buffer before it was filled (lower bound) and
    before its own buffer was (upper bound). The sound is found in what the
    game played by its exact samples, decoded with the game's own decoder.
    """
    buffer_bytes = buffer_frames * FRAME_BYTES
    known = callback_times(writes, buffer_bytes)
    out = []
    for r in results:
        e = str(entry_of(r["key"], british))
        first = int(ini["letterstart"][e]) * 44100 // 1000
        end = int(ini["letterstop"][e]) * 44100 // 1000
        seg = decoded[first * FRAME_BYTES:end * FRAME_BYTES]
        silent = b"\0" * FRAME_BYTES
        nz = next((i for i in range(0, len(seg), FRAME_BYTES) if seg[i:i + FRAME_BYTES] != silent), None)
        if nz is None:
            out.append(None)
            continue
        pattern = seg[nz:nz + 2048 * FRAME_BYTES]
        before = [size for t, size in writes if t <= r["sent"]]
        at = capture.find(pattern, max(0, before[-1] - 2 * buffer_bytes) if before else 0)
        while at >= 0 and at % FRAME_BYTES:
            at = capture.find(pattern, at + 1)
        if at < 0:
            out.append(None)
            continue
        seg_start = at - nz
        b = seg_start // buffer_bytes
        lower, upper = filled_at(known, b - 1), filled_at(known, b)
        if lower is None or upper is None:
            out.append(None)
            continue
        out.append({"lower": (lower - r["sent"]) / 1000, "upper": (upper - r["sent"]) / 1000,
                    "aligned": seg_start % buffer_bytes == 0, "key": r["key"]})
    return out


# --- the two subjects ------------------------------------------------------

def launch(session, argv):
    log = open(os.path.join(session.tmp, "out.log"), "w")
    t0 = time.monotonic()
    proc = subprocess.Popen(argv, env=session.env(), stdout=log, stderr=subprocess.STDOUT)
    session.procs.append(proc)
    return proc, t0


def measure_floor(args, tools):
    pics = [os.path.join(args.pictures, f"{n}.jpg") for n in FLOOR_PICTURES]
    fig = {}
    with harness.Session(WIDTH, HEIGHT, game=args.game, start_game=False) as s:
        probe = Probe(tools, s)
        proc, t0 = launch(s, [os.path.join(tools, "floor"), *pics])
        ready = probe.wait_pixels(30000, [picture_point(pics[0])])
        fig["launch"] = fig["first_frame"] = (ready - t0) * 1000 if ready else None
        # The window manager does not always give a new window the keyboard; a click does.
        s.click(WIDTH // 2, HEIGHT // 2)
        time.sleep(1.0)
        fig["idle_cpu"] = cpu_percent_during(proc.pid, args.idle_seconds)
        results, _ = probe.keys("floor", args.interval, key_sequence(args.keys))
        fig["keys"] = results
        fig["busy_cpu"] = cpu_percent_during(proc.pid, 10, lambda: probe.rate(100, 100, key_sequence(100, seed=9)))
        fig["hwm"] = vm_hwm_mib(proc.pid)
    return fig


def banner_point(pictures):
    """A pixel of the loading screen's banner, where the loading screen puts it."""
    sw, sh = WIDTH * 15, HEIGHT * 15
    return picture_point(os.path.join(pictures, "401.jpg"),
                         (harness.px(sw / 2 - 7455 / 2 + 45), harness.px(sh / 2 - 3855 / 2 + 1020)))


def measure_game(args, tools):
    fig = {}
    with harness.Session(WIDTH, HEIGHT, game=args.game, start_game=False) as s:
        probe = Probe(tools, s)
        proc, t0 = launch(s, [args.game])
        first = probe.wait_pixels(60000, [banner_point(args.pictures)])
        fig["first_frame"] = (first - t0) * 1000 if first else None
        ready = probe.wait_pixels(60000, CHOOSER_PIXELS)
        fig["launch"] = (ready - t0) * 1000 if ready else None
        s.click(*BRITISH_FLAG)
        time.sleep(2.0)
        fig["idle_cpu_music"] = cpu_percent_during(proc.pid, args.idle_seconds)
        # Music off, so the capture holds only the letter sounds.
        s.click(*MUTE)
        time.sleep(1.0)
        fig["idle_cpu"] = cpu_percent_during(proc.pid, args.idle_seconds)
        results, writes = probe.keys("B", args.interval, key_sequence(args.keys), s.audio_file)
        fig["keys"], fig["writes"] = results, writes
        fig["busy_cpu"] = cpu_percent_during(proc.pid, 10, lambda: probe.rate(100, 100, key_sequence(100, seed=9)))
        fig["hwm"] = vm_hwm_mib(proc.pid)
        with open(s.audio_file, "rb") as f:
            fig["capture"] = f.read()
    return fig


def ms(value):
    return "n/a" if value is None else f"{value:.0f}"


def wayland_report(wl):
    """The Wayland figures beside each other, and the summary's extra columns."""
    game, floor = wl["game"], wl["floor"]
    g_frames, f_frames = frame_latencies(game["keys"]), frame_latencies(floor["keys"])
    print(f"\nWayland (headless sway, 1024x768 at scale {wl['scale']}, 60 Hz): key to the first screen copy showing the "
          "picture's area changed, ms")
    print(f"  game   {stats(g_frames)}")
    print(f"  floor  {stats(f_frames)}")
    for name, fig in (("game", game), ("floor", floor)):
        print(f"  {name}: {sum(1 for r in fig['keys'] if r['frame'] < 0)} keys without a changed frame")
    median = lambda v: f"{statistics.median(v):.1f}" if v else "n/a"  # noqa: E731
    return {
        "exec to first frame, ms": (ms(game["first_frame"]), ms(floor["first_frame"])),
        "exec to language chooser, ms": (ms(game["launch"]), "-"),
        "idle CPU, music on, % of a core": (f"{game['idle_cpu_music']:.2f}", f"{floor['idle_cpu']:.2f}"),
        "idle CPU, music off, % of a core": (f"{game['idle_cpu']:.2f}", f"{floor['idle_cpu']:.2f}"),
        "key to picture, median ms": (median(g_frames), median(f_frames)),
        "key to sound at the mixer, median ms (at most)": ("-", "-"),
        "peak memory, MiB": (f"{game['hwm']:.1f}", f"{floor['hwm']:.1f}"),
    }


def report(game, floor, args, decoded, wl=None):
    ini = read_ini(os.path.join(os.path.dirname(args.game), "data", "images.ini"))
    sounds = sound_latencies(game["keys"], game["writes"], game["capture"], decoded, ini, True, args.buffer_frames)
    g_frames, f_frames = frame_latencies(game["keys"]), frame_latencies(floor["keys"])
    ratio = statistics.median(g_frames) / statistics.median(f_frames) if g_frames and f_frames else float("nan")

    print(f"\nBimbleboo bench: {WIDTH}x{HEIGHT} Xvfb + openbox, {args.keys} keys {args.interval} ms apart")
    print(f"load average at the end: {loadavg()}   (other work on this machine makes every figure noisy)")
    print(f"mixer buffer (media::AudioDevice::kBufferFrames): {args.buffer_frames} frames  [target <= 1024]")
    print("\nkey to picture on screen, ms (XTest send to the DAMAGE report after which the picture's area changed)")
    print(f"  game   {stats(g_frames)}   first key {frame_latencies(game['keys'][:1]) or 'n/a'}")
    print(f"  floor  {stats(f_frames)}")
    print(f"  ratio of medians {ratio:.2f}  [target <= 1.30]")
    for name, fig in (("game", game), ("floor", floor)):
        missing = sum(1 for r in fig["keys"] if r["frame"] < 0)
        unchanged = sum(1 for r in fig["keys"] if not r["changed"])
        print(f"  {name}: {missing} keys without a frame, {unchanged} keys whose picture did not change")

    found = [x for x in sounds if x]
    print("\nkey to letter sound handed to the mixer, ms (between the two mixer buffers it falls between)")
    print(f"  handed over no earlier than  {stats([max(0.0, x['lower']) for x in found])}")
    print(f"  handed over no later than    {stats([x['upper'] for x in found])}   [target <= 5 within this bracket]")
    if found:
        print(f"  first key: between {max(0.0, found[0]['lower']):.1f} and {found[0]['upper']:.1f}")
    print(f"  {len(found)} of {len(sounds)} letter sounds found in the capture, "
          f"{sum(1 for x in found if x['aligned'])} starting on a buffer boundary")

    print("\nCPU of the process, % of one core (all its threads)")
    print(f"  idle, music on    game {game['idle_cpu_music']:6.2f}   floor {floor['idle_cpu']:6.2f}")
    print(f"  idle, music off   game {game['idle_cpu']:6.2f}   floor {floor['idle_cpu']:6.2f}  "
          f"[target game <= 1.2 x floor]")
    print(f"  10 keys a second  game {game['busy_cpu']:6.2f}   floor {floor['busy_cpu']:6.2f}")
    print("\npeak resident memory (VmHWM), MiB, all 37 pictures held")
    print(f"  game {game['hwm']:6.1f}   floor {floor['hwm']:6.1f}   ratio {game['hwm'] / floor['hwm']:.2f}  "
          f"[target game <= 102]")
    print("\nexec to the screen, ms")
    print(f"  first frame: game (loading screen) {ms(game['first_frame'])}   floor (its picture) "
          f"{ms(floor['first_frame'])}  [target game <= 2 x floor]")
    print(f"  game to the language chooser {ms(game['launch'])}  [target <= 3100; 36 pictures, 80 ms pause after each]")

    upper = [x["upper"] for x in found]
    rows = [
        ("exec to first frame, ms", ms(game["first_frame"]), ms(floor["first_frame"]), "<= 2 x floor"),
        ("exec to language chooser, ms", ms(game["launch"]), "-", "<= 3100"),
        ("idle CPU, music on, % of a core", f"{game['idle_cpu_music']:.2f}", f"{floor['idle_cpu']:.2f}", "no worse"),
        ("idle CPU, music off, % of a core", f"{game['idle_cpu']:.2f}", f"{floor['idle_cpu']:.2f}",
         "<= 1.2 x floor"),
        ("key to picture, median ms", f"{statistics.median(g_frames):.1f}" if g_frames else "n/a",
         f"{statistics.median(f_frames):.1f}" if f_frames else "n/a", "<= 2.3"),
        ("key to sound at the mixer, median ms (at most)", f"{statistics.median(upper):.1f}" if upper else "n/a",
         "-", "no worse"),
        ("peak memory, MiB", f"{game['hwm']:.1f}", f"{floor['hwm']:.1f}", "<= 102"),
    ]
    wayland = wayland_report(wl) if wl else {}
    print(f"\nsummary, {time.strftime('%Y-%m-%d')}, load average {loadavg()}")
    if wayland:
        print("| figure | game, X11 | floor, X11 | game, Wayland | floor, Wayland | target (X11) |")
        print("|---|---:|---:|---:|---:|---|")
    else:
        print("| figure | game | floor | target |")
        print("|---|---:|---:|---|")
    for row in rows:
        print("| " + " | ".join(row[:3] + wayland.get(row[0], ()) + row[3:]) + " |")
    if args.raw:
        for r, snd in zip(game["keys"], sounds):
            print("raw", r, snd)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--tools", required=True)
    ap.add_argument("--pictures", required=True)
    ap.add_argument("--buffer-frames", type=int, required=True)
    ap.add_argument("--keys", type=int, default=55)
    ap.add_argument("--interval", type=int, default=1000)
    ap.add_argument("--idle-seconds", type=float, default=10)
    ap.add_argument("--raw", action="store_true")
    ap.add_argument("--no-wayland", action="store_true", help="X11 only")
    ap.add_argument("--wayland-scale", type=int, default=1, help="the sway output's scale (1 or 2)")
    args = ap.parse_args()
    print(f"load average at the start: {loadavg()}", flush=True)
    decoded_path = os.path.join(args.tools, "alphabet.raw")
    subprocess.run([os.path.join(args.tools, "decode"), os.path.join(os.path.dirname(args.game), "sounds",
                                                                      "alphabet.mp3"), decoded_path],
                   env={**os.environ, "SDL_AUDIODRIVER": "dummy"}, check=True)
    with open(decoded_path, "rb") as f:
        decoded = f.read()
    floor = measure_floor(args, args.tools)
    game = measure_game(args, args.tools)
    # Imported here: it takes its constants from this module, which own_start.py imports too.
    import wayland_side  # noqa: E402
    wl = None if args.no_wayland else wayland_side.measure(args)
    report(game, floor, args, decoded, wl)


if __name__ == "__main__":
    main()
