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
TWIPS_PER_PIXEL = 15  # Xvfb runs at 96 per inch


def game_binary():
    path = os.environ.get("BB_GAME")
    if not path or not os.path.exists(path):
        raise RuntimeError("set BB_GAME to the built game executable")
    return path


def px(twips):
    """Twips to pixels, halves to even, as the game rounds."""
    return round(twips / TWIPS_PER_PIXEL)


def _free_display():
    for n in range(40, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


class Session:
    """An X server, a window manager and the game, all ended on exit."""

    def __init__(self, width=1024, height=768, game=None, env=None, start_game=True):
        self.width, self.height = width, height
        self.game = game or game_binary()
        self.extra_env = env or {}
        self.start_game = start_game
        self.procs = []
        self.tmp = tempfile.mkdtemp(prefix="bb-e2e-")
        self.audio_file = os.path.join(self.tmp, "audio.raw")
        self.game_proc = None

    # --- lifecycle -------------------------------------------------------
    def __enter__(self):
        self.display = f":{_free_display()}"
        xvfb = subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        self._wait(lambda: self._x_ready(), 10, "Xvfb did not start")
        wm = subprocess.Popen(["openbox"], env=self.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        time.sleep(0.5)
        if self.start_game:
            self.launch()
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            with contextlib.suppress(Exception):
                p.send_signal(signal.SIGTERM)
                p.wait(timeout=5)
            with contextlib.suppress(Exception):
                p.kill()
        shutil.rmtree(self.tmp, ignore_errors=True)
        return False

    def env(self, **more):
        e = dict(os.environ)
        e.update({"DISPLAY": self.display, "SDL_AUDIODRIVER": "disk",
                  "SDL_DISKAUDIOFILE": self.audio_file, "LC_ALL": "C"})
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
