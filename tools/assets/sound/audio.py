"""Small helpers for 16-bit mono PCM shared by the sound scripts.

Plain Python on purpose: the scripts need nothing beyond Debian's python3.
"""
import array
import math
import subprocess
import sys
import wave

RATE = 44100
FULL_SCALE = 32768.0


def db(x):
    return 20.0 * math.log10(x) if x > 0 else -200.0


def read_wav(path):
    with wave.open(str(path), "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            sys.exit(f"{path}: expected 16-bit mono")
        return w.getframerate(), array.array("h", w.readframes(w.getnframes()))


def write_wav(path, samples, rate=RATE):
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(array.array("h", samples).tobytes())


def read_raw(path):
    a = array.array("h")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    return a


def frame_levels(samples, frame):
    """RMS level in dBFS of each whole frame of `frame` samples."""
    out = []
    for i in range(0, len(samples) - frame + 1, frame):
        s = 0
        for v in samples[i:i + frame]:
            s += v * v
        out.append(db(math.sqrt(s / frame) / FULL_SCALE))
    return out


def peak_db(samples):
    return db(max((abs(v) for v in samples), default=0) / FULL_SCALE)


def rms_db(samples):
    if not samples:
        return -200.0
    return db(math.sqrt(sum(v * v for v in samples) / len(samples)) / FULL_SCALE)


def runs_above(levels, threshold, bridge):
    """(first, last) frame of each run of frames louder than `threshold`;
    runs closer than `bridge` frames are one run (pauses inside an item)."""
    runs = []
    for i, lv in enumerate(levels):
        if lv <= threshold:
            continue
        if runs and i - runs[-1][1] <= bridge:
            runs[-1][1] = i
        else:
            runs.append([i, i])
    return [tuple(r) for r in runs]


def decode_like_game(pcmdump, mp3, raw):
    """Decode through SDL_mixer, the decoder the game plays with."""
    subprocess.run([str(pcmdump), str(mp3), str(raw)], check=True,
                   env={"SDL_AUDIODRIVER": "dummy", "PATH": "/usr/bin:/bin"})
    return read_raw(raw)
