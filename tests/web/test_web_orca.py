"""What a player hears of the page through Orca, GNOME's screen reader, itself: the browser in a
window on an X server of the test's own, its accessibility on, on a session bus of the test's own
(whose accessibility bus Orca reads), and Orca speaking through a speech-dispatcher daemon of the
test's own whose output module writes down each message (tests/window/speech.py). A three-disk
game by keys: the opening, the news after each key, the finished tower and its verdict, the end
after operation 9; and keys typed faster than the news is said."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "window"))
import harness  # noqa: E402  (tests/window's: its X server)
import speech  # noqa: E402
import web_harness  # noqa: E402
from web_harness import SiteServer, WebProgram  # noqa: E402

from common import least_moves, positions, starting_pegs  # noqa: E402
from facts import TEXTS  # noqa: E402
from news import DESTINATION, ENDED, OPENING, completed, count_news, move_news  # noqa: E402

START = 60.0   # seconds for Orca to start, and for the page's first words after it opens
HEARD = 20.0   # seconds for the words after a key: a reader's timing varies, the more when loaded
QUIET = 1.5    # seconds without a new message after which nothing more is coming
FIELD = TEXTS["page_typing"]  # the typing field's name, said as it takes the focus

# Orca as its launcher (/usr/bin/orca) starts it, without the launcher's look for other Orcas of
# the same user, which makes it refuse to start beside another test's (or the desktop's) and,
# asked to replace them, kill them all: each test's Orca has a bus of its own to itself.
ORCA = """import sys
from orca import orca
manager = orca.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""


def orca_python():
    """The Python that Orca's launcher names, Orca's own."""
    launcher = shutil.which("orca")
    if launcher is None:
        raise RuntimeError("no orca on PATH: sh scripts/setup.sh test installs it")
    with open(launcher, encoding="utf-8") as file:
        first = file.readline()
    return first[2:].strip() if first.startswith("#!") else "python3"


def words(lines):
    """The words of `lines` as the daemon has them (NFKC), a run of blanks between each two."""
    return unicodedata.normalize("NFKC", " ".join(lines)).split()


class OrcaSession:
    """Orca on a session bus of its own with a home of its own, speaking to a daemon of its own,
    beside an X server for the browser's window; a context manager. `env()` is the browser's."""

    def __enter__(self):
        self.stack = []
        try:
            self.x = self.enter(harness.XServer())
            self.bus = self.enter(speech.SessionBus())
            self.daemon = self.enter(speech.SpeechDaemon())
            self.log = tempfile.TemporaryFile()
            self.orca = subprocess.Popen([orca_python(), "-c", ORCA], env=self.env(),
                                         stdin=subprocess.DEVNULL, stdout=self.log,
                                         stderr=self.log)
            self.wait_for(lambda said: said, START, "Orca's first words")
        except BaseException:
            self.__exit__()
            raise
        return self

    def enter(self, context):
        value = context.__enter__()
        self.stack.append(context)
        return value

    def __exit__(self, *exc):
        if getattr(self, "orca", None) is not None:
            harness.stop(self.orca)
            self.log.close()
        while self.stack:
            self.stack.pop().__exit__(None, None, None)

    def env(self):
        env = self.bus.env(self.daemon.env(self.x.env()))
        env["HANOI_WEB_SCREEN_READER"] = "1"
        env["GNOME_ACCESSIBILITY"] = "1"
        return env

    def said(self):
        return self.daemon.lines()

    def wait_for(self, done, timeout, what):
        """The lines said once `done(lines)` holds and no new one came for QUIET seconds, or
        `timeout` has passed."""
        limit = time.monotonic() + timeout
        said = self.said()
        changed = time.monotonic()
        while time.monotonic() < limit:
            if done(said) and time.monotonic() - changed >= QUIET:
                return said
            time.sleep(0.05)
            now = self.said()
            if now != said:
                said, changed = now, time.monotonic()
        return said

    def output(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")[-4000:]


def game_table():
    """The keys of a three-disk game played the shortest way, each with the lines of the news
    after it; then operation 9."""
    table = [("3", count_news(3, starting_pegs(3)))]
    solution = least_moves(3)
    for count, ((source, target), pegs) in enumerate(zip(solution, positions(3, solution)),
                                                     start=2):
        table.append((str(source), DESTINATION))
        news = move_news(count, pegs)
        if count == 8:  # the tower is finished, in the least moves
            news.insert(1, completed(7))
        table.append((str(target), news))
    return table + [("9", ENDED)]


class OrcaPageTest(web_harness.unittest.TestCase):
    def open(self):
        self.orca = self.enterContext(OrcaSession())
        site = self.enterContext(SiteServer(web_harness.SITE))
        self.page = self.enterContext(WebProgram(site.url, env=self.orca.env()))

    def expect_heard(self, before, lines, what):
        """What is said after the first `before` lines is `lines`' words, each once, in order."""
        wanted = words(lines)
        said = self.orca.wait_for(lambda said: words(said[before:])[-len(wanted):] == wanted,
                                  HEARD, what)
        self.assertEqual(words(said[before:]), wanted,
                         "%s: heard %r\n%s" % (what, said[before:], self.orca.output()))
        return len(said)

    def test_a_game_by_keys_heard_whole_and_in_order_from_the_opening_to_the_end(self):
        self.open()
        # The opening once, after the field's name where that is said: Orca says it or not as
        # its events come (in Firefox under automation the browser's focus stays in its address
        # bar, and the field has the document's focus alone).
        opening = words(OPENING)
        said = self.orca.wait_for(lambda said: opening == words(said[-1:]), START, "the opening")
        heard = [words([line]) for line in said]
        self.assertEqual(heard.count(opening), 1, said)
        field = [i for i, line in enumerate(said) if line.startswith(FIELD)]
        self.assertLessEqual(len(field), 1, said)
        if field:
            self.assertLess(field[0], heard.index(opening), said)

        count = len(said)
        for key, news in game_table():
            self.page.type(key)
            count = self.expect_heard(count, news, "after %r" % key)
        self.assertEqual(self.page.error_output(), "")

    def test_keys_typed_faster_than_the_news_is_said_leave_the_newest_heard_whole(self):
        self.open()
        said = self.orca.wait_for(lambda said: words(said[-1:]) == words(OPENING), START,
                                  "the opening")
        # The disk count and the whole first move at once: each news told replaces the one
        # before, and a reader may drop one it has not said yet; the newest is heard whole, last.
        count = len(said)
        self.page.type("313")
        pieces = [count_news(3, starting_pegs(3)), DESTINATION,
                  move_news(2, [[7, 6], [], [5]])]
        newest = words(pieces[-1])
        said = self.orca.wait_for(lambda said: words(said[-1:]) == newest, HEARD, "the newest")
        heard = [words([line]) for line in said[count:]]
        self.assertEqual(heard[-1:], [newest], said[count:])
        for piece in heard:
            self.assertIn(piece, [words(news) for news in pieces], said[count:])
        self.assertEqual(self.page.error_output(), "")


if __name__ == "__main__":
    web_harness.main()
