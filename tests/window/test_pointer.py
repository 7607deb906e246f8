"""The pointer in a real window: presses at the places of the picture type their keys and drags
from peg to peg make their moves, in a window of a size that scales the picture by no whole
number and leaves bars above and below it; touches come as presses and a finger's lift as a
release, and SDL's mouse made of a touch does not press or release again."""

import sys
import time

import harness
import scenarios
from picture import START_TIMEOUT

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
