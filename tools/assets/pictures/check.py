"""Check the committed pictures: exact sizes, JFIF colour JPEG, progressive only
where the game expects it, the icon's structure and the credit lines.
Prints every problem and exits non-zero if there is one."""
import os
import struct
import sys

REPO = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))
MAX_BYTES = 240 * 1024

PICTURES = {n: (800, 529) for n in range(1, 28)}
PICTURES[5] = (705, 529)
PICTURES[24] = (800, 528)
PICTURES.update({n: (800, 529) for n in range(101, 111)})
PICTURES.update({200: (500, 470), 201: (800, 600), 401: (491, 136)})
PICTURES.update({n: (298, 330) for n in range(300, 304)})

WINDOW_PICTURES = {
    "quit.jpg": (63, 70), "about.jpg": (58, 70), "mute.jpg": (63, 70), "play.jpg": (58, 66),
    "letterbox.jpg": (791, 220), "chooser_quit.jpg": (71, 70), "splash_placeholder.jpg": (491, 136),
}


def jpeg_info(data):
    """(jfif, sof marker, width, height, components) from the JPEG's own markers."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("no JPEG start marker")
    pos, jfif = 2, False
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            raise ValueError(f"bad marker at {pos}")
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        seg = data[pos + 4:pos + 2 + length]
        if marker == 0xE0 and seg[:5] == b"JFIF\x00":
            jfif = True
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            height, width = struct.unpack(">HH", seg[1:5])
            return jfif, marker, width, height, seg[5]
        pos += 2 + length
    raise ValueError("no frame header")


def check_jpeg(path, size, progressive):
    problems = []
    if not os.path.exists(path):
        return [f"{path}: missing"]
    with open(path, "rb") as f:
        data = f.read()
    try:
        jfif, sof, w, h, comps = jpeg_info(data)
    except ValueError as e:
        return [f"{path}: {e}"]
    if not jfif:
        problems.append(f"{path}: no JFIF header")
    want = 0xC2 if progressive else 0xC0
    if sof != want:
        problems.append(f"{path}: frame marker {sof:#x}, expected {want:#x}")
    if (w, h) != size:
        problems.append(f"{path}: {w}x{h}, expected {size[0]}x{size[1]}")
    if comps != 3:
        problems.append(f"{path}: {comps} components, expected 3 (colour)")
    if len(data) > MAX_BYTES:
        problems.append(f"{path}: {len(data)} bytes, over {MAX_BYTES}")
    if not data.rstrip(b"\x00").endswith(b"\xff\xd9"):
        problems.append(f"{path}: no end marker")
    return problems


def check_icon(path):
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if (reserved, kind, count) != (0, 1, 1):
        return [f"{path}: header {reserved},{kind},{count}; expected one icon image"]
    w, h, colours, _, planes, bits, nbytes, offset = struct.unpack("<BBBBHHII", data[6:22])
    problems = []
    if (w, h, bits) != (48, 48, 24):
        problems.append(f"{path}: entry {w}x{h} {bits}-bit, expected 48x48 24-bit")
    dib = data[offset:offset + nbytes]
    if offset + nbytes != len(data):
        problems.append(f"{path}: entry does not end the file")
    hsize, dw, dh, dplanes, dbits, comp = struct.unpack("<IiiHHI", dib[:20])
    if (hsize, dw, dh, dplanes, dbits, comp) != (40, 48, 96, 1, 24, 0):
        problems.append(f"{path}: DIB {hsize},{dw}x{dh},{dplanes},{dbits},{comp}; "
                        "expected 40, 48x96, 1 plane, 24-bit, uncompressed")
        return problems
    xor_len = 48 * 48 * 3
    mask = dib[40 + xor_len:]
    if len(mask) != 48 * 8:
        return problems + [f"{path}: mask of {len(mask)} bytes, expected {48 * 8}"]
    clear = set()
    for row in range(48):
        y = 47 - row
        for x in range(48):
            if mask[row * 8 + x // 8] & (0x80 >> (x % 8)):
                clear.add((x, y))
    if len(clear) != 32:
        problems.append(f"{path}: {len(clear)} transparent pixels, expected 32")
    for cx, cy in ((0, 0), (47, 0), (0, 47), (47, 47)):
        near = [p for p in clear if abs(p[0] - cx) < 8 and abs(p[1] - cy) < 8]
        if len(near) != 8:
            problems.append(f"{path}: corner ({cx},{cy}) has {len(near)} transparent pixels, expected 8")
    return problems


def check_pngs(folder):
    problems = []
    for size in (16, 32, 48, 64, 128, 256):
        path = os.path.join(folder, f"bimbleboo-{size}.png")
        try:
            with open(path, "rb") as f:
                head = f.read(24)
        except OSError:
            problems.append(f"{path}: missing")
            continue
        if head[:8] != b"\x89PNG\r\n\x1a\n" or struct.unpack(">II", head[16:24]) != (size, size):
            problems.append(f"{path}: not a {size}x{size} PNG")
    return problems


def check_credits(path):
    seen = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            index, _, text = line.rstrip("\n").partition("\t")
            seen[int(index)] = text
    problems = [f"{path}: no credit for {i}" for i in range(1, 38) if not seen.get(i)]
    problems += [f"{path}: credit {i} names no licence" for i, t in seen.items()
                 if "licence" not in t and "CC0" not in t]
    return problems


def main():
    problems = []
    for n, size in PICTURES.items():
        problems += check_jpeg(os.path.join(REPO, "assets", "pictures", f"{n}.jpg"), size, n == 200)
    for name, size in WINDOW_PICTURES.items():
        problems += check_jpeg(os.path.join(REPO, "assets", "ui", name), size,
                               name == "splash_placeholder.jpg")
    problems += check_icon(os.path.join(REPO, "assets", "icon", "bimbleboo.ico"))
    problems += check_pngs(os.path.join(REPO, "assets", "icon"))
    problems += check_credits(os.path.join(os.path.dirname(os.path.abspath(__file__)), "credits.tsv"))
    for p in problems:
        print(p)
    total = len(PICTURES) + len(WINDOW_PICTURES)
    print(f"checked {total} pictures, the icon and the credits: "
          f"{'all good' if not problems else f'{len(problems)} problems'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
