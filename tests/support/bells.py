"""The bell as a recording of raw mono S16 samples, counted tone by tone: SDL's disk audio driver
writes one in the window, the page's script one on the page."""

import array
import sys
import time

SAMPLE_RATE = 48000  # the program asks for mono signed 16-bit samples at 48 kHz, and gets them
LOUD = 200           # a bell peaks at 9000; the recording holds exact zeros between bells
GAP = SAMPLE_RATE * 30 // 1000  # a bell ends in 40 ms of silence: 30 ms of it part two bells
PACE = 0.3           # seconds between keys, more than the 120 ms a bell lasts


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


def wait_for_tones(recording, count):
    """The tones of the recording once it holds `count` (or after 10 s) and no more come."""
    deadline = time.monotonic() + 10.0
    while len(tones(recording)) < count and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(PACE)
    return tones(recording)


def assert_bells(test, lengths, count):
    """`count` tones, each the program's own bell: 80 ms read as 48 kHz mono (a recording in any
    other format would not fit)."""
    test.assertEqual(len(lengths), count, lengths)
    for length in lengths:
        test.assertAlmostEqual(length / SAMPLE_RATE, 0.080, delta=0.005)
