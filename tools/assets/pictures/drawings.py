"""Our own drawings that are built from code: the two flag buttons, the toy train
(the emoji locomotive pulling our wagons) and the icon's note."""
import math
import os
import re

import lib


def _inner(svg_text):
    """The content of an <svg> element, without the element itself."""
    return re.sub(r"^.*?<svg[^>]*>", "", svg_text, flags=re.S).rsplit("</svg>", 1)[0]


def train_svg():
    loco = lib.icons()["icons"]["locomotive"]["body"]
    with open(os.path.join(lib.SVG_DIR, "wagons.svg"), encoding="utf-8") as f:
        wagons = _inner(f.read())
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="1 0 62 32" width="620" height="320">'
            f'{loco}<g transform="translate(30.5 0)">{wagons}</g></svg>')


def _uk_flag():
    # 60 x 30 union flag with its counterchanged red diagonals
    return ('<g clip-path="url(#uks)"><rect width="60" height="30" fill="#012169"/>'
            '<path d="M0,0 L60,30 M60,0 L0,30" stroke="#fff" stroke-width="6"/>'
            '<path d="M0,0 L60,30 M60,0 L0,30" clip-path="url(#ukt)" stroke="#C8102E" '
            'stroke-width="4"/>'
            '<path d="M30,0 V30 M0,15 H60" stroke="#fff" stroke-width="10"/>'
            '<path d="M30,0 V30 M0,15 H60" stroke="#C8102E" stroke-width="6"/></g>'), \
        ('<clipPath id="uks"><path d="M0,0 V30 H60 V0 Z"/></clipPath>'
         '<clipPath id="ukt"><path d="M30,15 H60 V30 Z V30 H0 Z H0 V0 Z V0 H60 Z"/></clipPath>')


def _star(cx, cy, r):
    pts = []
    for k in range(10):
        rr = r if k % 2 == 0 else r * 0.382
        a = -math.pi / 2 + k * math.pi / 5
        pts.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return f'<polygon points="{" ".join(pts)}" fill="#fff"/>'


def _us_flag():
    # 76 x 40 (the official 1.9 : 1 proportion)
    h = 40.0
    w = 76.0
    sh = h / 13
    parts = [f'<rect width="{w}" height="{h}" fill="#fff"/>']
    for i in range(0, 13, 2):
        parts.append(f'<rect y="{i * sh:.3f}" width="{w}" height="{sh:.3f}" fill="#B22234"/>')
    cw, ch = w * 0.4, sh * 7
    parts.append(f'<rect width="{cw:.3f}" height="{ch:.3f}" fill="#3C3B6E"/>')
    for row in range(9):
        cols = 6 if row % 2 == 0 else 5
        for col in range(cols):
            x = cw / 12 * (2 * col + 1 + (row % 2))
            y = ch / 10 * (row + 1)
            parts.append(_star(x, y, sh * 0.616 / 2 * 1.0))
    return "".join(parts), ""


def flag_button_svg(which):
    """A glossy round button bearing a flag; 240 x 240 units."""
    if which == "uk":
        flag, defs = _uk_flag()
        # the union flag's centre fills the disc
        place = 'transform="translate(120 120) scale(6.2) translate(-30 -15)"'
    else:
        flag, defs = _us_flag()
        # shift so that part of the star field shows in the disc
        place = 'transform="translate(120 120) scale(5.0) translate(-30 -20)"'
    return f'''<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 240 240" width="240" height="240">
<defs>{defs}
<clipPath id="disc"><circle cx="120" cy="120" r="100"/></clipPath>
<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4f5f8"/><stop offset="0.5" stop-color="#b9bcc6"/><stop offset="1" stop-color="#6f7380"/></linearGradient>
<linearGradient id="rim2" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6f7380"/><stop offset="1" stop-color="#eef0f4"/></linearGradient>
<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity="0.85"/><stop offset="1" stop-color="#fff" stop-opacity="0.05"/></linearGradient>
<radialGradient id="shade" cx="0.5" cy="0.42" r="0.6"><stop offset="0.6" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity="0.38"/></radialGradient>
</defs>
<circle cx="120" cy="120" r="116" fill="url(#rim)"/>
<circle cx="120" cy="120" r="106" fill="url(#rim2)"/>
<g clip-path="url(#disc)"><g {place}>{flag}</g></g>
<circle cx="120" cy="120" r="100" fill="url(#shade)"/>
<path d="M40 96 C48 48 86 26 120 26 C154 26 192 48 200 96 C168 82 72 82 40 96 Z" fill="url(#gloss)"/>
</svg>'''
