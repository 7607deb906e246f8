"""Plays a few moves of the Release program on a private Xvfb and saves its window as docs/screenshot.png,
in the game's own Japanese, or with --locale=en_US.UTF-8 in English as docs/screenshot-en.png.

    /usr/bin/python3 scripts/screenshot.py [--locale=LOCALE] [output.png]
"""

import os
import sys
import time

from PIL import ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "window")]
import harness  # noqa: E402
from common import SCREENSHOT_KEYS, asking_for  # noqa: E402

GAME = os.path.join(ROOT, "build", "default", "app", "hanoi")


def window_box(server, window):
    """The window's rectangle on the root window: left, top, right, bottom."""
    shell = server.run("xdotool", "getwindowgeometry", "--shell", str(window)).decode()
    geometry = dict(line.split("=", 1) for line in shell.split())
    left, top = int(geometry["X"]), int(geometry["Y"])
    return left, top, left + int(geometry["WIDTH"]), top + int(geometry["HEIGHT"])


def main(argv):
    locale = "C.UTF-8"
    if len(argv) > 1 and argv[1].startswith("--locale="):
        locale = argv.pop(1).split("=", 1)[1]
    name = "screenshot.png" if locale == "C.UTF-8" else "screenshot-en.png"
    output = argv[1] if len(argv) > 1 else os.path.join(ROOT, "docs", name)
    if not os.access(GAME, os.X_OK):
        sys.exit("screenshot.py: %s is missing; build the Release build first" % GAME)
    with harness.XServer() as server, harness.Program(
            server, GAME, environment=lambda env: asking_for(env, locale)) as program:
        window = program.wait_for_window()
        time.sleep(0.5)
        for key in SCREENSHOT_KEYS:
            program.key(key)
            time.sleep(0.2)
        time.sleep(0.5)
        shot = server.screenshot().crop(window_box(server, window))
    # The picture has at most 16 colours: a palette image holds it exactly, in far fewer bytes.
    small = shot.convert("P", palette=1, colors=16)  # 1: the adaptive palette
    if ImageChops.difference(small.convert("RGB"), shot).getbbox() is None:
        shot = small
    shot.save(output, optimize=True)
    print("%s: %d x %d" % (output, shot.width, shot.height))


if __name__ == "__main__":
    main(sys.argv)
