"""The program icon: one 48x48 image, 24-bit colour with a 1-bit mask, in an
.ico file, plus PNGs for a Linux desktop entry."""
import os
import shutil
import struct

from PIL import Image

import lib

ICON_SVG = os.path.join(lib.SVG_DIR, "icon.svg")
PNG_SIZES = (16, 32, 48, 64, 128, 256)
# transparent pixels per row at each corner, from the outer row inwards: 4+2+1+1 = 8
CORNER = (4, 2, 1, 1)


def transparent(x, y, size=48):
    """True where the icon's mask makes the pixel transparent."""
    dy = min(y, size - 1 - y)
    dx = min(x, size - 1 - x)
    return dy < len(CORNER) and dx < CORNER[dy]


def ico_bytes():
    with open(ICON_SVG, encoding="utf-8") as f:
        svg = f.read()
    # the colour image fills the square; the mask alone rounds the corners
    square = svg.replace('rx="5"', 'rx="0"')
    img = lib.render_svg(square, 48, 48).convert("RGB")
    w = h = 48
    xor = bytearray()
    for y in range(h - 1, -1, -1):           # DIB rows run bottom-up
        for x in range(w):
            r, g, b = (0, 0, 0) if transparent(x, y) else img.getpixel((x, y))
            xor += bytes((b, g, r))
    mask_stride = 8                           # 48 bits padded to 32-bit rows
    andm = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(w):
            if transparent(x, y):
                row[x // 8] |= 0x80 >> (x % 8)
        andm += row
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 24, 0, len(xor) + len(andm), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(andm)
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 6 + 16)
    return icondir + entry + image


def make():
    out_dir = os.path.join(lib.REPO, "assets", "icon")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "bimbleboo.ico"), "wb") as f:
        f.write(ico_bytes())
    shutil.copyfile(ICON_SVG, os.path.join(out_dir, "bimbleboo.svg"))
    with open(ICON_SVG, encoding="utf-8") as f:
        svg = f.read()
    for size in PNG_SIZES:
        img = lib.render_svg(svg, size, size)
        img.save(os.path.join(out_dir, f"bimbleboo-{size}.png"), optimize=True)
