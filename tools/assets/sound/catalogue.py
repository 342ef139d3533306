"""Writes data/images.ini: each key's word, picture credit and the positions
of its letter and word sounds.

usage: catalogue.py <repo root>

Reads tools/assets/catalogue.tsv (the words), tools/assets/pictures/
credits.tsv (index<TAB>credit, made with the pictures) and
tools/assets/sound/measured.tsv (positions made by speech.py).
"""
import sys
from pathlib import Path

# Shown until the pictures have their credit lines.
PLACEHOLDER_CREDIT = "Picture credit to follow"
# The game reads the file in the system's ANSI code page: keep to ASCII.
ASCII = {"\u2013": "-", "\u2014": "-", "\u2018": "'", "\u2019": "'",
         "\u201c": '"', "\u201d": '"', "\u00a9": "(c)", "\u00d7": "x"}


def rows(path):
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            yield line.split("\t")


def ascii_only(text, what):
    text = "".join(ASCII.get(c, c) for c in text).strip()
    if not text.isascii() or any(c in text for c in "\r\n"):
        sys.exit(f"{what}: not plain ASCII: {text!r}")
    return text


def main():
    root = Path(sys.argv[1])
    tools = root / "tools" / "assets"
    words = {int(r[0]): r[2] if len(r) > 2 else "" for r in
             rows(tools / "catalogue.tsv")}
    credits_file = tools / "pictures" / "credits.tsv"
    credits = {}
    if credits_file.exists():
        credits = {int(r[0]): r[1] for r in rows(credits_file) if len(r) > 1}
    else:
        print(f"note: {credits_file} missing: placeholder credits",
              file=sys.stderr)
    pos = {(r[0], int(r[1])): (int(r[3]), int(r[4]))
           for r in rows(tools / "sound" / "measured.tsv")}

    keys = range(0, 38)
    sections = {"Letters": {}, "Credits": {}, "LetterStart": {},
                "LetterStop": {}, "wordstart": {}, "wordstop": {}}
    for i in keys:
        sections["Letters"][i] = ascii_only(words.get(i, ""), f"word {i}")
        # Entry 0 has no picture; 37's picture replaces 26's and keeps its
        # credit line, but the line is written anyway for completeness.
        credit = credits.get(i, PLACEHOLDER_CREDIT if i else "")
        sections["Credits"][i] = ascii_only(credit, f"credit {i}")
        start, stop = pos[("letter", i)] if i else (0, 0)
        sections["LetterStart"][i] = str(start)
        sections["LetterStop"][i] = str(stop)
        if i:
            start, stop = pos[("word", i)]
            sections["wordstart"][i] = str(start)
            sections["wordstop"][i] = str(stop)

    lines = []
    for name, values in sections.items():
        lines.append(f"[{name}]")
        lines += [f"{k}={v}" for k, v in values.items()]
        lines.append("")
    out = root / "data" / "images.ini"
    out.parent.mkdir(exist_ok=True)
    out.write_bytes("\r\n".join(lines).encode("ascii"))


if __name__ == "__main__":
    main()
