"""The real program's bell, recorded by SDL's disk audio driver and counted tone by tone."""

import array
import os
import sys
import tempfile
import time

import harness

SAMPLE_RATE = 48000  # the program asks for mono signed 16-bit samples at 48 kHz, and gets them
LOUD = 200           # a bell peaks at 9000; the driver writes exact zeros between bells
GAP = SAMPLE_RATE * 30 // 1000  # a bell ends in 40 ms of silence: 30 ms of it part two bells
PACE = 0.3           # seconds between keys, more than the 120 ms a bell lasts


START = harness.starting_pegs(3)
# Each key, the position it leads to (None: the picture does not change), and the bells it
# rings; the page tests play it too.
SESSION = [
    (None, None, 1),                     # the disk-count prompt
    ("9", None, 1),                      # a refused count: the prompt again
    ("3", (START, None), 1),             # the board, then the move prompt
    ("1", (START, 1), 1),                # the destination is read
    ("3", ([[7, 6], [], [5]], None), 1),  # the move; the next move prompt
    ("2", None, 0),                      # an empty peg as source: refused in silence
    ("1", ([[7, 6], [], [5]], 1), 1),    # the destination is read
    ("3", None, 2),                      # disk 6 onto disk 5: the refusal, the read again
    ("0", ([[7, 6], [], [5]], None), 1),  # cancelled; the move prompt
]


def tones(path):
    """The lengths, in samples, of the separate tones in a recording."""
    samples = array.array("h")
    with open(path, "rb") as recording:
        data = recording.read()
    samples.frombytes(data[:len(data) - len(data) % 2])
    if sys.byteorder == "big":
        samples.byteswap()
    lengths, start, last = [], None, None
    for i, value in enumerate(samples):
        if abs(value) > LOUD:
            if start is None or i - last > GAP:
                if start is not None:
                    lengths.append(last - start + 1)
                start = i
            last = i
    if start is not None:
        lengths.append(last - start + 1)
    return lengths


class BellTest(harness.GameTest):
    def test_each_prompt_destination_read_and_refusal_rings_once(self):
        recording = os.path.join(self.enterContext(tempfile.TemporaryDirectory()), "bell.raw")
        self.start(audio_file=recording)
        self.expect(harness.prompt_complaint, "the disk-count prompt",
                    timeout=harness.WINDOW_TIMEOUT)
        for key, position, _ in SESSION:
            if key is None:
                continue
            time.sleep(PACE)
            self.game.type(key)
            if position is not None:
                self.expect_position(*position)
        expected = sum(bells for _, _, bells in SESSION)

        # Operation 9 closes the sound with the program: what is still queued then is lost.
        deadline = time.monotonic() + 10.0
        while len(tones(recording)) < expected and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(PACE)
        self.game.type("9")
        self.assertEqual(self.game.wait_exit(5.0), 0, self.game.error_output())

        lengths = tones(recording)
        self.assertEqual(len(lengths), expected, lengths)
        # An 80 ms tone read as 48 kHz mono: a recording in any other format would not fit.
        for length in lengths:
            self.assertAlmostEqual(length / SAMPLE_RATE, 0.080, delta=0.005)


if __name__ == "__main__":
    harness.main()
