"""The start picture 200, the about picture 201, the language buttons 300..303
and the loading banner 401."""
import random

from PIL import Image, ImageDraw

import drawings
import letters
import lib

TITLE = "Bimbleboo"
VERSION_LINE = "Version 4.0.5 \u00b7 2026"
DEDICATION = "For every little one who loves to press the keys"


def start_picture():
    img = Image.new("RGBA", (500, 470), lib.WHITE + (255,))
    d = ImageDraw.Draw(img)
    f = lib.font("serif-bold", 50)
    lib.text_centered(d, 250, 34, "PRESS ANY KEY", f, lib.COPPER)
    lib.text_centered(d, 250, 100, "TO START!", f, lib.COPPER)
    fish = lib.fit(letters.fish_row(900), 400, 180)
    lib.paste_with_shadow(img, fish, (500 - fish.width) // 2, 180 + (190 - fish.height) // 2,
                          offset=(6, 8), blur=8, opacity=0.28)
    lib.colour_bar(d, 50, 398, 400, 30)
    return img


ABOUT_TEXT = ("Bimbleboo is made for babies and toddlers. Every key brings a bright "
              "picture, a spoken letter and a word: it is all about cause and effect. "
              "Older children can move the mouse over the letters to hear them, and "
              "learn to spell the words. The read-me file in the program's folder "
              "gives all the details.")

ABOUT_CREDITS = [
    "Music: our own notes, played by fluidsynth with the FluidR3 GM soundfont",
    "Voice: the Flite \u201cslt\u201d voice, Carnegie Mellon University",
    "Pictures: Fluent Emoji by Microsoft (MIT licence) and our own drawings",
    "Design: the Bimbleboo developers",
]


def _wrap(draw, text, fnt, width):
    lines, line = [], ""
    for word in text.split():
        trial = (line + " " + word).strip()
        if draw.textlength(trial, font=fnt) <= width:
            line = trial
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


# The letter box is drawn in front of the about picture: on a 768-pixel screen it hides
# everything below this line, so all text stays above it and only decoration goes below.
ABOUT_READABLE_HEIGHT = 430


def _meadow(img, top):
    """Grass, a few flowers and the five-colour bar: decoration that may be hidden."""
    rnd = random.Random(201)
    S = 4  # the blades are drawn large and shrunk, for smooth thin lines
    grass = Image.new("RGBA", (800 * S, 60 * S), (0, 0, 0, 0))
    g = ImageDraw.Draw(grass)
    ground = 50
    for i in range(110):
        x = 40 + i * 720 / 109 + rnd.uniform(-2, 2)
        lean = rnd.uniform(-10, 10)
        hgt = rnd.uniform(14, 34)
        col = (70 + rnd.randrange(50), 150 + rnd.randrange(50), 60, 255)
        g.line([(x * S, ground * S), ((x + lean * 0.4) * S, (ground - hgt * 0.6) * S),
                ((x + lean) * S, (ground - hgt) * S)], fill=col, width=round(2.2 * S),
               joint="curve")
    img.alpha_composite(grass.resize((800, 60), Image.Resampling.LANCZOS), (0, top))
    for name, size, x in (("tulip", 46, 96), ("blossom", 34, 270), ("tulip", 38, 440),
                          ("tulip", 40, 600), ("blossom", 30, 700)):
        flower = lib.emoji(name, size)
        img.alpha_composite(flower, (x, top + ground - flower.height + 6))
    lib.colour_bar(ImageDraw.Draw(img), 48, top + ground + 26, 704, 20)


def about_picture():
    img = Image.new("RGBA", (800, 600), lib.WHITE + (255,))
    d = ImageDraw.Draw(img)
    d.text((44, 22), TITLE, font=lib.font("serif", 80), fill=lib.GREY_BLUE)
    lib.colour_bar(d, 48, 104, 500, 18)
    d.text((48, 133), VERSION_LINE, font=lib.font("serif", 18), fill=(60, 60, 60))
    # the train stands at the right end of the title, like the puppy on the banner
    train = lib.fit(letters.train(600), 210, 140)
    lib.paste_with_shadow(img, train, 800 - train.width - 30, 144 - train.height,
                          offset=(6, 8), blur=8, opacity=0.28)
    text_bottom = 0

    def lines(text, fnt, y, step, fill):
        nonlocal text_bottom
        for line in _wrap(d, text, fnt, 620):
            d.text((48, y), line, font=fnt, fill=fill)
            text_bottom = d.textbbox((48, y), line, font=fnt)[3]
            y += step
        return y

    y = lines(ABOUT_TEXT, lib.font("serif", 20), 176, 29, (0, 0, 0)) + 12
    small = lib.font("serif", 16)
    for credit in ABOUT_CREDITS:
        y = lines(credit, small, y, 23, lib.GREY_BLUE)
    assert text_bottom <= ABOUT_READABLE_HEIGHT, f"about text runs to y {text_bottom}"
    _meadow(img, 490)
    return img


def flag_button(which, highlighted):
    img = Image.new("RGBA", (298, 330), lib.WHITE + (255,))
    button = lib.render_svg(drawings.flag_button_svg(which), 236, 236)
    lib.paste_with_shadow(img, button, (298 - 236) // 2, 14, offset=(5, 8), blur=8, opacity=0.35)
    d = ImageDraw.Draw(img)
    caption = "British English" if which == "uk" else "US English"
    f = lib.font("serif-bold", 31)
    if highlighted:
        lib.text_centered(d, 149, 272, caption, f, lib.COPPER, stroke_width=1,
                          stroke_fill=(52, 26, 10))
    else:
        lib.text_centered(d, 149, 272, caption, f, (0, 0, 0))
    return img


def banner():
    img = Image.new("RGBA", (491, 136), lib.WHITE + (255,))
    d = ImageDraw.Draw(img)
    d.text((14, 2), TITLE, font=lib.font("serif", 56), fill=lib.GREY_BLUE)
    lib.colour_bar(d, 16, 76, 340, 14)
    d.text((16, 100), DEDICATION, font=lib.font("serif", 15), fill=(0, 0, 0))
    dog = lib.emoji("dog", 112)
    lib.paste_with_shadow(img, dog, 491 - dog.width - 10, (136 - dog.height) // 2 - 4,
                          offset=(4, 5), blur=5, opacity=0.28)
    return img


def splash_placeholder():
    img = Image.new("RGBA", (491, 136), lib.WHITE + (255,))
    d = ImageDraw.Draw(img)
    lib.colour_bar(d, 40, 34, 411, 26)
    lib.text_centered(d, 245, 82, DEDICATION, lib.font("serif", 17), (0, 0, 0))
    return img


def make(out):
    out(200, start_picture())
    out(201, about_picture())
    out(300, flag_button("uk", False))
    out(301, flag_button("uk", True))
    out(302, flag_button("us", False))
    out(303, flag_button("us", True))
    out(401, banner())
