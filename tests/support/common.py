"""What the tests and the measuring scripts share: the positions and key scripts of the games
they play, the CPU, wake-ups and memory of processes (from /proc), busy cores, and a make of their
own."""

import os
import subprocess
import tempfile
import time


def starting_pegs(disks):
    """The pegs after the disk count: sizes bottom first, the widest being 7."""
    return [list(range(7, 7 - disks, -1)), [], []]


def least_moves(disks, source=1, target=3, spare=2):
    """The least moves that carry `disks` from `source` to `target`, as (from, to) pairs."""
    if disks == 0:
        return []
    return (least_moves(disks - 1, source, spare, target) + [(source, target)]
            + least_moves(disks - 1, spare, target, source))


def move_keys(moves):
    """The keys that make `moves`: the two peg numbers of each."""
    return "".join("%d%d" % move for move in moves)


def solution_keys(disks, target=3):
    """The keys of the least moves that carry the tower of `disks` from peg 1 to `target`."""
    return move_keys(least_moves(disks, 1, target, 5 - target))


def positions(disks, moves):
    """The pegs after each of `moves`, from the starting position of `disks` disks."""
    pegs = starting_pegs(disks)
    after = []
    for source, target in moves:
        pegs[target - 1].append(pegs[source - 1].pop())
        after.append([list(peg) for peg in pegs])
    return after


# The game that the screenshots of the window and of the page show: four disks, the two smallest
# carried to peg 2, then the next one taken up from peg 1, shown chosen while the destination
# prompt waits; and the pegs it leads to, with the peg whose top disk is chosen.
SCREENSHOT_KEYS = "4" + "13" + "12" + "32" + "1"
SCREENSHOT_POSITION = ([[7, 6], [5, 4], []], 1)


CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pids):
    """The processor time, user and system, that the processes `pids` have used so far; one that
    has ended counts nothing."""
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as file:
                fields = file.read().rsplit(")", 1)[1].split()
            total += (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime and stime
        except OSError:
            pass
    return total


def cpu_shares(groups, seconds):
    """The CPU that each group of processes uses over the next `seconds`, in per cent of a core."""
    before, started = [cpu_seconds(pids) for pids in groups], time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - started
    return [100.0 * (cpu_seconds(pids) - used) / wall for pids, used in zip(groups, before)]


def wake_ups(pids):
    """The context switches of all the threads of the processes `pids` so far: each is one
    wake-up."""
    total = 0
    for pid in pids:
        for task in os.listdir("/proc/%d/task" % pid):
            try:
                with open("/proc/%d/task/%s/status" % (pid, task)) as status:
                    for line in status:
                        if line.startswith(("voluntary_ctxt_switches:",
                                            "nonvoluntary_ctxt_switches:")):
                            total += int(line.split()[1])
            except FileNotFoundError:
                pass  # the thread has ended
    return total


def idle_share(pids, seconds):
    """The CPU, in per cent of a core, and the wake-ups a second of the processes `pids` together
    over the next `seconds`."""
    wakes_before = wake_ups(pids)
    [share] = cpu_shares([pids], seconds)
    return share, (wake_ups(pids) - wakes_before) / seconds


def status_kib(pid, field):
    """A size in KiB from the process's /proc status: VmHWM, VmRSS..."""
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise LookupError(field)


class BusyCores:
    """A busy loop on every core while it is open."""

    def __init__(self, active):
        self.loops = []
        self.active = active

    def __enter__(self):
        if self.active:
            self.loops = [subprocess.Popen(["sh", "-c", "while :; do :; done"])
                          for _ in range(os.cpu_count() or 1)]
        return self

    def __exit__(self, *exc):
        for loop in self.loops:
            loop.kill()
            loop.wait()


# The variables the game reads, as gettext does, for the language of its texts.
LANGUAGE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def asking_for(env, locale):
    """`env`, changed to ask programs for the language of `locale` alone, whatever it asked for
    before: "C.UTF-8" for the game's own texts, Japanese, "en_US.UTF-8" for English."""
    for name in LANGUAGE_VARIABLES:
        env.pop(name, None)
    env["LANG"] = locale
    return env


_compiled_locales = None


def compiled_locale(locale):
    """The folder (for LOCPATH) that holds `locale` ("ja_JP.UTF-8") compiled with localedef from
    the machine's sources, for a program that takes its language from its locale: the tests use
    none of the machine's own locales. Compiled once in a test's run."""
    global _compiled_locales
    if _compiled_locales is None:
        _compiled_locales = tempfile.TemporaryDirectory(prefix="hanoi-locales-")
    folder = _compiled_locales.name
    if not os.path.isdir(os.path.join(folder, locale)):
        name = locale.split(".")[0].split("@")[0]
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8", os.path.join(folder, locale)],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
    return folder


def own_make_environment():
    """The environment for a make of its own: none of the flags of a make that may be running
    the tests (its jobserver, its -j, its level)."""
    env = dict(os.environ)
    for name in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL"):
        env.pop(name, None)
    return env


def run_own_make(*args, timeout):
    """make with `args`, in an environment of its own; its output comes back with the result."""
    return subprocess.run(["make", *args], env=own_make_environment(), stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True, timeout=timeout)
