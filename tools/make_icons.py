#!/usr/bin/env python3
"""Writes the game's icon files, dist/icons/icon-SIZE.png, from the icon the game draws.

Run after a change to the icon (game/Icon.cpp):  make icons
or by hand with a built tools/icon_pixels:       python3 tools/make_icons.py ICON_PIXELS [--check]

ICON_PIXELS is the program that writes the game's icon as raw RGBA (tools/icon_pixels.cpp), so
the pixels are the window's own. The sizes are the desktop theme's (16 to 256) and the web
page's (192, 512). Each pixel of a scaled icon is the average of the icon's pixels under it,
weighted by how much of each it covers: at a whole multiple of the icon's size that is every
pixel repeated, at half its size the mean of each 2 x 2, and at one and a half times it the
pixels that fall between two are blends of both, so no line of the tower becomes thicker than
the others. With --check it writes nothing and fails when a committed
file's pixels are not those it would write.
"""

import math
import subprocess
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "dist" / "icons"
THEME_SIZES = (16, 32, 48, 64, 128, 256)
PAGE_SIZES = (192, 512)


def icon(program):
    """The game's icon as an RGBA image, from the program that writes its pixels."""
    rgba = subprocess.run([program], stdout=subprocess.PIPE, check=True).stdout
    size = int((len(rgba) // 4) ** 0.5)
    if size == 0 or size * size * 4 != len(rgba):
        sys.exit("make_icons.py: %s wrote %d bytes, not a square of RGBA pixels"
                 % (program, len(rgba)))
    return Image.frombytes("RGBA", (size, size), rgba)


def scaled(image, size):
    """The icon at size x size, each pixel the area-weighted average of those under it: every
    pixel repeated to a common multiple of both sizes, then the mean of each block (PIL's box
    filter would blend nothing where it enlarges)."""
    common = math.lcm(image.width, size)
    return image.resize((common, common), Image.NEAREST).reduce(common // size)


def path(size):
    return OUTPUT / ("icon-%d.png" % size)


def check(image):
    """The names of the files whose pixels differ from the icon's, or that are missing."""
    wrong = []
    for size in THEME_SIZES + PAGE_SIZES:
        try:
            with Image.open(path(size)) as committed:
                same = (committed.mode == "RGBA" and committed.size == (size, size)
                        and committed.tobytes() == scaled(image, size).tobytes())
        except FileNotFoundError:
            same = False
        if not same:
            wrong.append(str(path(size).relative_to(ROOT)))
    return wrong


def main():
    args = sys.argv[1:]
    checking = "--check" in args
    args = [a for a in args if a != "--check"]
    if len(args) != 1:
        sys.exit("usage: make_icons.py ICON_PIXELS [--check]")
    image = icon(args[0])
    if checking:
        wrong = check(image)
        if wrong:
            sys.exit("make_icons.py: not the game's icon (run `make icons`): " + ", ".join(wrong))
        return
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for size in THEME_SIZES + PAGE_SIZES:
        scaled(image, size).save(path(size), optimize=True)
        print(path(size).relative_to(ROOT))


if __name__ == "__main__":
    main()
