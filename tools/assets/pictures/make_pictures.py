"""Draw every picture of the game and write credits.tsv.

Run through make.sh, which installs the tools and the emoji set first."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import digits  # noqa: E402
import icon  # noqa: E402
import letters  # noqa: E402
import lib  # noqa: E402
import screens  # noqa: E402
import ui  # noqa: E402

PROGRESSIVE = {200, "splash_placeholder.jpg"}


def title_of(name):
    """The emoji's own name, as its set gives it ("green-apple" -> "Green Apple")."""
    special = {"yo-yo": "Yo-Yo"}
    return special.get(name, " ".join(w.capitalize() for w in name.split("-")))


def credit_line(emoji_names):
    if not emoji_names:
        return "Picture: drawn for Bimbleboo (CC0)"
    quoted = [f'"{title_of(n)}"' for n in emoji_names]
    names = quoted[0] if len(quoted) == 1 else ", ".join(quoted[:-1]) + " and " + quoted[-1]
    return (f"Picture: Fluent Emoji {names} by Microsoft, MIT licence; "
            "composed for Bimbleboo")


def write_credits():
    subjects = letters.subjects()
    rows = []
    for i in range(1, 27):
        names = subjects[i][1]
        line = credit_line(names)
        if i == 20:
            line = line.replace("; composed", "; wagons drawn and composed")
        rows.append((i, line))
    for d in range(10):
        names = digits.credits_for(d)
        if names:
            line = credit_line(names).replace("; composed", "; photo and digit drawn")
        else:
            line = credit_line(names)
        rows.append((27 + d, line))
    rows.append((37, credit_line(["zebra", "sun", "deciduous-tree", "herb"])))
    path = os.path.join(lib.HERE, "credits.tsv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# catalogue index\tcredit line (read into the catalogue file's Credits section)\n")
        for i, line in rows:
            f.write(f"{i}\t{line}\n")


def main():
    def picture(n, img):
        lib.save_jpeg(img, f"assets/pictures/{n}.jpg", progressive=n in PROGRESSIVE)

    def window_picture(name, img):
        lib.save_jpeg(img, f"assets/ui/{name}", progressive=name in PROGRESSIVE)

    letters.make(picture)
    digits.make(picture)
    screens.make(picture)
    ui.make(window_picture)
    icon.make()
    write_credits()


if __name__ == "__main__":
    main()
