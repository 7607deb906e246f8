"""The page in the language the address, the player's choice on the page or the browser asks
for: its own words, the program's texts and its lang attribute; the language button; offline use
in both."""

import time

import web_harness
from web_harness import SiteServer, WebGameTest, WebProgram

import scenarios
from common import starting_pegs
from news import English
from picture import START_TIMEOUT, prompt_complaint

WAIT = 20.0  # seconds for a page that reloads itself

# What the page shows in each language: its lang attribute, the program's label of the key 5 on
# the keypad, the page's fullscreen button and its language button (the other language).
SHOWN = {
    "ja": ["ja", "５：復元", "全画面", "English"],
    "en": ["en", "5: Replay", "Full screen", "日本語"],
}
SHOWN_NOW = """[document.documentElement.lang,
    document.querySelector('#keypad button[data-key="53"]').textContent,
    document.getElementById('fullscreen').textContent,
    document.getElementById('language').textContent]"""


class LanguageTest(WebGameTest):
    def open(self, query="", language="ja-JP"):
        self.site = self.enterContext(SiteServer(web_harness.SITE))
        self.game = self.enterContext(WebProgram(self.site.url + query, language=language))
        p = scenarios.Player(self, self.game)
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        return p

    def wait_shown(self, language, what):
        """Waits for the page (reloading itself, perhaps) to show `language`."""
        deadline = time.monotonic() + WAIT
        while True:
            try:
                shown = self.game.eval(
                    "document.body.dataset.state === 'running' ? %s : null" % SHOWN_NOW)
            except RuntimeError:
                shown = None  # the page between two documents
            if shown == SHOWN[language] or time.monotonic() > deadline:
                self.assertEqual(shown, SHOWN[language], what)
                return
            time.sleep(0.2)

    def test_the_address_comes_first_then_the_browsers_language(self):
        cases = [
            ("?lang=en", "ja-JP", "en"),
            ("?lang=ja", "en-US", "ja"),
            ("", "en-US", "en"),
            ("", "ja-JP", "ja"),
            ("", "fr-FR", "en"),
        ]
        for query, browser, language in cases:
            with self.subTest(address=query, browser=browser):
                with SiteServer(web_harness.SITE) as site, \
                        WebProgram(site.url + query, language=browser) as page:
                    self.game = page
                    self.wait_shown(language, "%r in a %s browser" % (query, browser))

    def test_the_language_button_reloads_the_page_in_the_other_and_the_page_keeps_it(self):
        self.open("?lang=ja", language="en-US")
        self.wait_shown("ja", "Japanese by the address")
        self.game.command("click", selector="#language")
        self.wait_shown("en", "English after the button")
        # The kept choice decides now: the address asks for nothing.
        self.assertEqual(self.game.eval("[location.search, localStorage.getItem('hanoi.language')]"),
                         ["", "en"])
        self.game.command("reload")
        self.wait_shown("en", "English after reloading")
        self.game.command("click", selector="#language")
        self.wait_shown("ja", "Japanese after the button again, in an English browser")

    def test_the_news_and_the_board_in_words_are_english_for_the_same_keys(self):
        p = self.open("?lang=en")
        p.type("3")
        p.expect_position(starting_pegs(3))
        p.type("13")
        p.expect_position([[7, 6], [], [5]])
        # The live region's news is one text of its lines; the board a list item a peg.
        wanted = ([" ".join(English.move_news(2, [[7, 6], [], [5]]))],
                  English.board([[7, 6], [], [5]]))
        deadline = time.monotonic() + WAIT
        while True:
            seen = tuple(self.game.eval(
                "[...document.getElementById(%r).children].map((e) => e.textContent)" % name)
                for name in ("news", "board"))
            if seen == wanted or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        self.assertEqual(seen, wanted)

    def test_after_one_visit_both_languages_load_without_the_network(self):
        p = self.open("?lang=en")
        self.wait_shown("en", "English by the address")
        self.go_offline()
        for language in ("ja", "en"):
            with self.subTest(language=language):
                self.game.eval("location.replace('?lang=%s'), true" % language)
                self.wait_shown(language, "offline")
                p.expect(prompt_complaint, "the disk-count prompt, offline")


if __name__ == "__main__":
    web_harness.main()
