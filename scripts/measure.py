"""Measures the Release program in a window on a private Xvfb: key to picture, start-up, idle CPU, memory, exit, and the pace of the replay and of the demonstration.

Run it with a Python 3 that has PIL (`make measure` finds one) after `make bench`:
    python3 scripts/measure.py [latency|startup|cpu|memory|exit|replay|demonstration|all] [--load] [--wayland]
Each command prints its figure on the last line it writes. With --load, every core runs a busy
loop while the replay or the demonstration is measured, which shows that its pace holds on a
loaded machine. With --wayland, the programs run on Weston nested in the Xvfb, with
WAYLAND_DISPLAY alone.
"""

import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "window")]
import harness  # noqa: E402
import weston  # noqa: E402
from common import (BusyCores, cpu_seconds, idle_share, least_moves, move_keys,  # noqa: E402
                    solution_keys, status_kib)
from facts import REPLAYED_MOVE_SECONDS  # noqa: E402
from picture import START_TIMEOUT  # noqa: E402

BUILD = os.path.join(ROOT, "build", "measure")
GAME = os.path.join(BUILD, "app", "hanoi")
MEASURED = os.path.join(BUILD, "bench", "hanoi_measured")
BARE = os.path.join(BUILD, "bench", "bare_window")

SETTLE = 1.0  # seconds for a fresh window to reach its prompt and go quiet
WAYLAND = False  # --wayland: the programs on Weston


def display_server():
    """The display the programs run on: an Xvfb, or Weston nested in one."""
    return weston.Weston() if WAYLAND else harness.XServer()


def program_on(server, binary, **options):
    return (weston.Program if WAYLAND else harness.Program)(server, binary, **options)


class Log:
    """The timestamps hanoi_measured writes: (letter, seconds on CLOCK_MONOTONIC)."""

    def __init__(self, path):
        self.path = path

    def entries(self):
        with open(self.path) as log:
            lines = log.read().splitlines()
        # A line may still be half written; only whole ones count.
        return [(line[0], int(line[2:]) / 1e9) for line in lines if len(line) > 2 and line[-1].isdigit()
                and line[1] == " "]

    def waits(self):
        return sum(1 for letter, _ in self.entries() if letter == "W")

    def wait_for_waits(self, count, timeout=10.0):
        """Until the game has begun its `count`th wait for a key."""
        deadline = time.monotonic() + timeout
        while self.waits() < count:
            if time.monotonic() > deadline:
                raise RuntimeError("the game did not come back to a prompt")
            time.sleep(0.005)


class MeasuredRun:
    """hanoi_measured on a server, writing its log to a temporary file."""

    def __init__(self, server):
        self.server = server
        self.log_file = tempfile.NamedTemporaryFile(prefix="hanoi_measure_", suffix=".log", delete=False)
        self.log_file.close()
        self.log = Log(self.log_file.name)
        os.environ["HANOI_MEASURE_LOG"] = self.log_file.name
        self.started = time.monotonic()  # just before the fork: the process's start
        self.program = program_on(server, MEASURED, name="hanoi_measured")
        del os.environ["HANOI_MEASURE_LOG"]

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.program.__exit__(*exc)
        os.unlink(self.log_file.name)


def median_and_worst(values):
    return statistics.median(values), max(values)


def key_latencies(entries):
    """For every key that ended a wait: the time to the first frame after it and to the
    frame presented before the next wait (the one showing the key's whole effect), and how many
    frames it took."""
    first, whole, counts = [], [], []
    for i, (letter, at) in enumerate(entries):
        if letter != "K" or i == 0 or entries[i - 1][0] != "W":
            continue
        frames = []
        for later_letter, later_at in entries[i + 1:]:
            if later_letter == "W":
                break
            if later_letter == "P":
                frames.append(later_at)
        else:
            continue  # the run ended before the next wait
        if frames:
            first.append(frames[0] - at)
            whole.append(frames[-1] - at)
            counts.append(len(frames))
    return first, whole, counts


def measure_latency():
    """Types a disk count and two whole games, one key at a time, each at a waiting prompt."""
    keys = ["4"]
    for _ in range(2):
        keys += list(solution_keys(4, target=2))
        keys.append("7")  # the same disk count again
    with display_server() as server, MeasuredRun(server) as run:
        run.program.wait_for_window()
        run.log.wait_for_waits(1)
        time.sleep(SETTLE)
        for key in keys:
            waits = run.log.waits()
            run.program.key(key)
            run.log.wait_for_waits(waits + 1)
            time.sleep(0.05)
        first, whole, counts = key_latencies(run.log.entries())
    if len(whole) != len(keys):
        raise RuntimeError("%d keys typed, %d measured" % (len(keys), len(whole)))
    first_median, first_worst = median_and_worst(first)
    whole_median, whole_worst = median_and_worst(whole)
    print("keys measured: %d" % len(whole))
    print("key to first changed frame: median %.2f ms, worst %.2f ms" % (first_median * 1e3, first_worst * 1e3))
    print("key to the frame with its whole effect: median %.2f ms, worst %.2f ms (target <= 18 ms)"
          % (whole_median * 1e3, whole_worst * 1e3))
    print("frames presented for a key: %.2f on average, at most %d" % (statistics.mean(counts), max(counts)))


def measure_startup(runs=10):
    """From just before the fork to the presented frame of the whole title screen."""
    from_start = []
    phases = {"to main": [], "SDL video and audio": [], "window and renderer": [],
              "first frame": [], "rest of the title screen": []}
    with display_server() as server:
        for _ in range(runs):
            with MeasuredRun(server) as run:
                run.log.wait_for_waits(1, timeout=START_TIMEOUT)
                entries = run.log.entries()
                first_wait = next(i for i, (letter, _) in enumerate(entries) if letter == "W")
                frames = [at for letter, at in entries[:first_wait] if letter == "P"]
                at = {letter: when for letter, when in reversed(entries[:first_wait])}  # the first of each
                from_start.append(frames[-1] - run.started)
                phases["to main"].append(at["M"] - run.started)
                phases["SDL video and audio"].append(at["A"] - at["M"])
                phases["window and renderer"].append(at["B"] - at["A"])
                phases["first frame"].append(frames[0] - at["B"])
                phases["rest of the title screen"].append(frames[-1] - frames[0])
                run.program.signal(signal.SIGTERM)
                run.program.wait_exit(timeout=5)
    print("runs: %d; from process start (ms): %s" % (runs, " ".join("%.0f" % (v * 1e3) for v in from_start)))
    print("medians: " + ", ".join("%s %.1f ms" % (name, statistics.median(values) * 1e3)
                                  for name, values in phases.items()))
    print("start-up to the whole title screen: median %.1f ms, worst %.1f ms (target < 200 ms)"
          % (statistics.median(from_start) * 1e3, max(from_start) * 1e3))


def measure_cpu(seconds=10.0):
    """At the disk-count prompt and at the move prompt, each after its bell has been played, with
    the sound going to SDL's disk driver, whose thread runs as a real device's does."""
    with display_server() as server, program_on(server, GAME, audio_file=os.devnull) as program:
        program.wait_for_window()
        time.sleep(SETTLE)
        at_disk_count = idle_share([program.process.pid], seconds)
        program.key("4")
        time.sleep(SETTLE)
        at_move = idle_share([program.process.pid], seconds)
    for where, (share, wakes) in (("disk-count prompt", at_disk_count), ("move prompt", at_move)):
        print("waiting at the %s: CPU %.2f %%, %.1f wake-ups a second over %.0f s"
              " (targets 0.0 %%, <= 1)" % (where, share, wakes, seconds))


def measure_memory():
    """Peak resident memory of the game at its disk-count prompt against a bare window, both up."""
    with display_server() as server, \
            program_on(server, BARE, name="bare_window") as bare, \
            program_on(server, GAME) as game:
        bare.wait_for_window()
        game.wait_for_window()
        time.sleep(SETTLE)
        if bare.process.poll() is not None or game.process.poll() is not None:
            raise RuntimeError("a program ended early:\n" + bare.error_output() + game.error_output())
        bare_peak = status_kib(bare.process.pid, "VmHWM")
        game_peak = status_kib(game.process.pid, "VmHWM")
        bare_now = status_kib(bare.process.pid, "VmRSS")
        game_now = status_kib(game.process.pid, "VmRSS")
    print("VmHWM: game %d KiB, bare window %d KiB (VmRSS %d and %d KiB)"
          % (game_peak, bare_peak, game_now, bare_now))
    print("peak memory against a bare window: %.3f (target <= 1.2)" % (game_peak / bare_peak))


def seconds_to_exit(program, ask, timeout=5.0):
    pidfd = os.pidfd_open(program.process.pid)
    try:
        asked = time.monotonic()
        ask()
        ready, _, _ = select.select([pidfd], [], [], timeout)
        ended = time.monotonic()
    finally:
        os.close(pidfd)
    if not ready:
        raise RuntimeError("the game did not end within %.0f s" % timeout)
    code = program.process.wait()
    if code != 0:
        raise RuntimeError("exit code %d" % code)
    return ended - asked


def measure_exit(runs=5):
    """From the window's close (or SIGTERM) at the disk-count prompt to the process's end."""
    results = {"close": [], "SIGTERM": []}
    with display_server() as server:
        for _ in range(runs):
            for how in results:
                with program_on(server, GAME) as program:
                    program.wait_for_window()
                    time.sleep(SETTLE)
                    ask = program.close_window if how == "close" else program.signal
                    results[how].append(seconds_to_exit(program, ask))
    for how, values in results.items():
        median, worst = median_and_worst(values)
        print("exit after %s: median %.1f ms, worst %.1f ms over %d runs"
              % ("the window's close" if how == "close" else how, median * 1e3, worst * 1e3, runs))


def time_in_window(typed, key, waits_after, load):
    """Types `typed`, then times `key` (an xdotool name) from its arrival to the game's wait
    `waits_after` waits later. Returns those seconds, the share of one core the game used
    meanwhile and the frames it presented; with `load`, a busy loop runs on every core."""
    with display_server() as server, MeasuredRun(server) as run:
        run.program.wait_for_window()
        run.log.wait_for_waits(1)
        run.program.type(typed)
        time.sleep(SETTLE)
        waits = run.log.waits()
        with BusyCores(load):
            cpu_before = cpu_seconds([run.program.process.pid])
            run.program.key(key)
            run.log.wait_for_waits(waits + waits_after, timeout=120)
            cpu_used = cpu_seconds([run.program.process.pid]) - cpu_before
        entries = run.log.entries()
    key_at = [at for letter, at in entries if letter == "K"][-1]
    back_at = [at for letter, at in entries if letter == "W"][-1]
    took = back_at - key_at
    frames = sum(1 for letter, at in entries if letter == "P" and key_at <= at <= back_at)
    return took, cpu_used / took, frames


def report_pace(what, moves, load, took, cpu, frames, per_move):
    print("%s of %d moves in the window%s: %.2f s, CPU %.1f %% of one core, %d frames presented"
          % (what, moves, " with a busy loop on each of %d cores" % (os.cpu_count() or 1) if load else "",
             took, 100.0 * cpu, frames))
    print("%s: %.3f s (target %.3f s +- 2 %%)" % (per_move, took / moves, REPLAYED_MOVE_SECONDS))


def measure_replay(load=False):
    """A replay of the 15 moves of 4 disks in the window, from the key 5 to the next prompt,
    and the CPU the game used meanwhile."""
    moves = least_moves(4, target=2, spare=3)
    took, cpu, frames = time_in_window("4" + move_keys(moves), "5", 1, load)
    report_pace("replay", len(moves), load, took, cpu, frames, "a replayed move")


def measure_demonstration(load=False):
    """The demonstration of the 15 moves of 4 disks in the window, from F2 to its stop, and the
    CPU the game used meanwhile. Its first key comes at once and the others each after a wait;
    at the finished tower a last wait ends when the next key would be due, 30 keys of the
    demonstration's pace after F2, and the demonstration stops: the game then waits for a key
    alone."""
    moves = 15
    took, cpu, frames = time_in_window("4", "F2", 2 * moves + 1, load)
    report_pace("demonstration", moves, load, took, cpu, frames, "a demonstrated move")


MEASUREMENTS = {
    "latency": measure_latency,
    "startup": measure_startup,
    "cpu": measure_cpu,
    "memory": measure_memory,
    "exit": measure_exit,
    "replay": measure_replay,
    "demonstration": measure_demonstration,
}


def main(argv):
    global WAYLAND
    load = "--load" in argv
    WAYLAND = "--wayland" in argv
    argv = [arg for arg in argv if arg not in ("--load", "--wayland")]
    wanted = argv[1:] or ["all"]
    names = list(MEASUREMENTS) if wanted == ["all"] else wanted
    for name in names:
        if name not in MEASUREMENTS:
            sys.exit("usage: measure.py [%s|all]" % "|".join(MEASUREMENTS))
    for program in (GAME, MEASURED, BARE):
        if not os.access(program, os.X_OK):
            sys.exit("measure.py: %s is missing; run `make bench` first" % program)
    for name in names:
        print("== %s" % name, flush=True)
        if name in ("replay", "demonstration"):
            MEASUREMENTS[name](load)
        else:
            MEASUREMENTS[name]()
        sys.stdout.flush()


if __name__ == "__main__":
    main(sys.argv)
