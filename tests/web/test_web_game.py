"""The window tests' games on the page: the same scenarios and the same checks of the picture,
typed on the keyboard and tapped on the on-page keypad of a phone."""

import os
import tempfile
import time

import web_harness
from web_harness import WebGameTest, WebTouchGameTest

import bells
import scenarios
from common import starting_pegs
from facts import TEXTS
from picture import (AQUA, PLANE_HEIGHT, PLANE_WIDTH, START_TIMEOUT, all_of, bar_gone_complaint,
                     prompt_complaint, showing, title_screen_complaint)

# Right of the board, where the menu and the prompts stand: aqua alone once the text is gone.
TEXT_STRIP = (528, 0, 639, 399)


def text_gone(view):
    x1, y1, x2, y2 = TEXT_STRIP
    if view.count(AQUA, *TEXT_STRIP) != (x2 - x1 + 1) * (y2 - y1 + 1):
        return "text is left right of the board"
    return None


class WebTitleTest(WebGameTest):
    def test_the_title_screen_in_a_canvas_of_the_planes_size_under_the_games_name(self):
        p = self.start()
        view = p.expect(title_screen_complaint, "the title screen", timeout=START_TIMEOUT)
        self.assertEqual(view.image.size, (PLANE_WIDTH, PLANE_HEIGHT))
        self.assertEqual((view.scale_x, view.scale_y), (1.0, 1.0))
        # The game's name in its language, from the page's first moment on.
        self.assertEqual(self.game.eval("document.title"), TEXTS["name"])
        self.assertEqual(self.game.eval("""(() => {
            const page = new XMLHttpRequest();
            page.open('GET', 'index.html', false);
            page.send();
            return new DOMParser().parseFromString(page.responseText, 'text/html').title;
        })()"""), TEXTS["name"])
        self.assertEqual(self.game.error_output(), "")


class WebGamePlayTest(scenarios.GamePlayTests, WebGameTest):
    pass


class WebGamePlayByTouchTest(scenarios.GamePlayTests, WebTouchGameTest):
    pass


class WebOperationsTest(WebGameTest):
    def test_restart_new_disk_count_and_quit(self):
        """After operation 9 the picture stays as the program left it, and one button starts
        afresh."""
        p = self.start()
        scenarios.restart_new_disk_count_and_quit(p)
        left = all_of(showing(starting_pegs(5)), text_gone)
        p.expect(left, "the board of five disks without its text")
        time.sleep(1.0)
        p.expect(left, "the picture as the program left it", timeout=0)
        self.assertTrue(self.game.eval("!document.getElementById('again').hidden"))

        self.game.command("tap", selector="#again")
        p.expect(all_of(prompt_complaint, showing([[], [], []])),
                 "a fresh title screen asking for the disk count", timeout=START_TIMEOUT)
        p.type("3")
        p.expect_position(starting_pegs(3))


class WebOperationsByTouchTest(WebTouchGameTest, WebOperationsTest):
    pass


class WebReplayHoldTest(WebGameTest):
    def test_during_a_hold(self):
        """A replay held with the space. A page has no window to close, so the hold's test goes
        on with the space again: the replay resumes and runs to its end."""
        p = self.start()
        scenarios.held_replay_stays_held(p)
        p.type(" ")
        p.expect(all_of(bar_gone_complaint, showing([[7], [6, 5], []])),
                 "the end of the resumed replay")


class WebHelpTest(WebGameTest):
    def test_f1_twice_makes_the_first_move_and_f2_finishes_the_tower_with_the_typed_keys_bells(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording)
        scenarios.hint_twice_then_the_demonstration(p)
        if "audio-clock" in self.game.abilities:
            # The disk-count prompt's bell came before any key: a page may not sound yet.
            count = scenarios.HELP_BELLS - 1
            bells.assert_bells(self, bells.wait_for_tones(recording, count), count)


class WebHelpByTouchTest(WebTouchGameTest):
    def test_the_hint_and_demonstration_buttons_do_what_f1_and_f2_do(self):
        scenarios.hint_twice_then_the_demonstration(self.start())


class WebKeysTest(WebGameTest):
    def test_every_digit_key_counts_once(self):
        scenarios.every_digit_key_counts_once(self.start())

    def test_shortcuts_stay_the_browsers_and_nothing_scrolls(self):
        p = self.start()
        scenarios.start_game(p, 3)
        self.game.eval("""window.prevented = [];
            window.addEventListener('keydown', (e) => {
              if (!['Control', 'Alt', 'Meta'].includes(e.key)) prevented.push([e.key, e.defaultPrevented]);
            });""")
        # With Ctrl, Alt or Meta a key is the browser's: "1" would choose the disk on peg 1.
        self.game.command("press", keys=["Control+1", "Alt+1", "Meta+1"])
        # The space and the arrows are the page's: no scrolling.
        self.game.command("press", keys=["Space", "ArrowDown", "ArrowRight", "1"])
        p.expect_still(starting_pegs(3), chosen=1, what="one key 1 counted")
        self.assertEqual(self.game.eval("prevented"),
                         [["1", False], ["1", False], ["1", False],
                          [" ", True], ["ArrowDown", True], ["ArrowRight", True], ["1", True]])



class WebPointerTest(WebGameTest):
    def test_a_tower_played_undone_and_replayed_with_clicks_under_a_hand(self):
        p = self.start()
        scenarios.pointer_plays_a_tower(p)
        # The canvas shows the hand where a press types a key, its own pointer elsewhere.
        for point, cursor in ((scenarios.PEG_POINTS[1][0], "pointer"),
                              (scenarios.NOWHERE, ""), (scenarios.UNDO_LINE, "pointer")):
            self.game.hover(*point)
            self.assertEqual(self.canvas_cursor(cursor), cursor, "over %s" % (point,))

    def test_a_tower_carried_by_drags_and_a_drag_let_go_off_the_canvas(self):
        p = self.start()
        scenarios.pointer_drags_a_tower(p)
        # A new game, and a drag from peg 1 let go beside the picture: the canvas kept the
        # pointer, so the drag ended there and typed nothing. The disk stays chosen, and the
        # undo line shows the hand again, as at any destination prompt.
        p.type("8")
        scenarios.start_game(p, 3)
        self.game.drag(scenarios.PEG_POINTS[1][0], (PLANE_WIDTH + 20, 200))
        p.expect_still(starting_pegs(3), chosen=1, what="the disk chosen, let go off the canvas")
        self.game.hover(*scenarios.UNDO_LINE)
        self.assertEqual(self.canvas_cursor("pointer"), "pointer")

    def canvas_cursor(self, wanted):
        """The canvas's cursor once it is `wanted`, or as it is after a second."""
        return self.game.eval("""new Promise((resolve) => {
            const canvas = document.getElementById('picture');
            const limit = performance.now() + 1000;
            const look = () => {
              if (canvas.style.cursor === %r || performance.now() > limit) resolve(canvas.style.cursor);
              else setTimeout(look, 20);
            };
            look();
        })""" % wanted)


class WebPointerByTouchTest(WebTouchGameTest):
    def test_a_tower_played_undone_and_replayed_with_taps_on_the_picture(self):
        scenarios.pointer_plays_a_tower(self.start(), secondary=False)

    def test_a_tower_carried_by_drags_of_a_finger_at_a_scale_of_no_whole_number(self):
        p = self.start()
        width = self.game.eval("document.getElementById('picture').getBoundingClientRect().width")
        self.assertNotEqual(width % PLANE_WIDTH, 0, "the picture at a whole multiple of its size")
        scenarios.pointer_drags_a_tower(p)


if __name__ == "__main__":
    web_harness.main()
