"""The letter pictures 1..26: one subject cut out on white with a soft shadow."""
from PIL import Image

import drawings
import lib

LETTER_SIZE = (800, 529)
SIZES = {5: (705, 529), 24: (800, 528)}

# A football of the classic kind: white with red panels instead of the emoji's blue.
RED_PANELS = lib.hue_shift(190, 260, 355, sat_scale=1.1, light_scale=0.95)
# Blue fish made goldfish.
GOLD = lib.hue_shift(170, 290, 26, sat_scale=1.4, light_scale=0.92)
# Purple frying pan made black iron.


def _black_pan(rgb):
    import colorsys
    h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in rgb))
    if 230 <= h * 360 <= 320 and s > 0.08:
        if l < 0.62:      # the pan
            s *= 0.15
            l *= 0.55
        else:             # the lavender tints of the egg white
            s *= 0.2
    return tuple(v * 255 for v in colorsys.hls_to_rgb(h, l, s))


# The empty glass jar filled with red jam.
JAM = lib.hue_shift(170, 230, 352, sat_scale=4.0, light_scale=0.62)


def goldfish(size):
    return lib.emoji("fish", size, GOLD)


def fish_row(width):
    """Three goldfish swimming in a row, alternating a little up and down."""
    fish = goldfish(int(width * 0.32))
    step = int(width * 0.34)
    row = Image.new("RGBA", (width, fish.height + 70), (0, 0, 0, 0))
    for i in range(3):
        row.alpha_composite(fish, (i * step, 0 if i % 2 else 70))
    return lib.crop_alpha(row)


def jam_jar(size):
    jar = lib.emoji("jar", size, JAM)
    berry = lib.emoji("strawberry", int(jar.width * 0.30))
    # the strawberry sits on the jar's label
    jar.alpha_composite(berry, ((jar.width - berry.width) // 2, int(jar.height * 0.47) - berry.height // 2))
    return jar


def train(size):
    return lib.fit(lib.crop_alpha(lib.render_svg(drawings.train_svg(), size * 2)), size, size)


# index -> (subject maker taking a size, credit)
def subjects():
    E = lambda name, rec=None: (lambda s: lib.emoji(name, s, rec))
    O = lambda fname: (lambda s: lib.own_svg(fname, s))
    return {
        1: (E("green-apple"), ["green-apple"]),
        2: (E("soccer-ball", RED_PANELS), ["soccer-ball"]),
        3: (E("cat"), ["cat"]),
        4: (E("dog"), ["dog"]),
        5: (E("cooking", _black_pan), ["cooking"]),
        6: (fish_row, ["fish"]),
        7: (E("guitar"), ["guitar"]),
        8: (E("house"), ["house"]),
        9: (E("soft-ice-cream"), ["soft-ice-cream"]),
        10: (jam_jar, ["jar", "strawberry"]),
        11: (E("key"), ["key"]),
        12: (E("lemon"), ["lemon"]),
        13: (E("monkey"), ["monkey"]),
        14: (E("peanuts"), ["peanuts"]),
        15: (E("tangerine"), ["tangerine"]),
        16: (E("pencil"), ["pencil"]),
        17: (O("queen.svg"), []),
        18: (E("rabbit"), ["rabbit"]),
        19: (E("star"), ["star"]),
        20: (train, ["locomotive"]),
        21: (E("closed-umbrella"), ["closed-umbrella"]),
        22: (E("violin"), ["violin"]),
        23: (E("watermelon"), ["watermelon"]),
        24: (O("xylophone.svg"), []),
        25: (E("yo-yo"), ["yo-yo"]),
        26: (O("zucchini.svg"), []),
    }


def make(out):
    for n, (maker, _) in subjects().items():
        size = SIZES.get(n, LETTER_SIZE)
        subject = maker(760)
        img = lib.cutout_picture(subject, size)
        out(n, img)
