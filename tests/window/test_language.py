"""The game in the language the environment asks for: English in an English locale, with the same
keys, bells and pace; its own Japanese in the C locale."""

import os
import sys
import tempfile

import harness

import bells
import scenarios
from common import asking_for
from picture import (BLACK, PALETTE_RGB, START_TIMEOUT, all_of, glyph_table, prompt_complaint,
                     showing, text_complaint, title_screen_complaint)

GLYPHS = None  # the program that prints the font's glyphs (glyph_table.cpp)

# Where the texts stand, and the texts in each language.
TITLE = (3, 1)
DISK_COUNT_PROMPT = (40, 2)
COMPLETION = (5, 5)
ENGLISH = {
    "title": "Tower of Hanoi",
    "disk count prompt": "Number of disks (2 to 7)?",
    "completion": "Solved in 7 moves! ** The fewest possible! **",
}
JAPANESE = {"title": "ハ ノ イ の 塔"}


class LanguageTest(harness.GameTest):
    @classmethod
    def setUpClass(cls):
        # Before any game: under wine the glyphs' program would end the game's wine server.
        cls.glyphs = {text: glyph_table(GLYPHS, text)
                      for text in list(ENGLISH.values()) + list(JAPANESE.values())}

    def expect_text(self, p, place, text, ink, what):
        glyphs = self.glyphs[text]
        return p.expect(lambda view: text_complaint(view, *place, glyphs, ink), what)

    def test_in_english_the_title_the_game_and_its_verdict_with_the_same_bells(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording,
                       environment=lambda env: asking_for(env, "en_US.UTF-8"))
        p.expect(all_of(title_screen_complaint, prompt_complaint), "the title screen",
                 timeout=START_TIMEOUT)
        self.expect_text(p, TITLE, ENGLISH["title"], BLACK, "the English title")
        self.expect_text(p, DISK_COUNT_PROMPT, ENGLISH["disk count prompt"], BLACK,
                         "the English disk-count prompt")
        # The Japanese game's bells, key for key.
        steps = [step for step in scenarios.BELL_SESSION if step[0] is not None]
        scenarios.play_bell_steps(p, steps)
        expected = sum(bells for _, _, bells in scenarios.BELL_SESSION)
        bells.assert_bells(self, bells.wait_for_tones(recording, expected), expected)
        # From there to the tower on peg 3 in the least moves (disk 6 waits on peg 1).
        solution = [(1, 2), (3, 2), (1, 3), (2, 1), (2, 3), (1, 3)]
        position = [[7, 6], [], [5]]
        for source, destination in solution:
            disk = position[source - 1].pop()
            position[destination - 1].append(disk)
            p.play(str(source) + str(destination), [list(peg) for peg in position])
        p.expect(showing([[], [], [7, 6, 5]]), "the tower on peg 3")
        self.expect_text(p, COMPLETION, ENGLISH["completion"], PALETTE_RGB[7],
                         "the English announcement and its praise")

    def test_in_the_c_locale_the_title_is_japanese(self):
        p = self.start(environment=lambda env: asking_for(env, "C.UTF-8"))
        p.expect(title_screen_complaint, "the title screen", timeout=START_TIMEOUT)
        self.expect_text(p, TITLE, JAPANESE["title"], BLACK, "the Japanese title")


if __name__ == "__main__":
    GLYPHS = sys.argv.pop(2)
    harness.main()
