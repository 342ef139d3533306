"""Our profile functions against Wine's, byte for byte.

The same files (the shipped catalogue, every encoding and line end, odd lines) and the same
reads go through our own profile functions, built for Linux, and through the game's Windows
profile functions, cross-built with mingw and run under Wine, which are kernel32's: counts and
buffers, terminators included, must agree. Two cases are named where they may differ: a list
cut short by a small buffer (Microsoft's documentation ends it with two terminators; Wine's may
not), and a file with a UTF-8 byte-order mark (read as UTF-8 on purpose, by our own parser on
Windows too; Windows itself reads the mark as text).

    /usr/bin/python3 tests/windows/profile_differential.py   (needs g++, i686-w64-mingw32-g++-posix, wine)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
SRC = os.path.join(REPO, "src")
# The Wine test's 32-bit prefix (only read here: no registry is changed).
PREFIX = os.environ.get("BB_WINEPREFIX", os.path.join(os.environ.get("BB_MINGW_CACHE", "/var/cache/bimbleboo-mingw"),
                                                      "wineprefix-win32"))

CONTENT = ("; a remark\r\n[Letters]\r\n1=caf\xe9\r\n 2 = \"m\xfcsli\" \r\n3='x'\r\n4=\r\nno equals sign\r\n"
           "[LetterStart]\r\n1 = 1500 \r\n\r\n[ Spaced ]\r\nk=v\r\n[letters]\r\n1=second\r\n")
ENCODINGS = {"ansi": lambda t: t.encode("cp1252"),
             "utf8": lambda t: b"\xef\xbb\xbf" + t.encode("utf-8"),
             "utf16le": lambda t: b"\xff\xfe" + t.encode("utf-16-le"),
             "utf16be": lambda t: b"\xfe\xff" + t.encode("utf-16-be")}
LINE_ENDS = {"crlf": "\r\n", "lf": "\n", "cr": "\r"}


def files(folder):
    """Writes the probe's files; returns their names."""
    names = []
    with open(os.path.join(REPO, "data", "images.ini"), "rb") as f:
        shipped = f.read()
    for name, data in [("shipped.ini", shipped)] + [
            (f"{enc}-{le}.ini", encode(CONTENT.replace("\r\n", end)))
            for enc, encode in ENCODINGS.items() for le, end in LINE_ENDS.items()]:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        names.append(name)
    return names


def cut_list(query, size):
    return (query.startswith(("sections", "keys", "lines")) and size < 4096)


def compare(ours, wines):
    """Lines where the two differ, each with the case it falls under (None: a plain difference)."""
    differences = []
    for a, b in zip(ours, wines):
        if a == b:
            continue
        name, query, size, count_a, bytes_a = a.split("|")
        _, _, _, count_b, bytes_b = b.split("|")
        if cut_list(query, int(size)) and count_a == count_b and bytes_a[:2 * int(count_a)] == bytes_b[:2 * int(count_b)]:
            differences.append(("list cut short: the documentation's two terminators", a, b))
        elif name.startswith("utf8-"):
            differences.append(("UTF-8 byte-order mark read as UTF-8 (our mend)", a, b))
        else:
            differences.append((None, a, b))
    if len(ours) != len(wines):
        differences.append((None, f"{len(ours)} answers", f"{len(wines)} answers"))
    return differences


class ProfileDifferentialTest(unittest.TestCase):
    def test_our_profile_functions_answer_as_wines(self):
        for tool in ("g++", "i686-w64-mingw32-g++-posix", "wine"):
            if not shutil.which(tool):
                self.skipTest(f"{tool} is not installed")
        tmp = tempfile.mkdtemp(prefix="bb-profile-diff-")
        try:
            common = ["-std=c++20", "-O1", "-I" + SRC, os.path.join(HERE, "profile_probe.cpp")]
            native = os.path.join(tmp, "probe")
            subprocess.run(["g++", *common, os.path.join(SRC, "platform", "profile_posix.cpp"),
                            os.path.join(SRC, "platform", "profile_reader.cpp"),
                            os.path.join(SRC, "platform", "profile_text.cpp"),
                            os.path.join(SRC, "platform", "code_page.cpp"), "-o", native], check=True)
            exe = os.path.join(tmp, "probe.exe")
            subprocess.run(["i686-w64-mingw32-g++-posix", *common, *[os.path.join(SRC, "platform", f) for f in (
                "profile_win32.cpp", "profile_reader.cpp", "profile_text.cpp", "code_page.cpp")],
                "-static", "-o", exe], check=True)
            folder = os.path.join(tmp, "files")
            os.makedirs(folder)
            names = files(folder)
            paths = [os.path.join(folder, n) for n in names]
            ours = subprocess.run([native, *paths], check=True, stdout=subprocess.PIPE).stdout
            env = dict(os.environ, WINEPREFIX=PREFIX, WINEARCH="win32", WINEDEBUG="-all", LC_ALL="en_US.UTF-8",
                       LANG="en_US.UTF-8", DISPLAY="")
            wines = subprocess.run(["wine", exe, *["Z:" + p.replace("/", "\\") for p in paths]], env=env,
                                   check=True, stdout=subprocess.PIPE, timeout=300).stdout
            ours_lines = ours.decode("latin-1").splitlines()
            wine_lines = wines.decode("latin-1").replace("\r", "").splitlines()
            differences = compare(ours_lines, wine_lines)
            for case, a, b in differences:
                print(f"{case or 'DIFFERENT'}:\n  ours: {a}\n  wine: {b}", file=sys.stderr)
            print(f"{len(ours_lines)} answers compared over {len(names)} files; "
                  f"{sum(1 for d in differences if d[0])} named departures", file=sys.stderr)
            self.assertGreater(len(ours_lines), 100)
            self.assertEqual([d for d in differences if d[0] is None], [])
        finally:
            shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
