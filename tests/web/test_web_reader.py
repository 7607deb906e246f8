"""What a screen reader is given of the page: the picture's words and the news after each key,
as the accessibility tree has them; the keypad by Tab, each button once; and axe-core's findings.
Where the engine's driver has no accessibility snapshot (the "reader" ability: Chromium's), the
words are read from the document instead, and axe-core is put into the page by hand."""

import os
import time

import web_harness
from web_harness import WebGameTest

import scenarios
from common import starting_pegs
from news import COMPLETED, DESTINATION, ENDED, NOTICE, OPENING, SOURCE, pegs
from picture import START_TIMEOUT, all_of, prompt_complaint, replaying, showing

WAIT = 10.0  # seconds for words the program tells within a second or two

# Every piece of news the live region is given, each one element: its text. Installed once the
# page runs.
NEWS_LOG = """(() => {
    window.told = [];
    new MutationObserver((records) => {
      for (const record of records) {
        for (const piece of record.addedNodes) told.push(piece.textContent);
      }
    }).observe(document.getElementById('news'), { childList: true });
})()"""

def status(lines):
    """The live region in the accessibility snapshot: its lines as one text, each run of
    blanks one (the full-width blank too)."""
    return "- status: " + " ".join(" ".join(lines).split())


def board(lines):
    return "\n".join(['- list "盤":'] + ["  - listitem: " + line for line in lines])


def has_snapshots(page):
    return "reader" in page.abilities


def read_lines(page, selector):
    """The texts of the element's children, as the document has them."""
    return page.eval("[...document.querySelector(%r).children].map((e) => e.textContent)"
                     % selector)


class ScreenReaderTest(WebGameTest):
    def words(self, selector):
        """The accessibility snapshot of `selector`, or its lines where there is none."""
        if has_snapshots(self.game):
            return self.game.command("aria", selector=selector)
        return read_lines(self.game, selector)

    def expect_words(self, news, pegs_now, what):
        """The live region and the board, each whole, once they say `news` and `pegs_now` (None:
        the board as it may be). The news is one element, its lines between blanks."""
        if has_snapshots(self.game):
            expected = [("#news", status(news))]
            if pegs_now is not None:
                expected.append(("#board", board(pegs_now)))
        else:
            expected = [("#news", [" ".join(news)])]
            if pegs_now is not None:
                expected.append(("#board", pegs_now))
        for selector, wanted in expected:
            limit = time.monotonic() + WAIT
            seen = self.words(selector)
            while seen != wanted and time.monotonic() < limit:
                time.sleep(0.05)
                seen = self.words(selector)
            self.assertEqual(seen, wanted, "%s %s" % (selector, what))

    def test_the_news_and_the_board_after_a_move_a_refusal_a_finished_tower_and_a_replay(self):
        p = self.start()
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        # The game's name and what to type, before any key.
        self.expect_words(OPENING, pegs("なし", "なし", "なし"), "at the title")
        self.game.eval(NEWS_LOG)
        # The canvas is no image to a screen reader; the words stand in for it.
        self.assertEqual(self.game.eval("document.getElementById('picture').ariaHidden"), "true")
        prompt = "円盤の数を入力して！（２から７枚）?"
        if has_snapshots(self.game):
            words = self.words("#words")
            self.assertTrue(words.startswith('- region "画面":\n'), words)
            self.assertIn(prompt, words)
            self.assertIn(board(pegs("なし", "なし", "なし")).replace("\n", "\n  "), words)
        else:
            self.assertIn(prompt, read_lines(self.game, "#rows")[2])
            self.assertEqual(read_lines(self.game, "#board"), pegs("なし", "なし", "なし"))

        start = pegs("円盤７、６", "なし", "なし")
        after_move = pegs("円盤７", "円盤６", "なし")
        finished = pegs("なし", "なし", "円盤７、６")
        count_news = ["円盤の数は、2枚", "1回目"] + SOURCE + start
        move_news = ["2回目"] + SOURCE + after_move
        p.type("2")
        self.expect_words(count_news, start, "after the disk count")
        p.type("1")
        self.expect_words(DESTINATION, start, "after a source")
        p.type("2")
        self.expect_words(move_news, after_move, "after a move")

        # Disk 7 onto disk 6 is refused: the bells say it, and the words stay as they were.
        p.type("1")
        self.expect_words(DESTINATION, after_move, "after the second source")
        p.type("2")
        p.expect_still([[7], [6], []], chosen=1, what="the refused move")
        self.expect_words(DESTINATION, after_move, "after the refusal")
        p.type("0")
        self.expect_words(["2回目"] + SOURCE, after_move, "after the cancel")

        p.type("13")
        self.expect_words(["3回目"] + SOURCE + pegs("なし", "円盤６", "円盤７"),
                          pegs("なし", "円盤６", "円盤７"), "after the third move")
        finished_news = ["4回目", COMPLETED] + SOURCE
        p.type("23")
        self.expect_words(finished_news + finished, finished, "after the finished tower")

        # The replay held at the end of its first move, then to its end.
        p.type("5 ")
        p.expect(all_of(replaying, showing([[7], [6], []])), "the replay held at move 1")
        self.expect_words(after_move, after_move, "while the replay holds")
        p.type(" ")
        self.expect_words(finished_news, finished, "after the replay")

        # Operation 9: the game has ended, and the button that starts it again says so.
        p.type("9")
        self.expect_words(ENDED, None, "after operation 9")

        # Each piece once, in order, and no key said back. (A slow machine may tell two pieces
        # at once: the words are compared.)
        self.assertEqual(" ".join(self.game.eval("told")).split(), " ".join(sum([
            count_news, DESTINATION, move_news, DESTINATION, ["2回目"] + SOURCE,
            DESTINATION, ["3回目"] + SOURCE + pegs("なし", "円盤６", "円盤７"),
            DESTINATION, finished_news + finished,
            ["円盤の数は、2枚", "1回目", NOTICE] + start, after_move,
            ["2回目"], pegs("なし", "円盤６", "円盤７"), ["3回目"], finished,
            finished_news, ENDED,
        ], [])).split())
        self.assertEqual(self.game.error_output(), "")


class KeyboardReachTest(WebGameTest):
    LABELS = ["１", "２", "３", "4", "５：復元", "６：１つ前", "７：最初から", "８：枚数変更",
              "９：終了", "(取消：0)", "リターンキーで中断", "スペースキーで停止／再開", "ヒント",
              "お手本"]
    # What has the focus, and the outline that shows it: a button's own, or for the unseen
    # typing field the picture's. In a window without the focus (headless Firefox's) no element
    # matches :focus, and neither shows an outline nor is pressed by Enter or the space: there
    # the test takes the order and the names alone.
    FOCUSED = """(() => {
        const e = document.activeElement;
        const button = e.tagName === 'BUTTON';
        const shown = button ? e : document.getElementById('picture');
        return [button ? e.textContent : e.id,
                document.hasFocus() ? getComputedStyle(shown).outlineStyle : 'solid'];
    })()"""

    def test_tab_reaches_each_button_in_order_and_enter_or_space_on_one_types_its_key_once(self):
        p = self.start()
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        # Each button's name is its label.
        if has_snapshots(self.game):
            self.assertEqual(self.game.command("aria", selector="#keypad"),
                             "\n".join('- button "%s"' % label for label in self.LABELS))
        else:
            self.assertEqual(self.game.eval("""[...document.querySelectorAll('#keypad button')]
                .map((b) => b.getAttribute('aria-label') ?? b.textContent)"""), self.LABELS)

        # From the typing field, Tab goes from button to button in their order, each with its
        # focus shown; back on the typing field, the picture shows it. As the page opens, with
        # the focus given to the typing field, the picture is as it always is.
        focused_window = self.game.eval("document.hasFocus()")
        if focused_window:
            self.assertEqual(self.game.eval(self.FOCUSED), ["typing", "none"])
        reached = []
        for _ in self.LABELS + ["音：入", "全画面"]:
            self.game.command("press", keys=["Tab"])
            reached.append(self.game.eval(self.FOCUSED))
        self.assertEqual(reached, [[label, "solid"] for label in self.LABELS + ["音：入", "全画面"]])
        self.game.command("press", keys=["Shift+Tab"] * len(reached))
        self.assertEqual(self.game.eval(self.FOCUSED), ["typing", "solid"])
        if not focused_window:
            return

        # Enter on a button types its key and keeps the focus there; the game takes the keys
        # typed meanwhile. Were Enter typed as well, it would cancel the move.
        self.game.command("press", keys=["Tab"] * 3 + ["Enter"])
        p.expect_position(starting_pegs(3))
        self.assertEqual(self.game.eval(self.FOCUSED)[0], "３")
        p.type("1")
        p.expect_position(starting_pegs(3), chosen=1)
        self.game.command("press", keys=["Enter"])
        p.expect_still([[7, 6], [], [5]], what="the move typed by Enter on the button 3")
        # The same with the space, which would cancel too.
        self.game.command("press", keys=["Shift+Tab", "Shift+Tab", "Space"])
        p.expect_position([[7, 6], [], [5]], chosen=1)
        self.game.command("press", keys=["Tab", "Space"])
        p.expect_still([[7], [6], [5]], what="the move typed by the space on the button 2")
        self.assertEqual(self.game.error_output(), "")


# axe-core itself, for an engine whose driver has no axe-core of its own.
AXE_CORE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                        "axe.min.js")
AXE_RUN = """axe.run().then(({ violations }) => violations.map(({ id, impact, help, nodes }) =>
    ({ id, impact, help, nodes: nodes.map((node) => node.target.join(' ')) })))"""


class AxeTest(WebGameTest):
    def violations(self):
        if has_snapshots(self.game):
            return self.game.command("axe")
        if not self.game.eval("'axe' in window"):
            with open(AXE_CORE, encoding="utf-8") as file:
                self.game.eval(file.read() + "\n;0")
        return self.game.eval(AXE_RUN)

    def test_no_serious_or_critical_violation_on_the_title_screen_or_mid_game(self):
        p = self.start()
        for what, step in [("the title screen", lambda: p.expect(
                               prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)),
                           ("mid-game", lambda: p.play("3131", [[7, 6], [], [5]], chosen=1))]:
            step()
            found = [v for v in self.violations() if v["impact"] in ("serious", "critical")]
            self.assertEqual(found, [], what)


if __name__ == "__main__":
    web_harness.main()
