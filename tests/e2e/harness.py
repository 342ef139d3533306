"""Runs the real game under Xvfb with a window manager, as a user would meet it.

Tests drive it with xdotool, look at it through screenshots and listen to it
through SDL's disk audio driver, which writes what the game plays to a file.
"""
import array
import contextlib
import os
import shutil
import signal
import subprocess
import tempfile
import time

from PIL import Image

RATE = 44100          # the game's mixer: 44100 Hz, 16-bit, stereo
CHANNELS = 2
TWIPS_PER_PIXEL = 15  # at 96 per inch, where Xvfb runs unless a session asks for another scale


def game_binary():
    path = os.environ.get("BB_GAME")
    if not path or not os.path.exists(path):
        raise RuntimeError("set BB_GAME to the built game executable")
    return path


def px(twips, tpp=TWIPS_PER_PIXEL):
    """Twips to pixels at `tpp` twips per pixel, halves to even, as the game rounds."""
    return round(twips / tpp)


def _free_display():
    for n in range(40, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


def stop_all(procs):
    """Ends processes newest first: politely, then for sure."""
    for p in reversed(procs):
        with contextlib.suppress(Exception):
            p.send_signal(signal.SIGTERM)
            p.wait(timeout=5)
        with contextlib.suppress(Exception):
            p.kill()
            p.wait(timeout=5)


def process_tree(root):
    """{pid: (name, parent pid)} of `root` and every process under it."""
    procs = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            with contextlib.suppress(OSError):
                with open(f"/proc/{entry}/stat") as f:
                    stat = f.read()
                # The name is in brackets and may hold spaces; the parent follows the state.
                name = stat[stat.index("(") + 1:stat.rindex(")")]
                procs[int(entry)] = (name, int(stat[stat.rindex(")") + 2:].split()[1]))
    tree, grew = {root: procs.get(root, ("", 0))}, True
    while grew:
        grew = False
        for pid, (name, parent) in procs.items():
            if parent in tree and pid not in tree:
                tree[pid] = (name, parent)
                grew = True
    return tree


class Session:
    """An X server, a window manager and the game, all ended on exit."""

    def __init__(self, width=1024, height=768, game=None, env=None, start_game=True, dpi=96):
        self.width, self.height = width, height
        # The desktop's scale, told to programs as Xft.dpi in the X resources.
        self.dpi = dpi
        self.tpp = 1440 / dpi
        self.game = game or game_binary()
        self.extra_env = env or {}
        self.start_game = start_game
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="bb-e2e-")
        self.audio_file = os.path.join(self.tmp, "audio.raw")
        self.game_proc = None

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        self.start_server()
        if self.dpi != 96:
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n", text=True, env=self.env(),
                           check=True)
        wm = subprocess.Popen(["openbox"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        time.sleep(0.5)
        if self.start_game:
            self.launch()
        return self

    def __exit__(self, *exc):
        stop_all(self.procs)
        if getattr(self, "log", None):
            self.log.close()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def start_server(self):
        # No reset when the last client leaves: that would wipe the X resources set after.
        self.display = self.start_x(["Xvfb", "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten", "tcp",
                                     "-noreset"])

    def start_x(self, command):
        """Starts an X server that picks a free display number itself and tells
        us: two sessions started at once (or by two test runs) never share a server."""
        r, w = os.pipe()
        server = subprocess.Popen([command[0], "-displayfd", str(w), *command[1:]],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(w,))
        os.close(w)
        self.procs.append(server)
        with os.fdopen(r) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError(f"{command[0]} did not start")
        self.display = f":{number}"
        self._wait(lambda: self._x_ready(), 10, f"{command[0]} did not start")
        return self.display

    def env(self, **more):
        e = dict(os.environ)
        # The game asks for Wayland first: a Wayland display around the test
        # run (a developer's desktop) must not take it away from this X server.
        e.pop("WAYLAND_DISPLAY", None)
        e.update({"DISPLAY": self.display, "SDL_AUDIODRIVER": "disk",
                  "SDL_DISKAUDIOFILE": self.audio_file, "LC_ALL": "C",
                  # A parent's own folder of whoever runs the tests stays out of them.
                  "XDG_DATA_HOME": os.path.join(self.tmp, "data")})
        e.update(self.extra_env)
        e.update(more)
        return e

    def launch(self):
        self.log = open(os.path.join(self.tmp, "game.log"), "w+")
        self.launched_at = time.monotonic()
        self.game_proc = subprocess.Popen([self.game], env=self.env(), stdout=self.log, stderr=subprocess.STDOUT)
        self.procs.append(self.game_proc)
        return self.game_proc

    def game_output(self):
        self.log.flush()
        with open(self.log.name) as f:
            return f.read()

    def _x_ready(self):
        return subprocess.run(["xdpyinfo"], env=self.env(), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0

    @staticmethod
    def _wait(predicate, timeout, message):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if predicate():
                return
            time.sleep(0.1)
        raise AssertionError(message)

    def wait_for(self, predicate, timeout=15, message="condition not met"):
        self._wait(predicate, timeout, message)

    def running(self):
        return self.game_proc is not None and self.game_proc.poll() is None

    # --- looking ---------------------------------------------------------
    def screenshot(self, path=None):
        png = subprocess.run(["import", "-window", "root", "png:-"], env=self.env(),
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
        target = path or os.path.join(self.tmp, "shot.png")
        with open(target, "wb") as f:
            f.write(png)
        img = Image.open(target)
        img.load()
        return img.convert("RGB")

    def save_screenshot(self, name):
        """Keeps a screenshot for people to look at, under BB_E2E_SHOTS if set."""
        folder = os.environ.get("BB_E2E_SHOTS")
        img = self.screenshot()
        if folder:
            os.makedirs(folder, exist_ok=True)
            img.save(os.path.join(folder, name))
        return img

    # --- acting ----------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def move(self, x, y):
        self.xdo("mousemove", x, y)

    def click(self, x=None, y=None, button=1):
        if x is not None:
            self.move(x, y)
            time.sleep(0.05)
        self.xdo("click", button)

    def key(self, *names):
        self.xdo("key", "--delay", 50, *names)

    def type(self, text):
        self.xdo("type", "--delay", 50, text)

    def pointer(self):
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env(),
                             stdout=subprocess.PIPE, text=True, check=True).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"])

    # --- listening -------------------------------------------------------
    def audio(self):
        """Everything the game has played so far: interleaved 16-bit samples."""
        samples = array.array("h")
        if os.path.exists(self.audio_file):
            with open(self.audio_file, "rb") as f:
                data = f.read()
            samples.frombytes(data[: len(data) // 2 * 2])
        return samples

    def audio_frames(self):
        return len(self.audio()) // CHANNELS


def rms(samples):
    if not samples:
        return 0.0
    return (sum(s * s for s in samples) / len(samples)) ** 0.5


def close(c1, c2, tol=40):
    return all(abs(a - b) <= tol for a, b in zip(c1, c2))


# --- shared helpers for the play-through tests -----------------------------
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def edges(left, top, width, height, tpp=TWIPS_PER_PIXEL):
    """Pixel box (x0, y0, x1, y1) of a twips rectangle: each edge rounded half to even."""
    return px(left, tpp), px(top, tpp), px(left + width, tpp), px(top + height, tpp)


def tpp_of(session):
    """Twips per pixel of a session (or of anything with a width and height: 96 per inch)."""
    return getattr(session, "tpp", TWIPS_PER_PIXEL)


def scaled(picture, box):
    """A picture as the game draws it into a pixel box (x0, y0, x1, y1): smoothly resized."""
    size = (box[2] - box[0], box[3] - box[1])
    return picture if picture.size == size else picture.resize(size, Image.BILINEAR)


def asset(name):
    """A picture from the repository, e.g. "pictures/3.jpg" or "ui/letterbox.jpg", as RGB."""
    img = Image.open(os.path.join(REPO, "assets", name))
    img.load()
    return img.convert("RGB")


def picture_error(shot, picture, x, y, crop=None):
    """Mean absolute colour difference between `picture` drawn at (x, y) and the screenshot.

    `crop` (x0, y0, x1, y1) in screen pixels limits the comparison, e.g. to
    leave out controls painted over the picture."""
    x0, y0, x1, y1 = x, y, x + picture.width, y + picture.height
    if crop:
        x0, y0, x1, y1 = max(x0, crop[0]), max(y0, crop[1]), min(x1, crop[2]), min(y1, crop[3])
    from PIL import ImageChops, ImageStat
    diff = ImageChops.difference(shot.crop((x0, y0, x1, y1)),
                                 picture.crop((x0 - x, y0 - y, x1 - x, y1 - y)))
    return sum(ImageStat.Stat(diff).mean) / 3


def fine_detail(shot, box):
    """The share of aligned 2 x 2 pixel blocks in `box` whose pixels differ:
    none where a frame of half the size was doubled."""
    pixels = shot.load()
    blocks = differing = 0
    x0, y0, x1, y1 = (v - v % 2 for v in box)
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            block = [pixels[x, y], pixels[x + 1, y], pixels[x, y + 1], pixels[x + 1, y + 1]]
            blocks += 1
            differing += any(abs(a[i] - b[i]) > 8 for a in block for b in block for i in range(3))
    return differing / blocks


def placement(shot, picture, x, y, crop=None, radius=2):
    """(error at (x, y), smallest error at any other offset within `radius`)."""
    here = picture_error(shot, picture, x, y, crop)
    others = min(picture_error(shot, picture, x + dx, y + dy, crop)
                 for dx in range(-radius, radius + 1) for dy in range(-radius, radius + 1)
                 if (dx, dy) != (0, 0))
    return here, others


def catalogue():
    """The catalogue file beside the game, as {section: {key: value}}."""
    import configparser
    parser = configparser.ConfigParser(interpolation=None)
    parser.read(os.path.join(REPO, "data", "images.ini"))
    return {name.lower(): dict(parser[name]) for name in parser.sections()}


def decode(recording, start_ms=None, stop_ms=None):
    """A recording under sounds/ as mono 16-bit samples at the game's rate, decoded by sox."""
    cmd = ["sox", os.path.join(REPO, "sounds", recording), "-t", "raw", "-e", "signed", "-b", "16",
           "-c", "1", "-r", str(RATE), "-"]
    if start_ms is not None:
        cmd += ["trim", f"{start_ms / 1000:.3f}"] + ([f"={stop_ms / 1000:.3f}"] if stop_ms else [])
    raw = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True).stdout
    samples = array.array("h")
    samples.frombytes(raw[: len(raw) // 2 * 2])
    return samples


WINDOW = 441  # frames in one envelope step: 10 ms


def envelope(samples, channels=1):
    """Loudness (RMS) of every 10 ms of interleaved samples."""
    step = WINDOW * channels
    return [rms(samples[i:i + step]) for i in range(0, len(samples) - step + 1, step)]


def correlation(a, b):
    n = min(len(a), len(b))
    if n < 2:
        return 0.0
    a, b = a[:n], b[:n]
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    return cov / (va * vb) ** 0.5 if va > 0 and vb > 0 else 0.0


def find_envelope(heard, expected):
    """(best correlation, its offset in 10 ms steps) of `expected` slid along `heard`."""
    best = (-1.0, 0)
    for lag in range(0, max(1, len(heard) - len(expected) + 1)):
        best = max(best, (correlation(heard[lag:lag + len(expected)], expected), lag))
    return best


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def wait_for_chooser(session, timeout=30):
    """Waits until the language chooser shows both flags; returns the flags' pixel boxes."""
    tpp = tpp_of(session)
    w, h = session.width * tpp, session.height * tpp
    uk = edges(w / 2 - 4470, h / 2 - 4950 / 2, 4470, 4950, tpp)
    us = edges(w / 2, h / 2 - 4950 / 2, 4470, 4950, tpp)
    normal_uk, normal_us = scaled(asset("pictures/300.jpg"), uk), scaled(asset("pictures/302.jpg"), us)

    def shown():
        shot = session.screenshot()
        return (picture_error(shot, normal_uk, uk[0], uk[1]) < 6
                and picture_error(shot, normal_us, us[0], us[1]) < 6)
    session.wait_for(shown, timeout, "the language chooser did not appear")
    return uk, us


def start_playing(session, flag="US"):
    """Waits for the chooser, clicks a flag and waits until the play screen is up."""
    uk, us = wait_for_chooser(session)
    box = uk if flag == "UK" else us
    session.click((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    left, top = letterbox_place(session)
    box = edges(left, top, 11865, 3300, tpp_of(session))
    frame = scaled(asset("ui/letterbox.jpg"), box)
    x, y = box[0], box[1]
    session.wait_for(lambda: picture_error(session.screenshot(), frame, x, y) < 8, 10,
                     "the play screen did not appear")


# --- the play screen's layout, from the game's formulas ----------------------
LETTERBOX_W, LETTERBOX_H = 11865, 3300
LABEL_W, LABEL_H = 900, 1815
CORNERS = (("quit", 945), ("about", 870), ("mute", 945))  # right to left
LIT = (94, 138, 141)


def letterbox_place(session):
    tpp = tpp_of(session)
    sw, sh = session.width * tpp, session.height * tpp
    return sw / 2 - LETTERBOX_W / 2, sh - 3600


def label_boxes(session, word_length):
    """Pixel boxes of the spelling row's labels 1..9 (odd word) or 1..10 (even word)."""
    left, top = letterbox_place(session)
    odd = word_length % 2 == 1
    first, step = (1164, 1064) if odd else (1066, 966)
    return [edges(left + first + i * step, top + 1200, LABEL_W, LABEL_H, tpp_of(session))
            for i in range(9 if odd else 10)]


def expected_labels(word):
    """What each placed label should show: the word centred with leading blanks."""
    slots = 9 if len(word) % 2 else 10
    text = " " * ((10 - len(word)) // 2) + word
    return (text + " " * slots)[:slots]


_glyphs = {}


def _ink(img, colour=None, blank=None):
    """Pixels of text in a crop: dark ones, or those near `colour`; pixels
    already dark in `blank` (the same crop with no text) are the frame's."""
    w, h = img.size
    data = img.load()
    under = blank.load() if blank else None
    pts = set()
    for y in range(h):
        for x in range(w):
            p = data[x, y]
            if under and sum(under[x, y]) < 3 * 200:
                continue
            if colour is None:
                if sum(p) < 3 * 150:
                    pts.add((x, y))
            elif close(p, colour, 30) and sum(p) < 3 * 200:
                pts.add((x, y))
    return pts


def _normalised(pts):
    if not pts:
        return frozenset()
    mx, my = min(x for x, _ in pts), min(y for _, y in pts)
    return frozenset((x - mx, y - my) for x, y in pts)


def _glyph(ch, size=80):
    if (ch, size) not in _glyphs:
        from PIL import ImageDraw, ImageFont
        font = ImageFont.truetype(os.path.join(REPO, "assets", "fonts", "LiberationSans-Regular.ttf"), size)
        img = Image.new("RGB", (size * 7 // 4, size * 7 // 4), "white")
        ImageDraw.Draw(img).text((size // 4, size // 8), ch, font=font, fill="black")
        _glyphs[ch, size] = _normalised(_ink(img))
    return _glyphs[ch, size]


def read_label(shot, box, colour=None, blank=None, dpi=96):
    """(character, centre x offset from the label's centre) of the text in one label.

    Reads by overlaying the row font's own glyphs (Liberation Sans, 60 point at
    `dpi` per inch) on the ink; a label with no ink reads as a blank. `blank` is
    a screenshot of the play screen with an empty row."""
    pts = _ink(shot.crop(box), colour, blank.crop(box) if blank else None)
    if len(pts) < 15:
        return " ", 0.0
    shape = _normalised(pts)
    def overlap(ch):
        g = _glyph(ch, round(60 * dpi / 72))
        return len(shape & g) / len(shape | g)
    best = max("abcdefghijklmnopqrstuvwxyz0123456789", key=overlap)
    centre = (min(x for x, _ in pts) + max(x for x, _ in pts)) / 2
    return (best if overlap(best) > 0.6 else "?"), centre - (box[2] - box[0] - 1) / 2


def read_row(shot, session, word_length, colour=None, blank=None):
    """The text of the placed labels and each label's text offset from its centre."""
    dpi = 1440 / tpp_of(session)
    cells = [read_label(shot, box, colour, blank, dpi) for box in label_boxes(session, word_length)]
    return "".join(c for c, _ in cells), [off for _, off in cells]


def find_segment(audio, frame, expected, seconds=1.2):
    """Where the samples of `expected` (mono) appear in the game's left channel
    within `seconds` after `frame`: (normalised correlation, start in frames after `frame`).

    The game mixes speech over quiet music, so a segment that was played
    correlates close to 1 at one sample offset and any other segment does not."""
    import operator
    pre = min(frame, 4096)  # the sound file runs a mixer buffer or so ahead of the clock
    left = audio[(frame - pre) * 2:(frame + int(seconds * RATE) + len(expected)) * 2:2]
    _, lag = find_envelope(envelope(left), envelope(expected))
    env = envelope(expected)
    peak = max(range(len(env)), key=env.__getitem__) * WINDOW
    n = 2048
    chunk = expected[max(0, peak - n // 2):max(0, peak - n // 2) + n]
    e_chunk = sum(v * v for v in chunk) or 1
    best = (0.0, 0)
    centre = lag * WINDOW + max(0, peak - n // 2)
    for at in range(max(0, centre - 2205), min(len(left) - n, centre + 2205)):
        window = left[at:at + n]
        dot = sum(map(operator.mul, window, chunk))
        if dot <= 0:
            continue
        c = dot / (e_chunk * (sum(map(operator.mul, window, window)) or 1)) ** 0.5
        best = max(best, (c, at - max(0, peak - n // 2)))
    # Speech sounds share vowels: judge the whole segment at the offset found.
    def whole(start):
        if start < 0 or start + len(expected) > len(left):
            return 0.0
        window = left[start:start + len(expected)]
        dot = sum(map(operator.mul, window, expected))
        energy = sum(map(operator.mul, window, window)) * sum(map(operator.mul, expected, expected))
        return dot / energy ** 0.5 if energy else 0.0
    corr, start = max((whole(best[1] + d), best[1] + d) for d in range(-2, 3))
    return corr, start - pre
