"""Composes the background music, renders it and encodes sounds/meditation.mp3.

usage: music.py <repo root> <pcmdump> <work dir> <target RMS dBFS>

A slow lullaby in F major: a warm pad holds the chords, a harp rocks through
them in quavers and a celesta sings a simple tune over the middle. The game
restarts the music every 216 s, so the piece lasts exactly that long and
fades out before the restart.
"""
import re
import struct
import subprocess
import sys
from pathlib import Path

from audio import RATE, decode_like_game

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
LENGTH_S = 216
TEMPO_BPM = 60          # one bar of 4/4 every 4 s
TPQ = 480               # MIDI ticks per beat
FADE_IN_S, FADE_OUT_S = 2, 10

PAD, HARP, CELESTA = 0, 1, 2      # MIDI channels
PROGRAMS = {PAD: 89, HARP: 46, CELESTA: 8}   # GM: Pad 2 (warm), harp, celesta
VOLUMES = {PAD: 62, HARP: 96, CELESTA: 78}

CHORDS = {  # root in the harp's low register, major or minor third
    "F": (53, 4), "Bb": (46, 4), "C": (48, 4), "Dm": (50, 3),
    "Am": (45, 3), "Gm": (43, 3),
}

# Each section: one chord per bar and the tune as (MIDI note, beats) per bar.
INTRO = (["F", "Bb", "F", "C"], None)
A1 = (["F", "Dm", "Bb", "C", "F", "Am", "Bb", "C"],
      [[(69, 2), (72, 2)], [(74, 3), (72, 1)], [(70, 2), (74, 2)], [(72, 4)],
       [(69, 2), (65, 1), (67, 1)], [(69, 2), (72, 2)],
       [(74, 1), (72, 1), (70, 2)], [(67, 2), (64, 2)]])
A2 = (A1[0],
      A1[1][:6] + [[(74, 2), (77, 2)], [(76, 2), (72, 2)]])
B = (["Bb", "F", "Gm", "C", "Dm", "Am", "Bb", "C"],
     [[(77, 2), (74, 2)], [(72, 3), (69, 1)], [(70, 2), (74, 2)],
      [(72, 2), (67, 2)], [(65, 2), (69, 2)], [(72, 2), (76, 2)],
      [(74, 2), (70, 1), (69, 1)], [(67, 4)]])
OUTRO = (["F", "Bb", "F", "C", "F", "Bb", "F", "F"],
         [[(72, 4)], [(74, 4)], [(69, 4)], [(67, 4)],
          [(69, 2), (72, 2)], [(70, 4)], [(69, 4)], [(65, 4)]])
FORM = [INTRO, A1, A2, B, A1, B, OUTRO]

# Quaver accents: a gentle lilt, strongest on the bar's first beat.
HARP_VELOCITY = [60, 44, 50, 46, 54, 46, 50, 44]


def compose():
    """Returns MIDI events as (tick, order, bytes); order puts note-offs
    before note-ons at the same tick."""
    ev = []
    for ch, prog in PROGRAMS.items():
        ev.append((0, 0, bytes([0xC0 | ch, prog])))
        ev.append((0, 0, bytes([0xB0 | ch, 7, VOLUMES[ch]])))
        ev.append((0, 0, bytes([0xB0 | ch, 91, 72])))    # reverb: a soft room
    ev.append((0, 0, bytes([0xB0 | PAD, 93, 30])))       # chorus: wider pad

    def note(ch, key, start, length, vel):
        ev.append((start, 2, bytes([0x90 | ch, key, vel])))
        ev.append((start + length, 1, bytes([0x80 | ch, key, 0])))

    bar_ticks = 4 * TPQ
    all_bars = [(chord, section[1][i] if section[1] else None)
                for section in FORM for i, chord in enumerate(section[0])]
    for bar, (chord, tune) in enumerate(all_bars):
        t0 = bar * bar_ticks
        last = bar == len(all_bars) - 1
        root, third = CHORDS[chord]
        # Pad: the triad close around middle C, held for the bar.
        for k in (root, root + third, root + 7):
            while k < 57:
                k += 12
            note(PAD, k, t0, bar_ticks * (2 if last else 1), 42)
        # Harp: root, fifth, octave, tenth, twelfth and back down; the last
        # bar rolls the chord once and lets it ring.
        shape = [0, 7, 12, 12 + third, 19, 12 + third, 12, 7]
        if last:
            for i, s in enumerate(shape[:5]):
                note(HARP, root + s, t0 + i * TPQ // 4, 3 * bar_ticks, 50)
        else:
            for i, s in enumerate(shape):
                note(HARP, root + s, t0 + i * TPQ // 2, TPQ, HARP_VELOCITY[i])
        if tune:
            t = t0
            for key, beats in tune:
                # Slightly detached so that each bell is heard on its own.
                note(CELESTA, key, t, int(beats * TPQ * 0.9),
                     58 if t == t0 else 50)
                t += beats * TPQ
    # Keep the file running to the full length so that the reverb rings out.
    ev.append((LENGTH_S * TPQ * TEMPO_BPM // 60, 3,
               bytes([0xB0 | PAD, 123, 0])))
    return sorted(ev, key=lambda e: (e[0], e[1]))


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def write_midi(path, events):
    track = bytearray()
    tempo = 60_000_000 // TEMPO_BPM
    track += b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big")
    now = 0
    for tick, _, data in events:
        track += varlen(tick - now) + data
        now = tick
    track += b"\x00\xff\x2f\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TPQ))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)


def stats(path):
    out = subprocess.run(["sox", str(path), "-n", "stats"], check=True,
                         capture_output=True, text=True).stderr
    value = lambda name: float(re.search(name + r"\s+(-?[\d.]+)", out).group(1))
    return value("Pk lev dB"), value("RMS lev dB")


def main():
    root, pcmdump, work = map(Path, sys.argv[1:4])
    target_rms = float(sys.argv[4])
    mid, render = work / "meditation.mid", work / "render.wav"
    write_midi(mid, compose())
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-g", "0.4", "-r",
                    str(RATE), "-o", "audio.file.format=float",
                    "-F", str(render), SOUNDFONT, str(mid)], check=True)
    peak, _ = stats(render)
    if peak > -0.5:
        sys.exit(f"render peaks at {peak} dBFS: lower fluidsynth's gain")

    shaped = work / "shaped.wav"
    subprocess.run(["sox", "-R", str(render), str(shaped),
                    "trim", "0", str(LENGTH_S),
                    "fade", "q", str(FADE_IN_S), str(LENGTH_S),
                    str(FADE_OUT_S)], check=True)
    _, rms = stats(shaped)
    final = work / "final.wav"
    subprocess.run(["sox", "-R", str(shaped), "-b", "16", str(final), "gain",
                    f"{target_rms - rms:.2f}"], check=True)
    out = root / "sounds" / "meditation.mp3"
    out.parent.mkdir(exist_ok=True)
    subprocess.run(["lame", "--quiet", "-m", "j", "-b", "96", "--cbr",
                    str(final), str(out)], check=True)

    pcm = decode_like_game(pcmdump, out, work / "meditation.raw")
    length = len(pcm) / RATE
    if abs(length - LENGTH_S) > 0.2:
        sys.exit(f"{out}: decodes to {length:.3f} s")
    peak, rms = stats(out)
    print(f"music: file={out.name}, bytes={out.stat().st_size}, "
          f"length_s={length:.3f}, peak_db={peak}, rms_db={rms}")


if __name__ == "__main__":
    main()
