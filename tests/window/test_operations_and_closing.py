"""Operations 7, 8 and 9 in the real program, and closing its window at a prompt, in a replay and in a hold."""

import harness
import scenarios
from picture import START_TIMEOUT, prompt_complaint


class OperationsTest(harness.GameTest):
    def test_restart_new_disk_count_and_quit(self):
        scenarios.restart_new_disk_count_and_quit(self.start())


class ClosingTest(harness.GameTest):
    def close_and_expect_exit_code_0(self, p):
        self.game.close_window()
        p.expect_clean_exit()

    def test_at_the_disk_count_prompt(self):
        p = self.start()
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        self.close_and_expect_exit_code_0(p)

    def test_during_a_replay(self):
        p = self.start()
        scenarios.start_held_replay(p)
        p.key("space")  # two more moves to go: nearly two seconds
        self.close_and_expect_exit_code_0(p)

    def test_during_a_hold(self):
        p = self.start()
        scenarios.held_replay_stays_held(p)
        self.close_and_expect_exit_code_0(p)


if __name__ == "__main__":
    harness.main()
