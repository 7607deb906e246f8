"""The real program's bell, recorded by SDL's disk audio driver and counted tone by tone."""

import os
import tempfile

import harness

import bells
import scenarios
from picture import START_TIMEOUT, prompt_complaint


class BellTest(harness.GameTest):
    def test_each_prompt_destination_read_and_refusal_rings_once(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        p = self.start(audio_file=recording)
        p.expect(prompt_complaint, "the disk-count prompt", timeout=START_TIMEOUT)
        scenarios.play_bell_steps(p, [step for step in scenarios.BELL_SESSION if step[0] is not None])
        expected = sum(bells for _, _, bells in scenarios.BELL_SESSION)

        # Operation 9 closes the sound with the program: what is still queued then is lost.
        bells.wait_for_tones(recording, expected)
        p.type("9")
        self.assertEqual(self.game.wait_exit(5.0), 0, self.game.error_output())
        bells.assert_bells(self, bells.tones(recording), expected)


if __name__ == "__main__":
    harness.main()
