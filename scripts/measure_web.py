"""Measures the browser edition (build/web, from `make web`) in Debian's headless Chromium on the
loopback: what the first load transfers, navigation to the whole title screen, key to the changed
canvas, the pace of the replay and of the demonstration (with --load, every core busy meanwhile),
and the page's CPU while it waits for a key. With --engine=firefox or
--engine=webkit, the same in Debian's Firefox ESR or WebKitGTK (the CPU of its page's process
where the engine has one to tell apart; Chromium's task metrics only in Chromium).

Run with a Python 3 that has PIL (the page harness needs it), or `make measure-web`:
    python3 scripts/measure_web.py [--engine=chromium|firefox|webkit] [--load] [--profile]
        [size|startup|latency|replay|demonstration|cpu|all]
Each command prints its figure on the last line it writes. With --profile, the replay and the
demonstration are profiled as well (perf, from `sh scripts/setup.sh measure`): the browser's
processor time by its threads (the page's main thread, its compositor, Mesa's llvmpipe) and
by the code they run (the JIT's, the engine's library), in per cent of one core.
"""

import collections
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "web")]
import web_harness  # noqa: E402
from web_harness import Page, QuietHandler, SiteServer, WebProgram  # noqa: E402

from common import (BusyCores, cpu_seconds, cpu_shares, least_moves, solution_keys,  # noqa: E402
                    starting_pegs)
from facts import REPLAYED_MOVE_SECONDS  # noqa: E402
from picture import prompt_complaint, showing, title_screen_complaint, wait_for_view  # noqa: E402

SITE = os.path.join(ROOT, "build", "web")

# Timestamps on the page's own clock (performance.now()): each picture put on the canvas, the
# animation frame that first showed it, and each key as the page received it.
RECORDER = """
window.__puts = []; window.__frames = []; window.__keys = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function (...args) {
  const at = performance.now();
  window.__puts.push(at);
  requestAnimationFrame(() => window.__frames.push([at, performance.now()]));
  return put.apply(this, args);
};
window.addEventListener('keydown', (event) => window.__keys.push(event.timeStamp), true);
"""


def title_complaint(view):
    return title_screen_complaint(view) or prompt_complaint(view)


def wait_for(page, accept, what, timeout=30.0):
    view, complaint = wait_for_view(page, accept, timeout)
    if complaint:
        raise RuntimeError("waiting for %s: %s" % (what, complaint))
    return view


def gzip_size(path):
    with open(path, "rb") as file:
        return len(gzip.compress(file.read(), compresslevel=6))


def measure_size():
    """Every file the first visit fetches (the service worker's too), gzipped as a host would."""
    fetched = []

    class Logging(QuietHandler):
        def do_GET(self):
            fetched.append(self.path.split("?")[0])
            super().do_GET()

    with SiteServer(SITE, Logging) as site, WebProgram(site.url) as page:
        wait_for(page, title_complaint, "the title screen")
        page.eval("navigator.serviceWorker.ready")
        time.sleep(1.0)
    total_raw = total_gzip = 0
    for path in sorted(set(fetched)):
        file = os.path.join(SITE, path.lstrip("/") or "index.html")
        raw, packed = os.path.getsize(file), gzip_size(file)
        total_raw += raw
        total_gzip += packed
        print("  %-22s %7d bytes, %6d gzip (fetched %d times)"
              % (path, raw, packed, fetched.count(path)))
    print("first load: %d files, %.1f KB, %.1f KB gzip"
          % (len(set(fetched)), total_raw / 1000, total_gzip / 1000))


class Recording(QuietHandler):
    """Serves the page with the recorder ahead of its own scripts, for an engine that cannot run a
    script in a page before the page's own."""

    def do_GET(self):
        if self.path.split("?")[0] not in ("/", "/index.html"):
            return super().do_GET()
        with open(os.path.join(self.directory, "index.html"), "rb") as file:
            page = file.read().replace(b"<head>", b"<head><script>%s</script>" % RECORDER.encode(), 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)


def recorded_site():
    """The page's server, and the recorder for WebProgram's init where the engine runs it."""
    if web_harness.ENGINE == "webkit":
        return SiteServer(SITE, Recording), None
    return SiteServer(SITE), RECORDER


def measure_startup(runs=10):
    """Navigation start to the put of the whole title screen, in a fresh browser each time;
    then once more from the service worker's cache."""
    cold, warm = [], []
    server, init = recorded_site()
    with server as site:
        for _ in range(runs):
            with WebProgram(site.url, init=init) as page:
                wait_for(page, title_complaint, "the title screen")
                cold.append(page.eval("__puts[__puts.length - 1]"))
                page.eval("navigator.serviceWorker.ready.then(() => new Promise((r) => setTimeout(r, 300)))")
                page.command("reload")
                wait_for(page, title_complaint, "the title screen again")
                warm.append(page.eval("__puts[__puts.length - 1]"))
    print("first visit, %d runs: median %.0f ms, worst %.0f ms" % (runs, statistics.median(cold), max(cold)))
    print("from the service worker: median %.0f ms, worst %.0f ms" % (statistics.median(warm), max(warm)))
    print("startup: median %.0f ms, worst %.0f ms" % (statistics.median(cold), max(cold)))


def measure_latency():
    """Each key of a four-disk solution to the first put after it, and to the frame showing it;
    to the last put (the key's whole effect), and how many puts it took."""
    to_put, to_frame, to_whole, counts = [], [], [], []
    server, init = recorded_site()
    with server as site, WebProgram(site.url, init=init) as page:
        wait_for(page, title_complaint, "the title screen")
        page.type("4")
        wait_for(page, showing(starting_pegs(4)), "four disks")
        for key in solution_keys(4):
            before = page.eval("__puts.length")
            page.type(key)
            time.sleep(0.15)
            key_at, puts, frames = page.eval("[__keys[__keys.length - 1], __puts.slice(%d), __frames]" % before)
            if not puts:
                raise RuntimeError("key %s changed nothing" % key)
            to_put.append(puts[0] - key_at)
            to_frame.append(next(frame for at, frame in frames if at == puts[0]) - key_at)
            to_whole.append(puts[-1] - key_at)
            counts.append(len(puts))
    print("key to the put of the changed picture, %d keys: median %.1f ms, worst %.1f ms"
          % (len(to_put), statistics.median(to_put), max(to_put)))
    print("key to the frame that shows it: median %.1f ms, worst %.1f ms"
          % (statistics.median(to_frame), max(to_frame)))
    print("key to the put of its whole effect: median %.1f ms, worst %.1f ms; %.2f puts a key on "
          "average, at most %d" % (statistics.median(to_whole), max(to_whole),
                                   statistics.mean(counts), max(counts)))
    print("latency: median %.1f ms, worst %.1f ms to the frame" % (statistics.median(to_frame), max(to_frame)))


# What marks the process that runs the page's script, in each engine's command lines.
PAGE_PROCESS = {"chromium": b"--type=renderer ", "firefox": b"-isForBrowser", "webkit": b"WebKitWebProcess"}
BROWSER = {"chromium": b"chromium", "firefox": b"firefox", "webkit": b"WebKit"}


def browser_pids(page, renderer=False):
    """The browser's processes under the page's driver; with `renderer`, those that run pages."""
    found = []
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or not descends_from(int(pid), page.process.pid):
            continue
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as file:
                command = file.read()  # Chromium rewrites it as one line
        except OSError:
            continue
        if BROWSER[web_harness.ENGINE] in command and (
                not renderer or PAGE_PROCESS[web_harness.ENGINE] in command):
            found.append(int(pid))
    return found


def descends_from(pid, ancestor):
    while pid > 1:
        if pid == ancestor:
            return True
        try:
            with open("/proc/%d/stat" % pid) as file:
                pid = int(file.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            return False
    return False


PROFILE = False  # --profile: perf samples the browser while the replay or demonstration runs
PROFILE_HZ = 999


def profile_start(pids, seconds, path):
    """perf sampling the processes `pids` (every thread of each) for `seconds`, into `path`."""
    if not shutil.which("perf"):
        sys.exit("measure_web.py: --profile needs perf; run `sh scripts/setup.sh measure`")
    return subprocess.Popen(["perf", "record", "-q", "-F", str(PROFILE_HZ), "-o", path,
                             "-p", ",".join(str(pid) for pid in pids), "--", "sleep", str(seconds)],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def thread_kind(thread):
    """The threads that a browser's cost falls on, by the name perf gives them (15 characters of
    it: WebKit's "ThreadedCompositor" is "eadedCompositor", Chromium's "VizCompositorThread"
    "VizCompositorTh")."""
    if thread.startswith("llvmpipe"):
        return "Mesa's llvmpipe (software GL)"
    if "Compositor" in thread:
        return "the compositors' threads"
    if thread.startswith(("WebKitWebProces", "CrRendererMain", "Web Content", "Isolated Web Co")):
        return "the page's main thread"
    return "the rest"


def profile_report(path, seconds):
    """The profile's samples by kind of thread and, in the page's main thread, by code, each in
    per cent of one core."""
    report = subprocess.run(["perf", "report", "-i", path, "--no-children", "-g", "none",
                             "--sort", "comm,dso", "--stdio", "-F", "sample,comm,dso",
                             "--field-separator=\t"],
                            capture_output=True, text=True).stdout
    by_thread, in_main, rest = collections.Counter(), collections.Counter(), collections.Counter()
    for line in report.splitlines():
        fields = [field.strip() for field in line.split("\t")]
        if line.startswith("#") or len(fields) != 3 or not fields[0].isdigit():
            continue
        samples, thread, code = int(fields[0]), fields[1], fields[2]
        kind = thread_kind(thread)
        by_thread[kind] += samples
        if kind == "the rest":
            rest[thread] += samples
        if kind == "the page's main thread":
            in_main["JIT code (the WebAssembly and the page's script)" if code.startswith("[JIT]")
                    else "the kernel" if code.startswith("[kernel") else code] += samples
    core = PROFILE_HZ * seconds / 100.0  # the samples of one busy core, per cent
    total = sum(by_thread.values())
    print("profile: %.1f %% of one core sampled over %.0f s" % (total / core, seconds))
    for kind, samples in by_thread.most_common():
        print("  %-45s %5.1f %% of one core (%.0f %% of the samples)"
              % (kind, samples / core, 100.0 * samples / max(total, 1)))
    for code, samples in in_main.most_common(4):
        print("    main thread in %-40s %5.2f %% of one core" % (code, samples / core))
    print("    the rest: %s" % ", ".join("%s %.1f %%" % (thread, samples / core)
                                        for thread, samples in rest.most_common(4)))


def time_on_page(disks, solved, start, load=False):
    """The page with `disks` disks (carried to peg 3 first when `solved`): from the key that
    `start(page)` sends to the last picture put within the time a replay of the least moves takes
    and 2 s more. Returns those seconds, the CPU of the page's processes and of all of the
    browser meanwhile, and the pictures put on the canvas; with `load`, a busy loop runs on
    every core."""
    moves = len(least_moves(disks))
    server, init = recorded_site()
    with server as site, WebProgram(site.url, init=init) as page:
        wait_for(page, title_complaint, "the title screen")
        page.type(str(disks))
        wait_for(page, showing(starting_pegs(disks)), "the disks")
        if solved:
            page.type(solution_keys(disks))
            wait_for(page, showing([[], [], starting_pegs(disks)[0]]), "the solved tower")
        time.sleep(0.5)
        renderers, everything = browser_pids(page, renderer=True), browser_pids(page)
        with BusyCores(load):
            before = page.eval("__puts.length")
            begun = cpu_seconds(renderers), cpu_seconds(everything), time.monotonic()
            start(page)
            profile = tempfile.NamedTemporaryFile(suffix=".perf") if PROFILE else None
            if profile:
                sampler = profile_start(everything, moves * REPLAYED_MOVE_SECONDS, profile.name)
            time.sleep(moves * REPLAYED_MOVE_SECONDS + 2.0)
            wall = time.monotonic() - begun[2]
            renderer_cpu = (cpu_seconds(renderers) - begun[0]) / wall
            all_cpu = (cpu_seconds(everything) - begun[1]) / wall
        key_at, puts = page.eval("[__keys[__keys.length - 1], __puts.slice(%d)]" % before)
    if profile:
        sampler.wait()
        profile_report(profile.name, moves * REPLAYED_MOVE_SECONDS)
        profile.close()
    return (puts[-1] - key_at) / 1000, renderer_cpu, all_cpu, len(puts)


def report_pace(what, per_move, moves, load, renderer_cpu, all_cpu, puts):
    print("CPU during the %s%s: page processes %.1f %%, all of the browser %.1f %%; %d pictures "
          "put on the canvas"
          % (what, " with a busy loop on each of %d cores" % (os.cpu_count() or 1) if load else "",
             100 * renderer_cpu, 100 * all_cpu, puts))
    print("%s: %.3f s a move over %d moves (%+.1f %% from %.3f s)"
          % (what, per_move, moves, 100 * (per_move / REPLAYED_MOVE_SECONDS - 1),
             REPLAYED_MOVE_SECONDS))


def measure_replay(disks=4):
    """A replay of the least-move solution: key 5 to the last put of the replay, per move; and
    the renderer's CPU meanwhile."""
    moves = len(least_moves(disks))
    took, renderer_cpu, all_cpu, puts = time_on_page(disks, True, lambda page: page.type("5"))
    report_pace("replay", took / moves, moves, False, renderer_cpu, all_cpu, puts)


def measure_demonstration(disks=4, load=False):
    """The demonstration of the least-move solution from the start: F2 to the last put, which
    shows the last move's second key, 2n - 1 keys of the demonstration's pace after the first (that one comes at
    once); per move, and the renderer's CPU meanwhile. With `load`, every core runs a busy loop."""
    moves = len(least_moves(disks))
    took, renderer_cpu, all_cpu, puts = time_on_page(disks, False, lambda page: page.key("F2"),
                                                     load)
    report_pace("demonstration", took / (moves - 0.5), moves, load, renderer_cpu, all_cpu, puts)


def idle_cpu(page, seconds):
    """The CPU of the page's renderers and of all of its Chromium over `seconds`, in per cent."""
    return cpu_shares([browser_pids(page, renderer=True), browser_pids(page)], seconds)


def measure_cpu(seconds=10.0):
    """The renderer's CPU, and the page's main-thread task time, while the game waits for a key;
    against the same Chromium showing an empty page."""
    with Page("about:blank") as page:
        time.sleep(1.0)
        renderer_cpu, all_cpu = idle_cpu(page, seconds)
        print("an empty page for %.0f s: renderers %.2f %% CPU, all of Chromium %.2f %%"
              % (seconds, renderer_cpu, all_cpu))
    with SiteServer(SITE) as site, WebProgram(site.url) as page:
        wait_for(page, title_complaint, "the title screen")
        results = []
        for what, key, accept in (("the disk count", None, None),
                                  ("a move", "3", showing(starting_pegs(3)))):
            if key:
                page.type(key)
                wait_for(page, accept, what)
            time.sleep(1.0)
            metrics = "metrics" in page.abilities
            tasks = page.command("metrics")["TaskDuration"] if metrics else 0.0
            renderer_cpu, all_cpu = idle_cpu(page, seconds)
            tasks = page.command("metrics")["TaskDuration"] - tasks if metrics else float("nan")
            print("waiting at %s for %.0f s: renderers %.2f %% CPU, all of Chromium %.2f %%, "
                  "the page's main-thread tasks %.3f %%"
                  % (what, seconds, renderer_cpu, all_cpu, abs(100 * tasks / seconds)))
            results.append(renderer_cpu)
    print("cpu: renderers %s %% while waiting" % "; ".join("%.2f" % r for r in results))


COMMANDS = {"size": measure_size, "startup": measure_startup, "latency": measure_latency,
            "replay": measure_replay, "demonstration": measure_demonstration, "cpu": measure_cpu}


def main():
    global PROFILE
    args = sys.argv[1:]
    load = "--load" in args
    PROFILE = "--profile" in args
    for arg in list(args):
        if arg.startswith("--engine="):
            web_harness.ENGINE = arg.split("=", 1)[1]
            args.remove(arg)
        elif arg in ("--load", "--profile"):
            args.remove(arg)
    which = args[0] if args else "all"
    if which != "all" and which not in COMMANDS:
        sys.exit("usage: measure_web.py [%s|all]" % "|".join(COMMANDS))
    for name, command in COMMANDS.items():
        if which in (name, "all"):
            print("== %s" % name)
            if name == "demonstration":
                command(load=load)
            else:
                command()


if __name__ == "__main__":
    main()
