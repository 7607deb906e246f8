"""The browser edition's page in Debian's headless Chromium, driven by driver.mjs, and read back
from the canvas's own pixels in plane points.

WebProgram is a program as the shared scenarios play it (type, key, commit, screenshot,
wait_exit, error_output), so the window tests' games run on the page through the same functions.
"""

import functools
import http.server
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import scenarios  # noqa: E402
from common import compiled_locale  # noqa: E402

from PIL import Image  # noqa: E402

DRIVER = os.path.join(HERE, "driver.mjs")
COMMAND_TIMEOUT = 60.0  # seconds for one command; the first starts the browser
# The browser engine the pages are opened in (driver.mjs): chromium, firefox or webkit.
ENGINE = os.environ.get("HANOI_WEB_ENGINE", "chromium")

# The folders of the published page and of the page of the fault driver (set by main()).
SITE = None
FAULT_SITE = None

# xdotool's names of the keys the window tests type, as the browser names them.
KEY_NAMES = {
    "Return": "Enter", "Escape": "Escape", "Tab": "Tab", "BackSpace": "Backspace",
    "space": "Space", "Left": "ArrowLeft", "Right": "ArrowRight", "Up": "ArrowUp",
    "Down": "ArrowDown", "Num_Lock": "NumLock", "Shift_L": "Shift",
    **{"KP_%d" % digit: "Numpad%d" % digit for digit in range(10)},
    **{"F%d" % number: "F%d" % number for number in range(1, 13)},
}
# The keys of the keypad that window tests type by name.
KEYPAD_NAMES = {"Return": 13, "space": 32}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class SiteServer:
    """A static server of `folder` on a free loopback port, as any static web host serves it;
    a context manager. `stop` takes it down while the page stays open."""

    def __init__(self, folder, handler=None):
        if not os.path.isfile(os.path.join(folder, "index.html")):
            raise RuntimeError("%s has no page: build the browser edition (make web)" % folder)
        handler = functools.partial(handler or QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.running = True

    def stop(self):
        if self.running:
            self.httpd.shutdown()
            self.httpd.server_close()
            self.running = False

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


class Page:
    """One page in a browser of its own (ENGINE), through driver.mjs; a context manager.
    `language` is the browser's language, which it asks pages for (navigator.languages): the
    game's own, Japanese, which the tests read, unless a test asks for another. `env`, when
    given, is the driver's and the browser's environment."""

    def __init__(self, url, width=1280, height=800, scale=1, touch=False, bells=None, init=None,
                 language="ja-JP", env=None):
        node = shutil.which("node")
        if node is None:
            raise RuntimeError("no node on PATH")
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([node, DRIVER, ENGINE], cwd=HERE, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=self.log, env=env)
        self.touch = touch
        try:
            # WebKit takes the language from its locale, which must be one compiled here.
            locale = language.replace("-", "_") + ".UTF-8"
            self.command("open", url=url, width=width, height=height, scale=scale, touch=touch,
                         bells=None if bells is None else str(bells), init=init,
                         language=language, locales=compiled_locale(locale) if ENGINE == "webkit"
                         else None)
            # What the engine can do beyond the common commands (engines/*.mjs), and the page's
            # size as it got it: an engine may have a smallest window.
            self.abilities = set(self.command("engine")["abilities"])
            self.viewport = self.eval("[window.innerWidth, window.innerHeight]")
        except Exception:
            self.close()
            raise

    def command(self, op, timeout=COMMAND_TIMEOUT, **args):
        self.process.stdin.write((json.dumps(dict(op=op, **args)) + "\n").encode())
        self.process.stdin.flush()
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        line = self.process.stdout.readline() if ready else b""
        if not line:
            self.log.seek(0)
            raise RuntimeError("the page driver gave no answer to %s\n%s"
                               % (op, self.log.read().decode("utf-8", "replace")))
        answer = json.loads(line)
        if not answer["ok"]:
            raise RuntimeError("%s: %s" % (op, answer["error"]))
        return answer["value"]

    def eval(self, expression):
        return self.command("eval", expression=expression)

    def grab(self):
        """The canvas's pixels, 640 x 400, as an RGB image."""
        with tempfile.NamedTemporaryFile(suffix=".png") as file:
            self.command("grab", file=file.name)
            return Image.open(file.name).convert("RGB")

    def console(self):
        return self.command("console")

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.close()
                self.process.wait(timeout=20)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.log.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class WebProgram(Page):
    """The program on a page. With `touch`, text is typed by tapping the on-page keypad;
    otherwise on the keyboard."""

    def screenshot(self):
        return self.grab()

    def wait_for_window(self):
        return None

    def type(self, text):
        if self.touch:
            for character in text:
                self.command("tap", key=ord(character))
        else:
            self.command("press", keys=["Space" if c == " " else c for c in text])

    def key(self, *names):
        for name in names:
            if self.touch and name in KEYPAD_NAMES:
                self.command("tap", key=KEYPAD_NAMES[name])
            elif self.touch and self.eval(
                    "document.querySelector('#keypad button[data-function-key=\"%s\"]') !== null"
                    % name):
                self.command("tap", selector='#keypad button[data-function-key="%s"]' % name)
            else:
                self.command("press", keys=[KEY_NAMES.get(name, name)])

    def press(self, x, y, button="primary"):
        """A press at the picture's point (x, y): a tap on a touch screen, else a click of the
        mouse's "primary" or "secondary" button."""
        self.command("point", x=x, y=y, button=button)

    def drag(self, start, end):
        """The primary button pressed at the picture's point `start`, moved and let go at `end`
        (a finger on a touch screen); a point outside the picture lies beside it on the page."""
        self.command("drag", **{"from": list(start), "to": list(end)})

    def hover(self, x, y):
        self.command("hover", x=x, y=y)

    def prepare_to_commit(self, characters):
        pass  # an input method's committed text needs no key

    def commit(self, text):
        """Text committed by an input method; in an engine that cannot drive one, the same
        characters typed as keys."""
        if "compose" in self.abilities:
            self.command("compose", text=text)
        else:
            self.command("press", keys=list(text))

    def state(self):
        return self.eval("document.body.dataset.state")

    def wait_exit(self, timeout):
        """The program's exit code once it has ended, or None while it still runs."""
        code = self.eval("""new Promise((resolve) => {
            const limit = performance.now() + %d;
            const look = () => {
              const state = document.body.dataset.state;
              if (state === 'ended' || state === 'fault') resolve(Number(document.body.dataset.exitCode));
              else if (performance.now() > limit) resolve(null);
              else setTimeout(look, 20);
            };
            look();
        })""" % int(timeout * 1000))
        return code

    def error_output(self):
        return "".join(line["text"] + "\n" for line in self.console()
                       if line["type"] in ("error", "pageerror"))


class WebGameTest(unittest.TestCase):
    """Tests of the program on a page of the published site."""

    PAGE = {}  # what the page is opened in: width, height, scale, touch

    def start(self, audio_file=None):
        """The page in a browser of its own; its Player."""
        self.site = self.enterContext(SiteServer(SITE))
        self.game = self.enterContext(WebProgram(self.site.url, bells=audio_file, **self.PAGE))
        return scenarios.Player(self, self.game)


    def go_offline(self):
        """Once the service worker controls the page: the site stopped and the browser offline."""
        self.game.eval("""navigator.serviceWorker.ready.then(() => new Promise((resolve) => {
            if (navigator.serviceWorker.controller) resolve();
            navigator.serviceWorker.addEventListener('controllerchange', resolve);
        }))""")
        self.site.stop()
        self.game.command("offline", value=True)


class WebTouchGameTest(WebGameTest):
    """The same on a phone held upright, typed by taps on the keypad."""

    PAGE = dict(width=390, height=844, scale=3, touch=True)


def main():
    """Runs the calling script's tests on the sites named by its arguments:
    SITE [--fault-site=FOLDER] [unittest options]."""
    global SITE, FAULT_SITE
    if len(sys.argv) < 2:
        sys.exit("usage: %s SITE [--fault-site=FOLDER] [unittest options]"
                 % os.path.basename(sys.argv[0]))
    SITE = os.path.abspath(sys.argv.pop(1))
    if len(sys.argv) > 1 and sys.argv[1].startswith("--fault-site="):
        FAULT_SITE = os.path.abspath(sys.argv.pop(1).split("=", 1)[1])
    unittest.main(module="__main__")
