"""The hint (F1) and the demonstration (F2) in the real program: keys typed for the player, with
the bells typed keys ring; closing the window during the demonstration."""

import os
import tempfile

import harness

import bells
import scenarios


class HelpTest(harness.GameTest):
    def test_f1_twice_makes_the_first_move_and_f2_finishes_the_tower_with_the_typed_keys_bells(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording)
        scenarios.hint_twice_then_the_demonstration(p)
        # Operation 9 closes the sound with the program: what is still queued then is lost.
        bells.wait_for_tones(recording, scenarios.HELP_BELLS)
        p.type("9")
        self.assertEqual(self.game.wait_exit(scenarios.EXIT_LIMIT), 0, self.game.error_output())
        bells.assert_bells(self, bells.tones(recording), scenarios.HELP_BELLS)

    def test_closing_the_window_during_the_demonstration_ends_the_program(self):
        p = self.start()
        scenarios.start_game(p, 7)
        p.key("F2")
        p.expect_position([[7, 6, 5, 4, 3, 2], [], [1]], what="the demonstration's first move")
        self.game.close_window()
        p.expect_clean_exit()


if __name__ == "__main__":
    harness.main()
