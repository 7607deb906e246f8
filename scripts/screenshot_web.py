"""Plays a few moves on the browser edition's page (build/web, from `make web`) in headless
Chromium, clicking its keypad, and saves the page as docs/web.png: the picture 1:1, the keypad
beside it.

    /usr/bin/python3 scripts/screenshot_web.py [output.png]
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "web")]
from web_harness import SiteServer, WebProgram  # noqa: E402

from common import SCREENSHOT_KEYS, SCREENSHOT_POSITION  # noqa: E402
from picture import prompt_complaint, showing, wait_for_view  # noqa: E402

SITE = os.path.join(ROOT, "build", "web")
WINDOW = dict(width=960, height=420, scale=1, touch=True)


def main(argv):
    output = argv[1] if len(argv) > 1 else os.path.join(ROOT, "docs", "web.png")
    with SiteServer(SITE) as site, WebProgram(site.url, **WINDOW) as page:
        view, complaint = wait_for_view(page, prompt_complaint)
        if complaint:
            sys.exit("screenshot_web.py: %s" % complaint)
        page.type(SCREENSHOT_KEYS)
        view, complaint = wait_for_view(page, showing(*SCREENSHOT_POSITION))
        if complaint:
            sys.exit("screenshot_web.py: %s" % complaint)
        page.command("screenshot", file=os.path.abspath(output))
    print(output)


if __name__ == "__main__":
    main(sys.argv)
