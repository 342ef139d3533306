"""The game on a scaled desktop (Xft.dpi in the X resources), as a parent meets it.

At 192 per inch a 2048 x 1536 screen is 15360 x 11520 twips, the same as
1024 x 768 at 96: every picture and label must land where the layout formulas
put it at 7.5 twips per pixel, twice the size and twice the distance of the
96-per-inch layout. 1536 x 1152 at 144 does the same at one and a half.
"""
import time
import unittest

from PIL import Image

import harness as h


def places(session):
    """{name: (picture, left, top)} of the play screen's pictures in twips, from the formulas."""
    sw, sh = session.width * session.tpp, session.height * session.tpp
    lb_left, lb_top = h.letterbox_place(session)
    start = h.asset("pictures/200.jpg")
    found = {
        "start": (start, sw / 2 - start.width * 15 / 2, sh / 2 - start.height * 15 / 2 - 400),
        "letterbox": (h.asset("ui/letterbox.jpg"), lb_left, lb_top),
        "replay": (h.asset("ui/play.jpg"), lb_left + 10475, lb_top + 2175),
    }
    right = sw
    for name, width in h.CORNERS:
        right -= width
        found[name] = (h.asset(f"ui/{name}.jpg"), right, 270)
    return found


def twips_box(picture, left, top):
    return left, top, picture.width * 15, picture.height * 15


def check_screens(test, s, factor, label, parked=True):
    """The chooser, the play screen and a key's picture on a session `s` at
    `factor` times 96 per inch: every picture and label where the formulas
    put it and `factor` times its 96-per-inch place; with `parked`, the
    pointer parked where the key handler puts it. Screenshots are named
    after `label`."""
    uk, us = h.wait_for_chooser(s)
    s.save_screenshot(f"chooser-{label}.png")
    # The flags meet at the centre as at 96 per inch, scaled.
    test.assertEqual((uk[0], uk[1], us[0], us[1]),
                     tuple(h.px(t, s.tpp) for t in (3210, 3285, 7680, 3285)))
    for got, at96 in zip(uk + us, (214, 219, 512, 549, 512, 219, 810, 549)):
        test.assertLessEqual(abs(got - at96 * factor), 1, (uk, us))

    h.start_playing(s)
    blank = s.save_screenshot(f"play-{label}.png")
    screen = {name: (picture, h.edges(*twips_box(picture, left, top), s.tpp),
                     h.edges(*twips_box(picture, left, top)))
              for name, (picture, left, top) in places(s).items()}
    crops = {"start": (0, 0, s.width, screen["letterbox"][1][1]),
             "letterbox": (0, 0, screen["replay"][1][0] - 2, s.height)}
    for name, (picture, box, at96) in screen.items():
        with test.subTest(scale=factor, picture=name):
            for got, expected in zip(box, at96):
                test.assertLessEqual(abs(got - expected * factor), 1, (box, at96))
            here, off = h.placement(blank, h.scaled(picture, box), box[0], box[1], crops.get(name))
            test.assertLess(here, 6, f"{name} not at {box[:2]}")
            test.assertLess(here, off, f"{name} fits better off its place")
            if factor == 1:
                continue
            # Enlarged smoothly: closer to a blend of neighbours than to repeated pixels.
            blocky = picture.resize((box[2] - box[0], box[3] - box[1]), Image.NEAREST)
            test.assertLess(here, h.picture_error(blank, blocky, box[0], box[1], crops.get(name)),
                            f"{name} is drawn blocky")

    s.type("c")
    time.sleep(1.0)
    shot = s.save_screenshot(f"cat-{label}.png")
    sw, sh = s.width * s.tpp, s.height * s.tpp
    cat = h.asset("pictures/3.jpg")
    box = h.edges(*twips_box(cat, sw / 2 - 6000, sh / 2 - 7935 / 2 - 1500), s.tpp)
    for got, at96 in zip(box, (112, 20, 912, 548)):
        test.assertLessEqual(abs(got - at96 * factor), 1, box)
    corner_left = screen["mute"][1][0]
    here, off = h.placement(shot, h.scaled(cat, box), box[0], box[1],
                            (0, 0, corner_left, screen["letterbox"][1][1]))
    test.assertLess(here, 6)
    test.assertLess(here, off)
    # The spelled letters at the row's places, in letters of the scaled size.
    row, offsets = h.read_row(shot, s, 3, blank=blank)
    test.assertEqual(row, h.expected_labels("cat"))
    test.assertTrue(all(abs(o) <= 2 * factor for o in offsets), offsets)
    if not parked:
        return
    lb_left, lb_top = h.letterbox_place(s)
    test.assertEqual(s.pointer(), (h.px(round(lb_left + h.LETTERBOX_W - 800), s.tpp),
                                   h.px(round(lb_top + h.LETTERBOX_H - 500), s.tpp)))


class ScaledDesktop(unittest.TestCase):
    def check(self, width, height, dpi):
        with h.Session(width, height, dpi=dpi) as s:
            check_screens(self, s, dpi / 96, f"{width}x{height}-{dpi}dpi")

    def test_192_dpi_is_twice_the_96_dpi_layout(self):
        self.check(2048, 1536, 192)

    def test_144_dpi_is_one_and_a_half_times(self):
        self.check(1536, 1152, 144)


if __name__ == "__main__":
    unittest.main()
