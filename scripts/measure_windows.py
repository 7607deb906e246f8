"""Measures the Windows program (`make windows`) under wine in a private Xvfb: the packages' sizes,
start-up to the title screen, CPU while waiting for a key and during a replay, the replay's pace,
and memory.

Run it with a Python 3 that has PIL after `make windows`:
    python3 scripts/measure_windows.py [sizes|startup|cpu|replay|memory|all]
Each command prints its figure on the last line it writes. The program runs in a wine prefix of
its own (build/windows/wine/measure), made on the first run; the processor time counted is the
program's process and wine's server together, the two a Windows program runs as under wine.
"""

import os
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "window")]
import harness  # noqa: E402
from common import (cpu_seconds, idle_share, least_moves, move_keys, positions,  # noqa: E402
                    starting_pegs, status_kib)
from facts import REPLAYED_MOVE_SECONDS  # noqa: E402
from picture import (START_TIMEOUT, all_of, bar_gone_complaint, prompt_complaint,  # noqa: E402
                     replay_bar_complaint, showing, title_screen_complaint, wait_for_view)

BUILD = os.path.join(ROOT, "build", "windows")
GAME = os.path.join(BUILD, "tests", "windows", "wine", "hanoi")  # the program under wine_run.sh
PACKAGES = os.path.join(BUILD, "packages")
PREFIX = os.path.join(BUILD, "wine", "measure")
SETTLE = 1.0  # seconds for a fresh window to reach its prompt and go quiet


class WindowsProgram(harness.Program):
    """The program under wine, its window found and focused."""

    def __init__(self, server, **options):
        super().__init__(server, GAME, **options)

    def __enter__(self):
        self.wait_for_window()
        return self


def windows_processes():
    """The program's process and wine's server in the measuring prefix, by their command lines."""
    program, server = [], []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as file:
                command = file.read().split(b"\0")
            with open("/proc/%s/environ" % entry, "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if b"WINEPREFIX=" + PREFIX.encode() not in environment:
            continue
        name = os.path.basename(command[0].replace(b"\\", b"/"))
        if name == b"hanoi.exe":
            program.append(int(entry))
        elif name.startswith(b"wineserver"):
            server.append(int(entry))
    return program, server


def wait_for(view_ok, program, what, timeout=START_TIMEOUT):
    view, complaint = wait_for_view(program, view_ok, timeout)
    if complaint:
        raise RuntimeError("waiting for %s: %s" % (what, complaint))
    return view


def measure_sizes():
    for name in sorted(os.listdir(PACKAGES)):
        if name.endswith((".zip", ".exe")):
            size = os.path.getsize(os.path.join(PACKAGES, name))
            print("%s: %d bytes (%.2f MB)" % (name, size, size / 1e6))


def measure_startup(runs=5):
    """From the start of the program under wine, its prefix made, to the whole title screen."""
    took = []
    with harness.XServer() as server:
        for _ in range(runs):
            started = time.monotonic()
            with WindowsProgram(server) as program:
                wait_for(title_screen_complaint, program, "the title screen")
                took.append(time.monotonic() - started)
                program.close_window()
                program.wait_exit(10)
    print("runs: %d; seconds: %s" % (runs, " ".join("%.2f" % t for t in took)))
    print("start-up to the whole title screen under wine: median %.2f s, worst %.2f s"
          % (statistics.median(took), max(took)))


def measure_cpu(seconds=10.0):
    """At the disk-count prompt with the pointer over the window, then with it off the window: wine
    watches for a pointer's leaving the window that asked to hear of it (TrackMouseEvent, as SDL
    asks whenever the pointer moves in) with a timer at the hover time, 400 ms, and each of its
    turns is a round of calls to wine's server for the waiting thread. Windows itself has no timer
    for it."""
    with harness.XServer() as server, WindowsProgram(server) as program:
        wait_for(prompt_complaint, program, "the disk-count prompt")
        game, wine = windows_processes()
        # The window's middle, and the screen's corner, above the window centred on it.
        for where, point in (("over the window", ["--window", str(program.window), "100", "100"]),
                             ("off the window", ["0", "0"])):
            server.run("xdotool", "mousemove", "--sync", *point)
            time.sleep(SETTLE)
            share_game, wakes = idle_share(game, seconds)
            share_both, _ = idle_share(game + wine, seconds)
            print("waiting at the disk-count prompt, the pointer %s: the program %.2f %% of a core "
                  "and %.1f wake-ups a second, with wine's server %.2f %%, over %.0f s each"
                  % (where, share_game, wakes, share_both, seconds))


def measure_replay():
    """A replay of the 15 moves of 4 disks, from the key 5 to the bar's going, seen on screen
    shots about every 50 ms, and the CPU the program and wine's server used meanwhile."""
    moves = least_moves(4, target=2, spare=3)
    with harness.XServer() as server, WindowsProgram(server) as program:
        wait_for(prompt_complaint, program, "the disk-count prompt")
        program.type("4")
        wait_for(showing(starting_pegs(4)), program, "the first move prompt")
        program.type(move_keys(moves))
        wait_for(showing(positions(4, moves)[-1]), program, "the tower on peg 2", timeout=60)
        time.sleep(SETTLE)
        game, wine = windows_processes()
        cpu_before, started = cpu_seconds(game + wine), time.monotonic()
        program.key("5")
        wait_for(replay_bar_complaint, program, "the replay's bar")
        shown = time.monotonic()
        wait_for(all_of(bar_gone_complaint, showing(positions(4, moves)[-1])), program,
                 "the end of the replay", timeout=120)
        ended = time.monotonic()
        took = ended - started
        cpu = 100.0 * (cpu_seconds(game + wine) - cpu_before) / took
    # From the bar's showing to its going, both seen on a screen shot as late: the replay alone.
    print("replay of %d moves under wine: %.2f s from the key, %.2f s from the bar's showing; "
          "CPU %.1f %% of one core (the program and wine's server)"
          % (len(moves), took, ended - shown, cpu))
    print("a replayed move: %.3f s (target %.3f s +- 2 %%)"
          % ((ended - shown) / len(moves), REPLAYED_MOVE_SECONDS))


def measure_memory():
    with harness.XServer() as server, WindowsProgram(server) as program:
        wait_for(prompt_complaint, program, "the disk-count prompt")
        time.sleep(SETTLE)
        [game], wine = windows_processes()
        peak, now = status_kib(game, "VmHWM"), status_kib(game, "VmRSS")
        server_now = sum(status_kib(pid, "VmRSS") for pid in wine)
    print("the program's process under wine at its disk-count prompt: VmHWM %d KiB, VmRSS %d "
          "KiB; wine's server %d KiB" % (peak, now, server_now))


def main(argv):
    os.environ["WINEPREFIX"] = PREFIX
    wanted = argv[1:] or ["all"]
    commands = {"sizes": measure_sizes, "startup": measure_startup, "cpu": measure_cpu,
                "replay": measure_replay, "memory": measure_memory}
    if wanted == ["all"]:
        wanted = list(commands)
    for name in wanted:
        if name not in commands:
            sys.exit("usage: measure_windows.py [%s|all]" % "|".join(commands))
        print("== %s" % name)
        commands[name]()


if __name__ == "__main__":
    main(sys.argv)
