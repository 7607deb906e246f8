"""The window tests' games on the page: the same scenarios and the same checks of the picture,
typed on the keyboard and tapped on the on-page keypad of a phone."""

import time

import web_harness  # first: it puts the window tests on the path
from web_harness import WebGameTest, WebTouchGameTest

import harness
import test_game_play
import test_keys
import test_operations_and_closing
from harness import PALETTE_RGB, all_of, showing

# Right of the board, where the menu and the prompts stand: aqua alone once the text is gone.
TEXT_STRIP = (528, 0, 639, 399)


class WebTitleTest(WebGameTest):
    def test_the_title_screen_in_a_canvas_of_the_planes_size_under_the_programs_name(self):
        self.start()
        view = self.expect(harness.title_screen_complaint, "the title screen",
                           timeout=harness.WINDOW_TIMEOUT)
        self.assertEqual(view.image.size, (harness.PLANE_WIDTH, harness.PLANE_HEIGHT))
        self.assertEqual((view.scale_x, view.scale_y), (1.0, 1.0))
        self.assertEqual(self.game.eval("document.title"), "hanoi")
        self.assertEqual(self.game.error_output(), "")


class WebGamePlayTest(WebGameTest, test_game_play.GamePlayTest):
    pass


class WebGamePlayByTouchTest(WebTouchGameTest, test_game_play.GamePlayTest):
    pass


class PlayAgain:
    """After operation 9 the picture stays as the program left it, and one button starts afresh."""

    def test_restart_new_disk_count_and_quit(self):
        super().test_restart_new_disk_count_and_quit()
        left = all_of(showing(harness.starting_pegs(5)), self.text_gone)
        self.expect(left, "the board of five disks without its text")
        time.sleep(1.0)
        self.expect(left, "the picture as the program left it", timeout=0)
        self.assertTrue(self.game.eval("!document.getElementById('again').hidden"))

        self.game.command("tap", selector="#again")
        self.expect(all_of(harness.prompt_complaint, showing([[], [], []])),
                    "a fresh title screen asking for the disk count", timeout=harness.WINDOW_TIMEOUT)
        self.game.type("3")
        self.expect_position(harness.starting_pegs(3))

    @staticmethod
    def text_gone(view):
        x1, y1, x2, y2 = TEXT_STRIP
        if view.count(harness.AQUA, *TEXT_STRIP) != (x2 - x1 + 1) * (y2 - y1 + 1):
            return "text is left right of the board"
        return None


class WebOperationsTest(PlayAgain, WebGameTest, test_operations_and_closing.OperationsTest):
    pass


class WebOperationsByTouchTest(PlayAgain, WebTouchGameTest,
                               test_operations_and_closing.OperationsTest):
    pass


class WebReplayHoldTest(WebGameTest, test_operations_and_closing.ClosingTest):
    """A replay held with the space. A page has no window to close, so the hold's test goes on
    with the space again: the replay resumes and runs to its end."""

    test_at_the_disk_count_prompt = None
    test_during_a_replay = None

    def close_and_expect_exit_code_0(self):
        self.game.type(" ")
        self.expect(all_of(test_game_play.bar_gone_complaint, showing([[7], [6, 5], []])),
                    "the end of the resumed replay")


class WebKeysTest(WebGameTest, test_keys.KeysTest):
    def lend_keys(self, characters):
        pass  # an input method's committed text needs no key

    def type_full_width(self, character):
        self.game.compose(character)

    def test_shortcuts_stay_the_browsers_and_nothing_scrolls(self):
        self.start_game(3)
        self.game.eval("""window.prevented = [];
            window.addEventListener('keydown', (e) => {
              if (!['Control', 'Alt', 'Meta'].includes(e.key)) prevented.push([e.key, e.defaultPrevented]);
            });""")
        # With Ctrl, Alt or Meta a key is the browser's: "1" would choose the disk on peg 1.
        self.game.command("press", keys=["Control+1", "Alt+1", "Meta+1"])
        # The space and the arrows are the page's: no scrolling.
        self.game.command("press", keys=["Space", "ArrowDown", "ArrowRight", "1"])
        self.expect_still(harness.starting_pegs(3), chosen=1, what="one key 1 counted")
        self.assertEqual(self.game.eval("prevented"),
                         [["1", False], ["1", False], ["1", False],
                          [" ", True], ["ArrowDown", True], ["ArrowRight", True], ["1", True]])


if __name__ == "__main__":
    web_harness.main()
