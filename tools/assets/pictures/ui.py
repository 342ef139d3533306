"""The window pictures: corner ring buttons, the replay button, the letter box
frame, the chooser's quit button and the loading screen's placeholder banner."""
import math

from PIL import Image, ImageDraw

import lib
import screens

S = 4                      # supersampling factor for crisp thin lines
KHAKI = (178, 166, 104)
GREY = (112, 112, 112)

# The replay button drawn into the letter box sits exactly under imgplay.
PLAY_AT = (698, 145)
PLAY_SIZE = (58, 66)
LETTERBOX_SIZE = (791, 220)


def _canvas(size):
    return Image.new("RGB", (size[0] * S, size[1] * S), lib.WHITE)


def _down(img):
    return img.resize((img.width // S, img.height // S), Image.Resampling.LANCZOS)


def _ring(d, cx, cy, r, width=2.2):
    d.ellipse([(cx - r) * S, (cy - r) * S, (cx + r) * S, (cy + r) * S], outline=KHAKI,
              width=round(width * S))


def ring_button(size, symbol):
    w, h = size
    img = _canvas(size)
    d = ImageDraw.Draw(img)
    r = min(w, h) / 2 - 4
    cx, cy = w / 2, h / 2
    _ring(d, cx, cy, r)
    k = r * 0.42
    if symbol == "x":
        for a, b in (((-k, -k), (k, k)), ((-k, k), (k, -k))):
            d.line([((cx + a[0]) * S, (cy + a[1]) * S), ((cx + b[0]) * S, (cy + b[1]) * S)],
                   fill=GREY, width=round(4 * S))
    elif symbol == "?":
        f = lib.font("sans-bold", round(r * 1.5 * S))
        lib.text_centered(d, cx * S, (cy - r * 0.52) * S, "?", f, GREY)
    elif symbol == "speaker":
        u = r / 10
        body = [(-7.5, -2.5), (-4, -2.5), (0.5, -6.5), (0.5, 6.5), (-4, 2.5), (-7.5, 2.5)]
        d.polygon([((cx + x * u) * S, (cy + y * u) * S) for x, y in body], fill=GREY)
        for rr in (3.5, 6.5):
            box = [(cx + 0.5 * u - rr * u) * S, (cy - rr * u) * S, (cx + 0.5 * u + rr * u) * S,
                   (cy + rr * u) * S]
            d.arc(box, -45, 45, fill=GREY, width=round(2.2 * S))
    return _down(img)


def play_button():
    w, h = PLAY_SIZE
    img = _canvas(PLAY_SIZE)
    d = ImageDraw.Draw(img)
    cx, cy, r = w / 2, 28.5, 27.2
    _ring(d, cx, cy, r)
    tri = [(cx - 8, cy - 15), (cx + 12, cy - 3), (cx - 8, cy + 9)]
    d.polygon([(x * S, y * S) for x, y in tri], fill=GREY)
    f = lib.font("sans-bold", 12 * S)
    text_top = 49
    l, t, rr, b = d.textbbox((0, 0), "PLAY", font=f)
    # the word sits on the ring's lower arc, which stops short of it
    d.rectangle([(cx * S - (rr - l) / 2 - 3 * S), text_top * S - 2 * S,
                 (cx * S + (rr - l) / 2 + 3 * S), text_top * S + (b - t) + 2 * S], fill=lib.WHITE)
    lib.text_centered(d, cx * S, text_top * S, "PLAY", f, GREY)
    return _down(img)


def _grass(d, x, y, flip, rnd_seed):
    import random
    rnd = random.Random(rnd_seed)
    for i in range(9):
        bx = x + (i * 4 - 16) * (-1 if flip else 1)
        lean = rnd.uniform(-9, 9)
        hgt = rnd.uniform(16, 30)
        col = (70 + rnd.randrange(50), 150 + rnd.randrange(50), 60)
        d.line([(bx * S, y * S), ((bx + lean * 0.4) * S, (y - hgt * 0.6) * S),
                ((bx + lean) * S, (y - hgt) * S)], fill=col, width=round(2.4 * S), joint="curve")


def letterbox():
    w, h = LETTERBOX_SIZE
    img = _canvas(LETTERBOX_SIZE)
    d = ImageDraw.Draw(img)
    top, left, right, bottom = 32, 5, w - 6, h - 5
    d.rounded_rectangle([left * S, top * S, right * S, bottom * S], radius=22 * S, outline=KHAKI,
                        width=round(2.4 * S))
    # grasses at the two upper corners, growing on the frame line
    _grass(d, 40, top + 1, False, 1)
    _grass(d, w - 40, top + 1, True, 2)
    # the title breaks the top line
    f = lib.font("cartoon", 46 * S)
    l, t, r, b = d.textbbox((0, 0), "Bimbleboo", font=f, stroke_width=2 * S)
    tw = r - l
    d.rectangle([w * S / 2 - tw / 2 - 10 * S, (top - 4) * S, w * S / 2 + tw / 2 + 10 * S, (top + 4) * S],
                fill=lib.WHITE)
    lib.text_centered(d, w * S / 2, 2 * S, "Bimbleboo", f, (250, 140, 24), stroke_width=2 * S,
                      stroke_fill=(196, 84, 10))
    img = _down(img).convert("RGBA")
    bird = lib.emoji("bird", 30)
    # each bird perches on its grass and looks into the frame
    img.alpha_composite(bird.transpose(Image.Transpose.FLIP_LEFT_RIGHT), (30, top - 31))
    img.alpha_composite(bird, (w - 30 - bird.width, top - 31))
    img = img.convert("RGB")
    img.paste(play_button(), PLAY_AT)
    return img


def make(out):
    out("quit.jpg", ring_button((63, 70), "x"))
    out("about.jpg", ring_button((58, 70), "?"))
    out("mute.jpg", ring_button((63, 70), "speaker"))
    out("play.jpg", play_button())
    out("letterbox.jpg", letterbox())
    out("chooser_quit.jpg", ring_button((71, 70), "x"))
    out("splash_placeholder.jpg", screens.splash_placeholder())
