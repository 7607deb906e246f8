"""Playing the real program with the mouse: presses at the places of the picture type their keys,
in a window of a size that scales the picture by no whole number and leaves bars beside it."""

import harness
import scenarios


class PointerTest(harness.GameTest):
    def test_a_tower_played_undone_and_replayed_with_clicks(self):
        p = self.start()
        # 1000 x 700: the picture 1000 x 625, 1.5625 times its size, between bars above and below.
        self.game.resize(1000, 700)
        scenarios.pointer_plays_a_tower(p)


if __name__ == "__main__":
    harness.main()
