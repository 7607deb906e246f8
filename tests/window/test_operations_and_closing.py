"""Operations 7, 8 and 9 in the real program, and closing its window at a prompt, in a replay and in a hold."""

import time

import harness
from harness import BOARD_AREA, PALETTE_RGB, WINDOW_TIMEOUT, all_of, showing

EXIT_LIMIT = 5.0  # seconds; only a hang is this slow
REPLAY_BAR_POINT = (52, 366)  # a corner of the bar, clear of its notice


def replaying(view):
    if view.at(*REPLAY_BAR_POINT) != PALETTE_RGB[15]:
        return "no replay bar"
    return None


class OperationsTest(harness.GameTest):
    def test_restart_new_disk_count_and_quit(self):
        fresh = self.start_game(3)
        self.play("13", [[7, 6], [], [5]])
        restarted = self.play("7", harness.starting_pegs(3))
        self.assert_same_area(fresh, restarted, BOARD_AREA, "the board after operation 7")

        self.game.type("8")
        self.expect(all_of(harness.prompt_complaint, showing([[], [], []])),
                    "the title screen asking for the disk count")
        # A refused count is asked again; the next one is taken.
        self.game.type("1")
        self.game.type("5")
        self.expect_position(harness.starting_pegs(5))

        self.game.type("9")
        self.assertEqual(self.game.wait_exit(EXIT_LIMIT), 0, self.game.error_output())
        self.assertEqual(self.game.error_output(), "")


class ClosingTest(harness.GameTest):
    def close_and_expect_exit_code_0(self):
        self.game.close_window()
        self.assertEqual(self.game.wait_exit(EXIT_LIMIT), 0, self.game.error_output())
        self.assertEqual(self.game.error_output(), "")

    def start_held_replay(self):
        """A replay of three moves, held at the end of its first: a space typed with the 5 is
        read there, however slowly the machine runs."""
        self.start_game(3)
        for keys, pegs in (("13", [[7, 6], [], [5]]), ("12", [[7], [6], [5]]),
                           ("32", [[7], [6, 5], []])):
            self.play(keys, pegs)
        self.game.type("5 ")
        held = all_of(replaying, showing([[7, 6], [], [5]]))
        self.expect(held, "the replay held at the end of move 1")
        return held

    def test_at_the_disk_count_prompt(self):
        self.start()
        self.expect(harness.prompt_complaint, "the disk-count prompt", timeout=WINDOW_TIMEOUT)
        self.close_and_expect_exit_code_0()

    def test_during_a_replay(self):
        self.start_held_replay()
        self.game.key("space")  # two more moves to go: nearly two seconds
        self.close_and_expect_exit_code_0()

    def test_during_a_hold(self):
        held = self.start_held_replay()
        # A replayed move takes about a second; held, the picture stays as it is.
        time.sleep(2.0)
        self.expect(held, "the replay still held at move 1", timeout=0)
        self.close_and_expect_exit_code_0()


if __name__ == "__main__":
    harness.main()
