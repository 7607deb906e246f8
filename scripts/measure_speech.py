"""Measures the window's speech with the Release program on a private Xvfb: start-up to the title
with and without speech-dispatcher, and key to the line spoken.

Run it with a Python 3 that has PIL (`make measure` finds one) after `make bench`:
    python3 scripts/measure_speech.py [startup|latency|all]
The speech-dispatcher is the window tests' own (tests/window/speech.py): a daemon whose output
module appends each line to a file, and a session bus whose accessibility status says a screen
reader is on. Each command prints its figures on the last lines it writes.
"""

import os
import signal
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "scripts"), os.path.join(ROOT, "tests", "support"),
                os.path.join(ROOT, "tests", "window")]
import harness  # noqa: E402
import measure  # noqa: E402
from common import solution_keys  # noqa: E402
from news import DESTINATION, count_news, move_news  # noqa: E402
from picture import START_TIMEOUT  # noqa: E402
from speech import SessionBus, SilentSocket, SpeechDaemon, speech_at  # noqa: E402


class Environment:
    """Variables set in this process for the programs started meanwhile; a context manager."""

    def __init__(self, changes):
        self.changes = changes

    def __enter__(self):
        self.saved = {name: os.environ.get(name) for name in self.changes}
        for name, value in self.changes.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value

    def __exit__(self, *exc):
        for name, value in self.saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


def changes(env):
    """What `env` sets or unsets against this process's environment."""
    found = {name: value for name, value in env.items() if os.environ.get(name) != value}
    found.update({name: None for name in os.environ if name not in env})
    return found


class NoContext:
    """No context: None."""

    def __enter__(self):
        return None

    def __exit__(self, *exc):
        pass


def lines_of_news(index, keys):
    """How many lines the news of the game's `index`th key has: the disk count's, a source's
    (the destination prompt), a move's (the counter, the prompt, the board; the last one the
    completion besides)."""
    if index == 0:
        return len(count_news(4, [[7, 6, 5, 4], [], []]))
    if index % 2 == 1:
        return len(DESTINATION)
    return len(move_news(2, [[], [], []])) + (1 if index == keys - 1 else 0)


def startup_times(runs):
    """Process start to the presented frame of the whole title screen, in seconds, `runs` times."""
    times = []
    with harness.XServer() as server:
        for _ in range(runs):
            with measure.MeasuredRun(server) as run:
                run.log.wait_for_waits(1, timeout=START_TIMEOUT)
                entries = run.log.entries()
                first_wait = next(i for i, (letter, _) in enumerate(entries) if letter == "W")
                frames = [at for letter, at in entries[:first_wait] if letter == "P"]
                times.append(frames[-1] - run.started)
                run.program.signal(signal.SIGTERM)
                run.program.wait_exit(timeout=5)
    return times


def measure_startup(runs=10):
    """The start-up as `measure.py startup` takes it, in four settings of speech."""
    settings = [
        ("no screen reader, no speech-dispatcher asked", None, None),
        ("screen reader on, speech-dispatcher running", SpeechDaemon, True),
        ("screen reader on, no speech-dispatcher", None, True),
        ("screen reader on, a daemon that never answers", SilentSocket, True),
    ]
    for what, daemon_kind, screen_reader in settings:
        with (daemon_kind() if daemon_kind else NoContext()) as daemon, \
                (SessionBus() if screen_reader else NoContext()) as bus:
            speech = daemon.env if daemon else speech_at("/nonexistent/speechd.sock")
            env = speech(dict(os.environ))
            if bus is not None:
                env = bus.env(env)
            with Environment(changes(env)):
                times = startup_times(runs)
        print("%s: median %.1f ms, worst %.1f ms (%d runs)"
              % (what, statistics.median(times) * 1e3, max(times) * 1e3, runs), flush=True)


def measure_latency():
    """A game of 4 disks typed one key at a time with speech on: from the key's arrival in the
    game (its log's K) to the first and to the last line of its news written by the daemon's
    output module."""
    keys = ["4"] + list(solution_keys(4, target=2))
    first, last = [], []
    with SpeechDaemon() as daemon, harness.XServer() as server:
        with Environment(changes(daemon.env(dict(os.environ)))):
            run = measure.MeasuredRun(server)
        with run:
            run.program.wait_for_window()
            run.log.wait_for_waits(1)
            time.sleep(measure.SETTLE)
            run.program.key("F3")
            daemon.wait_for(1)
            for key in keys:
                lines = len(daemon.lines())
                size = os.path.getsize(daemon.spoken)
                keys_before = sum(1 for letter, _ in run.log.entries() if letter == "K")
                # The first line: the moment the file grows, on this process's clock, watched
                # while xdotool still runs.
                typing = subprocess.Popen(["xdotool", "key", key], env=server.env())
                deadline = time.monotonic() + 5
                while os.path.getsize(daemon.spoken) == size and time.monotonic() < deadline:
                    pass
                grown = time.monotonic()
                typing.wait()
                expected = lines_of_news(len(first), len(keys))
                after = daemon.wait_for(lines + expected)
                time.sleep(0.05)
                finished = os.stat(daemon.spoken).st_mtime_ns / 1e9
                arrived = [at for letter, at in run.log.entries() if letter == "K"][keys_before]
                offset = time.time() - time.monotonic()
                first.append(grown - arrived)
                last.append(finished - offset - arrived)
                if len(after) < lines + expected:
                    raise RuntimeError("the news of %r was not all said" % key)
            run.program.signal(signal.SIGTERM)
            run.program.wait_exit(timeout=5)
    print("keys measured: %d" % len(first))
    print("key to the first line spoken: median %.1f ms, worst %.1f ms"
          % (statistics.median(first) * 1e3, max(first) * 1e3))
    print("key to the last line of its news spoken: median %.1f ms, worst %.1f ms"
          % (statistics.median(last) * 1e3, max(last) * 1e3))


MEASUREMENTS = {"startup": measure_startup, "latency": measure_latency}


def main(argv):
    wanted = argv[1:] or ["all"]
    names = list(MEASUREMENTS) if wanted == ["all"] else wanted
    for name in names:
        if name not in MEASUREMENTS:
            sys.exit("usage: measure_speech.py [%s|all]" % "|".join(MEASUREMENTS))
    if not os.access(measure.MEASURED, os.X_OK):
        sys.exit("measure_speech.py: %s is missing; run `make bench` first" % measure.MEASURED)
    for name in names:
        print("== %s" % name, flush=True)
        MEASUREMENTS[name]()


if __name__ == "__main__":
    main(sys.argv)
