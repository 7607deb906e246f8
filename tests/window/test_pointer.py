"""The pointer in a real window: presses at the places of the picture type their keys and drags
from peg to peg make their moves, in a window of a size that scales the picture by no whole
number and leaves bars above and below it, and in the whole screen and back with no window
manager; touches come as presses and a finger's lift as a release, and SDL's mouse made of a
touch does not press or release again."""

import re
import sys
import time

import harness
import scenarios
from common import starting_pegs
from picture import PLANE_HEIGHT, PLANE_WIDTH, START_TIMEOUT, PlaneView

# 1000 x 700: the picture 1000 x 625 from y 37, 1.5625 times its size, between bars.
WIDTH, HEIGHT = 1000, 700
DRIVER = None  # the program that prints its pointer's requests (pointer_driver.cpp)
LIMIT = 10.0   # seconds; only a hang is this slow


class PointerTest(harness.GameTest):
    def test_a_tower_played_undone_and_replayed_with_clicks(self):
        p = self.start()
        self.game.resize(WIDTH, HEIGHT)
        scenarios.pointer_plays_a_tower(p)

    def test_a_tower_carried_by_drags_of_the_mouse(self):
        p = self.start()
        self.game.resize(WIDTH, HEIGHT)
        scenarios.pointer_drags_a_tower(p)

    def expect_letterboxed(self, what):
        """The picture drawn whole in the letterbox of the window as the X server has it."""
        info = self.server.run("xwininfo", "-id", str(self.game.window)).decode()
        x, y, width, height = (int(re.search(r"%s:\s+(-?\d+)" % name, info).group(1)) for name in
                               ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        scale = min(width / PLANE_WIDTH, height / PLANE_HEIGHT)
        expected = (x + (width - PLANE_WIDTH * scale) / 2, y + (height - PLANE_HEIGHT * scale) / 2)
        deadline = time.monotonic() + LIMIT
        while True:
            view = PlaneView(self.game.screenshot())
            drawn = (view.left, view.top, view.scale_x, view.scale_y)
            if all(abs(a - b) <= 1 for a, b in zip(drawn[:2], expected)) and \
                    abs(view.scale_x - scale) < 0.01 and abs(view.scale_y - scale) < 0.01:
                return width, height
            if time.monotonic() > deadline:
                self.fail("%s: the picture at %s, scaled %s, in the window %dx%d at %d,%d"
                          % (what, drawn[:2], drawn[2:], width, height, x, y))
            time.sleep(0.1)

    def test_with_no_window_manager_the_whole_screen_and_back_keep_picture_and_pointer_together(self):
        p = self.start()  # no window manager runs on the test's X server
        scenarios.start_game(p, 3)
        windowed = self.expect_letterboxed("at the start")
        p.key("F11")
        self.assertNotEqual(self.expect_letterboxed("after F11"), windowed, "the whole screen")
        p.key("F11")
        self.assertEqual(self.expect_letterboxed("after F11 again"), windowed)
        p.key("F11")
        self.expect_letterboxed("after F11 a third time")
        # A press where the picture shows peg 2 types 2 (not the menu line's key under it).
        p.type("1")
        p.expect_position(starting_pegs(3), chosen=1)
        self.game.press(*scenarios.PEG_POINTS[2][0])
        p.expect_position([[7, 6], [5], []])
        p.key("F11")
        self.assertEqual(self.expect_letterboxed("back in the window"), windowed)
        self.game.press(*scenarios.PEG_POINTS[1][0])
        self.game.press(*scenarios.PEG_POINTS[3][0])
        p.expect_position([[7], [5], [6]])
        p.type("9")
        p.expect_clean_exit()

    def test_touches_presses_and_releases_reach_the_picture_point_under_them(self):
        self.server = self.enterContext(harness.XServer())
        self.game = self.enterContext(harness.Driver(self.server, DRIVER, [], "pointer_driver"))
        self.game.wait_for_window()
        scenarios.Player(self, self.game).expect(lambda view: None, "the driver's picture",
                                                 timeout=START_TIMEOUT)
        self.game.resize(WIDTH, HEIGHT)
        self.game.type("x")
        deadline = time.monotonic() + LIMIT
        while not self.game.output().endswith("end\n") and time.monotonic() < deadline:
            time.sleep(0.05)
        lines = self.game.output().splitlines()
        # The window may have come up under the X server's own pointer.
        self.assertEqual(lines[lines.index("posted") + 1:], [
            "press primary 320 200",    # a finger at the window's middle
            "press primary -1 -1",      # one on the bar above the picture
            "press secondary 639 399",  # the right button at the picture's last point
            "press primary -1 -1",      # the left one on the bar
            "move 0 0",                 # the mouse at the picture's first point
            "release primary 320 200",  # the left button let go at the window's middle
            "press primary 160 200",    # a finger's drag from a quarter of the way across
            "release primary 480 200",  # to three quarters
            "end",
        ])


if __name__ == "__main__":
    DRIVER = sys.argv.pop(2)
    harness.main()
