"""Shared helpers for drawing Bimbleboo's pictures: emoji rendering, shadows,
instant-camera prints, text and JPEG output."""
import colorsys
import json
import os
import re
import subprocess
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
ICONS_JSON = os.path.join(HERE, "node_modules", "@iconify-json", "fluent-emoji", "icons.json")
SVG_DIR = os.path.join(HERE, "svg")

WHITE = (255, 255, 255)
# The five-colour bar shared by the start, about and banner pictures.
BAR_COLOURS = [(92, 112, 138), (64, 64, 66), (28, 26, 26), (122, 74, 42), (201, 146, 40)]
GREY_BLUE = (92, 112, 138)
COPPER = (168, 86, 38)

_icons = None


def icons():
    global _icons
    if _icons is None:
        with open(ICONS_JSON, encoding="utf-8") as f:
            _icons = json.load(f)
    return _icons


def emoji_svg(name, recolour=None):
    """The SVG document of one Fluent Emoji icon; recolour maps (r, g, b) to (r, g, b)."""
    data = icons()
    icon = data["icons"][name]
    w = icon.get("width", data.get("width", 16))
    h = icon.get("height", data.get("height", 16))
    body = icon["body"]
    if recolour:
        body = recolour_body(body, recolour)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{icon.get("left", 0)} '
            f'{icon.get("top", 0)} {w} {h}" width="{w}" height="{h}">{body}</svg>')


def recolour_body(body, fn):
    def repl(m):
        hx = m.group(1)
        if len(hx) == 3:
            hx = "".join(c * 2 for c in hx)
        rgb = tuple(int(hx[i:i + 2], 16) for i in (0, 2, 4))
        r, g, b = (max(0, min(255, int(round(v)))) for v in fn(rgb))
        return f"#{r:02x}{g:02x}{b:02x}"
    body = re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", repl, body)

    # inner shadows are flat colours set by a colour matrix
    def repl_matrix(m):
        rgb = [float(m.group(i)) * 255 for i in (1, 2, 3)]
        r, g, b = (max(0.0, min(255.0, v)) / 255 for v in fn(tuple(rgb)))
        return f'values="0 0 0 0 {r:.6f} 0 0 0 0 {g:.6f} 0 0 0 0 {b:.6f} 0 0 0 {m.group(4)} 0"'
    num = r"([0-9.]+)"
    return re.sub(rf'values="0 0 0 0 {num} 0 0 0 0 {num} 0 0 0 0 {num} 0 0 0 {num} 0"',
                  repl_matrix, body)


def hue_shift(src_lo, src_hi, dst_hue, sat_scale=1.0, light_scale=1.0):
    """A recolour function moving hues in [src_lo, src_hi] degrees to dst_hue."""
    def fn(rgb):
        h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in rgb))
        deg = h * 360
        if s > 0.12 and src_lo <= deg <= src_hi:
            h = dst_hue / 360
            s = min(1.0, s * sat_scale)
            l = max(0.0, min(1.0, l * light_scale))
        return tuple(v * 255 for v in colorsys.hls_to_rgb(h, l, s))
    return fn


def render_svg(svg_text, width=None, height=None):
    """Render SVG text with rsvg-convert; returns an RGBA image."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.svg")
        out = os.path.join(tmp, "out.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg_text)
        cmd = ["rsvg-convert", "-f", "png", "-o", out]
        if width:
            cmd += ["-w", str(width)]
        if height:
            cmd += ["-h", str(height)]
        subprocess.run(cmd + [src], check=True)
        img = Image.open(out).convert("RGBA")
        img.load()
    return img


def crop_alpha(img):
    box = img.getchannel("A").point(lambda a: 255 if a > 8 else 0).getbbox()
    return img.crop(box) if box else img


def emoji(name, size, recolour=None):
    """An emoji rendered so that its longer visible side is about `size` pixels."""
    img = crop_alpha(render_svg(emoji_svg(name, recolour), size * 2, size * 2))
    return fit(img, size, size)


def own_svg(filename, size):
    """One of our own drawings from svg/, longer visible side about `size` pixels."""
    with open(os.path.join(SVG_DIR, filename), encoding="utf-8") as f:
        text = f.read()
    img = crop_alpha(render_svg(text, size * 2))
    return fit(img, size, size)


def fit(img, max_w, max_h):
    scale = min(max_w / img.width, max_h / img.height)
    return img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))),
                      Image.Resampling.LANCZOS)


def shadow_of(img, blur=14, opacity=0.32, colour=(40, 40, 50)):
    """A soft shadow layer the size of img plus a margin of 3*blur on each side."""
    m = blur * 3
    alpha = img.getchannel("A").point(lambda a: int(a * opacity))
    a = Image.new("L", (img.width + 2 * m, img.height + 2 * m), 0)
    a.paste(alpha, (m, m))
    a = a.filter(ImageFilter.GaussianBlur(blur))
    sh = Image.new("RGBA", a.size, colour + (0,))
    sh.putalpha(a)
    return sh, m


def paste_with_shadow(canvas, img, x, y, offset=(10, 14), blur=14, opacity=0.32):
    sh, m = shadow_of(img, blur, opacity)
    canvas.alpha_composite(sh, (x - m + offset[0], y - m + offset[1]))
    canvas.alpha_composite(img, (x, y))


def cutout_picture(subject, size, margin=(70, 60)):
    """A subject centred on plain white with a soft shadow (letter pictures)."""
    w, h = size
    subject = fit(subject, w - margin[0] * 2, h - margin[1] * 2)
    canvas = Image.new("RGBA", size, WHITE + (255,))
    x = (w - subject.width) // 2 - 5
    y = (h - subject.height) // 2 - 7
    paste_with_shadow(canvas, subject, x, y)
    return canvas


def font(name, size):
    paths = {
        "serif-bold": "/usr/share/fonts/opentype/urw-base35/C059-Bold.otf",
        "serif": "/usr/share/fonts/opentype/urw-base35/C059-Roman.otf",
        "serif-italic": "/usr/share/fonts/opentype/urw-base35/C059-Italic.otf",
        "sans-bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "cartoon": "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf",
    }
    return ImageFont.truetype(paths[name], size)


def text_centered(draw, cx, y, text, fnt, fill, **kw):
    l, t, r, b = draw.textbbox((0, 0), text, font=fnt, stroke_width=kw.get("stroke_width", 0))
    draw.text((cx - (r - l) / 2 - l, y - t), text, font=fnt, fill=fill, **kw)
    return b - t


def colour_bar(draw, x, y, w, h):
    n = len(BAR_COLOURS)
    for i, c in enumerate(BAR_COLOURS):
        x0 = x + round(i * w / n)
        x1 = x + round((i + 1) * w / n)
        draw.rectangle([x0, y, x1 - 1, y + h - 1], fill=c)


def save_jpeg(img, relpath, progressive=False, quality=90):
    path = os.path.join(REPO, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if img.mode != "RGB":
        bg = Image.new("RGB", img.size, WHITE)
        bg.paste(img, (0, 0), img if img.mode == "RGBA" else None)
        img = bg
    img.save(path, "JPEG", quality=quality, optimize=True, progressive=progressive,
             subsampling="4:2:0")
    return path


def instant_print(photo, angle=-3.0, size=(800, 529), print_w=560, tape=True):
    """The photo in a white instant-camera print, tilted, held by clear tape, on white."""
    side = 22
    bottom = 78
    photo = photo.resize((print_w - 2 * side,
                          round(photo.height * (print_w - 2 * side) / photo.width)),
                         Image.Resampling.LANCZOS)
    ph = photo.height + side + bottom
    card = Image.new("RGBA", (print_w, ph), (252, 252, 249, 255))
    d = ImageDraw.Draw(card)
    d.rectangle([0, 0, print_w - 1, ph - 1], outline=(226, 226, 220))
    card.paste(photo.convert("RGB"), (side, side))
    # a faint inner edge where the photo meets the paper
    d.rectangle([side - 1, side - 1, side + photo.width, side + photo.height], outline=(205, 205, 200))
    if tape:
        tw, th = 180, 50
        tp = Image.new("RGBA", (tw, th), (226, 230, 214, 150))
        td = ImageDraw.Draw(tp)
        td.rectangle([0, 0, tw - 1, th - 1], outline=(190, 194, 180, 170))
        # ragged torn ends
        for yy in range(0, th, 6):
            td.polygon([(0, yy), (5, yy + 3), (0, yy + 6)], fill=(0, 0, 0, 0))
            td.polygon([(tw - 1, yy), (tw - 6, yy + 3), (tw - 1, yy + 6)], fill=(0, 0, 0, 0))
        # a glint of light along the tape
        td.line([(8, 8), (tw - 10, 6)], fill=(255, 255, 255, 170), width=3)
        big = Image.new("RGBA", (print_w, ph + 40), (0, 0, 0, 0))
        big.alpha_composite(card, (0, 20))
        tape_rot = tp.rotate(2.0, expand=True, resample=Image.Resampling.BICUBIC)
        big.alpha_composite(tape_rot, ((print_w - tape_rot.width) // 2, 20 - th // 2 + 2))
        card = big
    rot = card.rotate(angle, expand=True, resample=Image.Resampling.BICUBIC)
    canvas = Image.new("RGBA", size, WHITE + (255,))
    x = (size[0] - rot.width) // 2
    y = (size[1] - rot.height) // 2
    paste_with_shadow(canvas, rot, x, y, offset=(6, 9), blur=10, opacity=0.30)
    return canvas


def noise_layer(size, seed, amount=22, blur=0.8):
    """Grey speckle noise centred on 128, for worn surfaces."""
    import random
    rnd = random.Random(seed)
    w, h = size
    data = bytes(max(0, min(255, int(128 + rnd.gauss(0, amount)))) for _ in range(w * h))
    img = Image.frombytes("L", size, data)
    return img.filter(ImageFilter.GaussianBlur(blur)) if blur else img


def apply_texture(img, noise, strength=1.0):
    """Overlay-blend grey noise onto an RGB(A) image."""
    base = img.convert("RGB")
    n = noise.convert("RGB")
    out = ImageChops.overlay(base, n) if strength >= 1.0 else Image.blend(base, ImageChops.overlay(base, n), strength)
    if img.mode == "RGBA":
        out = out.convert("RGBA")
        out.putalpha(img.getchannel("A"))
    return out
