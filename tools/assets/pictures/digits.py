"""The digit pictures 101..110 and the zebra 27: instant-camera prints on white.

Each digit photo shows the digit big on its surface and, beside it, that many
small things to count."""
import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import lib

PHOTO = (516, 344)
SIZE = (800, 529)

# digit -> (surface, things to count, tilt of the print in degrees)
DIGITS = {
    0: ("worn", None, -3.0),
    1: ("metal plate", "red-apple", 2.5),
    2: ("asphalt", "baby-chick", -2.0),
    3: ("fence", "strawberry", 3.0),
    4: ("post", "balloon", -2.5),
    5: ("white wall", "lady-beetle", 2.0),
    6: ("mosaic", "cookie", -3.0),
    7: ("green door", "tulip", 2.5),
    8: ("red plate", "butterfly", -2.0),
    9: ("enamel plate", "blossom", 3.0),
}


def _text_mask(text, fnt, size, centre):
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    l, t, r, b = d.textbbox((0, 0), text, font=fnt)
    d.text((centre[0] - (r + l) / 2, centre[1] - (b + t) / 2), text, font=fnt, fill=255)
    return m


def _stencil(mask, bridges):
    """Cut the thin bridges a stencil leaves in a painted figure."""
    box = mask.getbbox()
    d = ImageDraw.Draw(mask)
    cx = (box[0] + box[2]) / 2
    cy = (box[1] + box[3]) / 2
    for kind in bridges:
        if kind == "v":
            d.rectangle([cx - 5, box[1], cx + 5, box[3]], fill=0)
        elif kind == "h":
            d.rectangle([box[0], cy - 5, box[2], cy + 5], fill=0)
    return mask


def _paint(base, mask, colour, rough_seed=None):
    """Paint colour through mask onto base; rough paint gets a worn edge."""
    if rough_seed is not None:
        wear = lib.noise_layer(base.size, rough_seed, amount=70, blur=1.2)
        wear = wear.point(lambda v: 0 if v < 70 else 255)
        mask = ImageChops.multiply(mask, wear)
    layer = Image.new("RGB", base.size, colour)
    base.paste(layer, (0, 0), mask)
    return base


def _surface(kind, seed):
    w, h = PHOTO
    rnd = random.Random(seed)
    img = Image.new("RGB", PHOTO, (200, 200, 200))
    d = ImageDraw.Draw(img)
    if kind == "worn":
        img = Image.new("RGB", PHOTO, (170, 164, 152))
        d = ImageDraw.Draw(img)
        for _ in range(14):
            x, y, r = rnd.randrange(w), rnd.randrange(h), rnd.randrange(20, 70)
            c = rnd.randrange(140, 190)
            d.ellipse([x - r, y - r * 0.6, x + r, y + r * 0.6], fill=(c, c - 4, c - 12))
        img = img.filter(ImageFilter.GaussianBlur(10))
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 30, 0.6))
    elif kind == "metal plate":
        img = Image.new("RGB", PHOTO, (150, 72, 56))   # a brick-red wall
        d = ImageDraw.Draw(img)
        for row in range(0, h, 28):
            off = 0 if (row // 28) % 2 else 40
            for col in range(-80, w, 80):
                d.rectangle([col + off + 2, row + 2, col + off + 78, row + 26],
                            fill=(168 + rnd.randrange(-14, 14), 80 + rnd.randrange(-10, 10), 60))
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 18, 0.6))
    elif kind == "asphalt":
        img = Image.new("RGB", PHOTO, (62, 62, 66))
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 45, 0.5))
    elif kind == "fence":
        img = Image.new("RGB", PHOTO, (60, 50, 40))
        d = ImageDraw.Draw(img)
        for i, x in enumerate(range(0, w, 64)):
            g = rnd.randrange(-14, 14)
            c = (150 + g, 132 + g, 110 + g)
            d.rectangle([x + 2, 0, x + 60, h], fill=c)
            for _ in range(5):
                yy = rnd.randrange(h)
                d.line([(x + 6, yy), (x + 56, yy + rnd.randrange(-4, 4))], fill=(c[0] - 25, c[1] - 25, c[2] - 25), width=1)
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 22, 0.5))
    elif kind == "post":
        img = Image.new("RGB", PHOTO, (120, 170, 90))   # a blurred garden
        d = ImageDraw.Draw(img)
        for _ in range(40):
            x, y, r = rnd.randrange(w), rnd.randrange(h), rnd.randrange(15, 45)
            d.ellipse([x - r, y - r, x + r, y + r], fill=(90 + rnd.randrange(60), 150 + rnd.randrange(60), 70))
        img = img.filter(ImageFilter.GaussianBlur(12))
        d = ImageDraw.Draw(img)
        d.rectangle([40, 0, 230, h], fill=(140, 96, 58))
        for _ in range(12):
            x = rnd.randrange(46, 224)
            d.line([(x, 0), (x + rnd.randrange(-6, 6), h)], fill=(115, 76, 44), width=2)
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 16, 0.5))
    elif kind == "white wall":
        img = Image.new("RGB", PHOTO, (236, 234, 228))
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 12, 0.8))
    elif kind == "mosaic":
        img = Image.new("RGB", PHOTO, (96, 110, 80))
        d = ImageDraw.Draw(img)
        t = 16
        for y in range(0, h, t):
            for x in range(0, w, t):
                g = rnd.randrange(-20, 20)
                moss = rnd.random() < 0.35
                c = (110 + g, 150 + g, 70 + g) if moss else (170 + g, 166 + g, 150 + g)
                d.rectangle([x + 1, y + 1, x + t - 2, y + t - 2], fill=c)
    elif kind == "green door":
        img = Image.new("RGB", PHOTO, (40, 120, 76))
        d = ImageDraw.Draw(img)
        for x0, x1 in ((20, 250), (266, 496)):
            d.rectangle([x0, 18, x1, h - 18], outline=(24, 90, 54), width=6)
            d.rectangle([x0 + 8, 26, x1 - 8, h - 26], outline=(70, 150, 100), width=2)
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 10, 0.8))
    elif kind in ("red plate", "enamel plate"):
        img = Image.new("RGB", PHOTO, (200, 190, 170))   # a plastered wall
        img = lib.apply_texture(img, lib.noise_layer(PHOTO, seed, 20, 0.8))
    return img


def _plate(img, box, fill, rim, radius=22, rivets=True):
    """A plate mounted on the surface, with a shadow and screws."""
    w, h = img.size
    sh = Image.new("L", img.size, 0)
    ImageDraw.Draw(sh).rounded_rectangle([box[0] + 6, box[1] + 8, box[2] + 6, box[3] + 8], radius, fill=120)
    sh = sh.filter(ImageFilter.GaussianBlur(6))
    img.paste(Image.new("RGB", img.size, (0, 0, 0)), (0, 0), sh)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, radius, fill=rim)
    d.rounded_rectangle([box[0] + 8, box[1] + 8, box[2] - 8, box[3] - 8], radius - 6, fill=fill)
    if rivets:
        for x in (box[0] + 18, box[2] - 18):
            for y in (box[1] + 18, box[3] - 18):
                d.ellipse([x - 6, y - 6, x + 6, y + 6], fill=(170, 170, 175), outline=(90, 90, 95))
    return img


def digit_photo(n):
    kind, thing, _ = DIGITS[n]
    img = _surface(kind, 1000 + n)
    w, h = PHOTO
    centre = (w // 2, h // 2) if thing is None else (140, h // 2)
    text = str(n)
    big = lib.font("sans-bold", 300)
    if kind == "worn":
        m = _stencil(_text_mask(text, big, PHOTO, centre), "v")
        img = _paint(img, m, (222, 92, 36), rough_seed=7)
    elif kind == "metal plate":
        img = _plate(img, (30, 40, 250, 304), (176, 182, 190), (120, 124, 132))
        m = _text_mask(text, lib.font("sans-bold", 240), PHOTO, centre)
        img = _paint(img, m, (196, 30, 40), rough_seed=11)
    elif kind == "asphalt":
        m = _stencil(_text_mask(text, big, PHOTO, centre), "h")
        img = _paint(img, m, (244, 244, 240), rough_seed=13)
    elif kind == "fence":
        img = _plate(img, (45, 50, 235, 294), (246, 240, 222), (60, 80, 120), radius=30)
        m = _text_mask(text, lib.font("serif-bold", 220), PHOTO, centre)
        img = _paint(img, m, (30, 40, 70))
    elif kind == "post":
        m = _text_mask(text, lib.font("serif-bold", 250), PHOTO, (135, h // 2))
        # brass figure with a shadow on the post
        sh = m.filter(ImageFilter.GaussianBlur(5))
        img.paste(Image.new("RGB", PHOTO, (50, 30, 15)), (8, 8), sh)
        grad = Image.linear_gradient("L").resize(PHOTO)
        brass = Image.merge("RGB", [grad.point(lambda v: 250 - v // 3), grad.point(lambda v: 214 - v // 3),
                                    grad.point(lambda v: 110 - v // 4)])
        img.paste(brass, (0, 0), m)
    elif kind == "white wall":
        m = _stencil(_text_mask(text, big, PHOTO, centre), "h")
        img = _paint(img, m, (24, 24, 26), rough_seed=17)
    elif kind == "mosaic":
        m = _text_mask(text, lib.font("sans-bold", 310), PHOTO, centre)
        d = ImageDraw.Draw(img)
        rnd = random.Random(66)
        t = 16
        for y in range(0, h, t):
            for x in range(0, w, t):
                if m.getpixel((min(w - 1, x + t // 2), min(h - 1, y + t // 2))) > 128:
                    g = rnd.randrange(-25, 25)
                    d.rectangle([x + 1, y + 1, x + t - 2, y + t - 2], fill=(30 + g, 90 + g, 200 + g))
    elif kind == "green door":
        m = _text_mask(text, lib.font("serif-bold", 270), PHOTO, centre)
        sh = m.filter(ImageFilter.GaussianBlur(4))
        img.paste(Image.new("RGB", PHOTO, (10, 40, 20)), (6, 7), sh)
        # chrome: bands of light and dark across the figure
        grad = Image.linear_gradient("L").resize(PHOTO)
        chrome = grad.point(lambda v: int(150 + 100 * math.sin(v / 255 * math.pi * 3)))
        img.paste(Image.merge("RGB", [chrome, chrome, chrome.point(lambda v: min(255, v + 10))]), (0, 0), m)
    elif kind == "red plate":
        img = _plate(img, (35, 30, 245, 314), (206, 32, 38), (150, 20, 26), radius=40)
        m = _text_mask(text, lib.font("sans-bold", 250), PHOTO, centre)
        img = _paint(img, m, (255, 255, 255))
    elif kind == "enamel plate":
        img = _plate(img, (35, 30, 245, 314), (250, 250, 246), (30, 50, 110), radius=40)
        m = _text_mask(text, lib.font("sans-bold", 250), PHOTO, centre)
        img = _paint(img, m, (20, 20, 24))
    if thing:
        img = _counting(img, thing, n)
    return img


def _counting(img, thing, n):
    """n small things in a neat grid on the right half of the photo."""
    cols = 1 if n == 1 else 2 if n <= 4 else 3
    rows = math.ceil(n / cols)
    area_x, area_y, area_w, area_h = 280, 20, 220, 304
    cell = min(area_w / cols, area_h / rows)
    size = int(cell * 0.82)
    icon = lib.emoji(thing, size)
    canvas = img.convert("RGBA")
    for i in range(n):
        r, c = divmod(i, cols)
        in_row = min(cols, n - r * cols)
        x0 = area_x + (area_w - in_row * cell) / 2 + c * cell
        y0 = area_y + (area_h - rows * cell) / 2 + r * cell
        x = int(x0 + (cell - icon.width) / 2)
        y = int(y0 + (cell - icon.height) / 2)
        lib.paste_with_shadow(canvas, icon, x, y, offset=(3, 4), blur=4, opacity=0.45)
    return canvas.convert("RGB")


def zebra_photo():
    w, h = PHOTO
    img = Image.new("RGB", PHOTO, (140, 200, 240))
    d = ImageDraw.Draw(img)
    sky = Image.linear_gradient("L").resize((w, h // 2 + 20))
    img.paste(Image.merge("RGB", [sky.point(lambda v: 120 + v // 3), sky.point(lambda v: 180 + v // 5),
                                  sky.point(lambda v: 240)]), (0, 0))
    d.ellipse([-80, h // 2 - 40, 300, h // 2 + 60], fill=(150, 190, 90))
    d.ellipse([220, h // 2 - 30, 620, h // 2 + 70], fill=(140, 180, 80))
    d.rectangle([0, h // 2 + 10, w, h], fill=(168, 196, 80))
    img = img.filter(ImageFilter.GaussianBlur(3))
    img = lib.apply_texture(img, lib.noise_layer(PHOTO, 27, 10, 0.8))
    canvas = img.convert("RGBA")
    sun = lib.emoji("sun", 70)
    canvas.alpha_composite(sun, (w - 100, 20))
    tree = lib.emoji("deciduous-tree", 120)
    canvas.alpha_composite(tree, (24, h // 2 - 95))
    zebra = lib.emoji("zebra", 290)
    lib.paste_with_shadow(canvas, zebra, (w - zebra.width) // 2 + 30, h - zebra.height - 18,
                          offset=(14, 6), blur=6, opacity=0.35)
    grass = lib.emoji("herb", 60)
    for x in (150, 430):
        canvas.alpha_composite(grass, (x, h - 66))
    return canvas.convert("RGB")


def make(out):
    out(27, lib.instant_print(zebra_photo(), angle=-2.5, size=SIZE))
    for n in range(10):
        out(101 + n, lib.instant_print(digit_photo(n), angle=DIGITS[n][2], size=SIZE))


def credits_for(n):
    thing = DIGITS[n][1]
    return [thing] if thing else []
