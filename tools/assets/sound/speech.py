"""Makes sounds/alphabet.mp3 and sounds/words.mp3 from the word list and
measures where each item lies in them, as the game's decoder sees it.

usage: speech.py <catalogue.tsv> <repo root> <pcmdump> <work dir>

Writes tools/assets/sound/measured.tsv (kind, index, text, start, stop,
speech begin, speech end, all in ms), which catalogue.py turns into the
catalogue file.
"""
import math
import subprocess
import sys
from pathlib import Path

from audio import (RATE, db, decode_like_game, frame_levels, peak_db,
                   read_raw, read_wav, rms_db, runs_above, write_wav)

# A slightly slower, slightly higher voice than flite's default: easier for
# toddlers to follow and a little warmer.
VOICE = ["-voice", "slt", "--setf", "duration_stretch=1.15",
         "--setf", "int_f0_target_mean=185"]

FRAME = 220                 # 5 ms analysis frames at 44.1 kHz
# flite's pauses hiss at about -75 dBFS (peaks near -65) after the headroom
# below, and weak consonants ("f", the burst of "c") fall to about -60: the
# trim keeps everything above its floor so that no consonant is lost.
TRIM_DB = -62.0
SPEECH_DB = -60.0           # on the finished file: louder 5 ms frames are speech
PAUSE_DB = -50.0            # the synthesiser's own pauses are quieter than this
TARGET_RMS_DB = -16.0       # every item's loudness (RMS of its voiced frames)
CEILING_DB = -2.0           # no item peaks above this before encoding
LEAD_MS, GAP_MS, TAIL_MS = 500, 600, 500
# Start and stop sit this far outside the item's speech: far enough that a
# decoder placing the audio up to ~70 ms differently still plays the whole
# item, near enough that the sound follows a key press without a lag.
MARGIN_MS = 150
MIN_NEIGHBOUR_MS = 120      # required silence between a boundary and speech
BITRATE = "96"
# Spellings that make flite say a word the way it is meant: key 37 is the
# British z, so its zebra is "zeh-bra".
SAY_WORD_AS = {37: "zebbra"}


def ms(frames):
    return frames * FRAME * 1000.0 / RATE


def synthesise(text, wav16, wav44):
    subprocess.run(["flite", *VOICE, "-t", text, "-o", str(wav16)], check=True)
    rate, raw = read_wav(wav16)
    # A word cut short by the synthesiser would end without its trailing
    # pause; a clipped one would hit full scale.
    head = raw[:rate // 20]
    tail = raw[-(rate // 20):]
    if max(frame_levels(head, len(head))) > PAUSE_DB or \
            max(frame_levels(tail, len(tail))) > PAUSE_DB:
        sys.exit(f"'{text}': no silent head or tail: truncated?")
    if max(abs(v) for v in raw) >= 32767:
        sys.exit(f"'{text}': clipped by the synthesiser")
    # Headroom first so that resampling cannot clip; the high-pass removes
    # rumble that would only cost loudness.
    subprocess.run(["sox", "-R", str(wav16), "-b", "16", str(wav44),
                    "gain", "-6", "highpass", "70", "rate", "-v", str(RATE)],
                   check=True)
    return read_wav(wav44)[1]


def trim(samples, text):
    levels = frame_levels(samples, FRAME)
    voiced = [i for i, lv in enumerate(levels) if lv > TRIM_DB]
    if not voiced:
        sys.exit(f"'{text}': silent")
    # Keep a little of the synthesiser's own pause around the speech and fade
    # it, so nothing audible is cut and no edge clicks.
    first = max(0, voiced[0] * FRAME - RATE * 20 // 1000)
    last = min(len(samples), (voiced[-1] + 1) * FRAME + RATE * 40 // 1000)
    item = [float(v) for v in samples[first:last]]
    fade_in, fade_out = RATE * 15 // 1000, RATE * 35 // 1000
    for i in range(fade_in):
        item[i] *= i / fade_in
    for i in range(fade_out):
        item[-1 - i] *= i / fade_out
    return item


def loudness(item):
    """RMS in dBFS of the frames within 25 dB of the loudest: the voiced part,
    so short and long items with different pauses compare fairly."""
    sq = []
    for i in range(0, len(item) - FRAME + 1, FRAME):
        sq.append(sum(v * v for v in item[i:i + FRAME]) / FRAME)
    top = max(sq)
    active = [s for s in sq if s >= top * 10 ** (-25 / 10)]
    return db(math.sqrt(sum(active) / len(active)) / 32768.0)


def build(kind, entries, work, out_mp3, pcmdump):
    """entries: [(index, text)]. Returns rows for measured.tsv and figures."""
    items = []
    for index, text in entries:
        base = work / f"{kind}-{index}"
        samples = synthesise(text, base.with_suffix(".16k.wav"),
                             base.with_suffix(".44k.wav"))
        items.append((index, text, trim(samples, text)))

    gains = {}
    for index, text, item in items:
        gain = 10 ** ((TARGET_RMS_DB - loudness(item)) / 20)
        peak = max(abs(v) for v in item) * gain
        if db(peak / 32768.0) > CEILING_DB:
            sys.exit(f"'{text}': would peak at {db(peak / 32768.0):.1f} dBFS; "
                     "lower TARGET_RMS_DB")
        gains[index] = gain

    track = [0] * (RATE * LEAD_MS // 1000)
    placed = []          # (index, text, first sample, sample count)
    durations = []
    for n, (index, text, item) in enumerate(items):
        if n:
            track += [0] * (RATE * GAP_MS // 1000)
        g = gains[index]
        placed.append((index, text, len(track), len(item)))
        track += [int(round(v * g)) for v in item]
        durations.append(len(item) * 1000.0 / RATE)
    track += [0] * (RATE * TAIL_MS // 1000)
    wav = work / f"{kind}.wav"
    write_wav(wav, track)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", BITRATE, "--cbr",
                    "--resample", "44.1", str(wav), str(out_mp3)], check=True)

    pcm = decode_like_game(pcmdump, out_mp3, work / f"{kind}.raw")
    if abs(len(pcm) - len(track)) > RATE // 100:
        sys.exit(f"{out_mp3}: decodes to {len(pcm)} samples, "
                 f"made {len(track)}")
    levels = frame_levels(pcm, FRAME)
    # Pauses inside an item ("double you", "ice cream") are far shorter than
    # the gaps between items.
    runs = runs_above(levels, SPEECH_DB, bridge=int(GAP_MS / 2 / 5))
    if len(runs) != len(items):
        sys.exit(f"{out_mp3}: found {len(runs)} spoken items, "
                 f"expected {len(items)}")

    total_ms = len(pcm) * 1000.0 / RATE
    rows, margins = [], []
    for n, ((index, text, first, count), (b, e)) in enumerate(zip(placed, runs)):
        begin, end = ms(b), ms(e + 1)
        # The decoder must agree with where the item was put.
        made = first * 1000.0 / RATE
        if not made - 10 <= begin <= made + count * 1000.0 / RATE:
            sys.exit(f"'{text}': decoded at {begin:.0f} ms, placed at "
                     f"{made:.0f} ms")
        start = math.floor(begin - MARGIN_MS)
        stop = math.ceil(end + MARGIN_MS)
        prev_end = ms(runs[n - 1][1] + 1) if n else -math.inf
        next_begin = ms(runs[n + 1][0]) if n + 1 < len(runs) else math.inf
        margin = min(begin - start, stop - end, start - prev_end,
                     next_begin - stop)
        if margin < MIN_NEIGHBOUR_MS or start < 0 or stop > total_ms:
            sys.exit(f"'{text}': boundary only {margin:.0f} ms from speech")
        margins.append(margin)
        rows.append((kind, index, text, start, stop, round(begin), round(end)))

    return rows, {
        "file": out_mp3.name, "bytes": out_mp3.stat().st_size,
        "length_s": total_ms / 1000.0,
        "items_ms": (min(durations), max(durations)),
        "speech_ms": (min(ms(e + 1) - ms(b) for b, e in runs),
                      max(ms(e + 1) - ms(b) for b, e in runs)),
        "gap_ms": min(ms(runs[i + 1][0]) - ms(runs[i][1] + 1)
                      for i in range(len(runs) - 1)),
        "min_margin_ms": min(margins),
        "peak_db": peak_db(pcm),
        "voiced_rms_db": [loudness(pcm[b * FRAME:(e + 1) * FRAME])
                          for b, e in runs],
        "whole_item_rms_db": [rms_db(pcm[b * FRAME:(e + 1) * FRAME])
                              for b, e in runs],
        "other_decoder_offset_ms": other_decoder_offset(out_mp3, work, runs),
    }


def other_decoder_offset(mp3, work, runs):
    """How much later sox's MP3 decoder, which ignores the encoder delay,
    places the items than the game's decoder (median over the items' starts
    and ends): a stand-in for other players."""
    raw = work / "other.raw"
    subprocess.run(["sox", str(mp3), "-t", "raw", "-e", "signed", "-b", "16",
                    "-c", "1", "-r", str(RATE), str(raw)], check=True)
    other = runs_above(frame_levels(read_raw(raw), FRAME), SPEECH_DB,
                       bridge=int(GAP_MS / 2 / 5))
    if len(other) != len(runs):
        return None
    diffs = sorted([ms(a[0]) - ms(b[0]) for a, b in zip(other, runs)] +
                   [ms(a[1]) - ms(b[1]) for a, b in zip(other, runs)])
    return diffs[len(diffs) // 2]


def main():
    catalogue, root, pcmdump, work = map(Path, sys.argv[1:5])
    letters, words = [], []
    for line in catalogue.read_text().splitlines():
        if line.startswith("#") or not line.strip():
            continue
        cols = line.split("\t")
        index = int(cols[0])
        if index == 0:
            continue
        words.append((index, SAY_WORD_AS.get(index, cols[2])))
        letters.append((index, cols[3]))

    (root / "sounds").mkdir(exist_ok=True)
    rows = []
    for kind, entries, name in (("letter", letters, "alphabet.mp3"),
                                ("word", words, "words.mp3")):
        r, fig = build(kind, entries, work, root / "sounds" / name, pcmdump)
        rows += r
        for key in ("voiced_rms_db", "whole_item_rms_db"):
            v = fig.pop(key)
            fig[key] = (min(v), max(v))
        print(f"{kind}: " + ", ".join(
            f"{k}={v:.1f}" if isinstance(v, float) else
            f"{k}=({v[0]:.1f}, {v[1]:.1f})" if isinstance(v, tuple) else
            f"{k}={v}" for k, v in fig.items()))

    out = Path(__file__).with_name("measured.tsv")
    with open(out, "w") as f:
        f.write("# kind\tindex\ttext\tstart_ms\tstop_ms\tspeech_begin_ms\t"
                "speech_end_ms\n")
        for row in rows:
            f.write("\t".join(str(c) for c in row) + "\n")


if __name__ == "__main__":
    main()
