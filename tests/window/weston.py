"""The real program on Wayland: a Weston compositor nested in a private Xvfb, typed at through its X window."""

import os
import re
import subprocess
import tempfile
import time

import harness  # puts tests/support on the path
from picture import START_TIMEOUT

from PIL import Image


class Weston:
    """Weston on its X11 backend in an Xvfb of its own, with its socket in a private runtime
    folder; a context manager with the XServer's interface for the harness. Its programs get
    WAYLAND_DISPLAY and no DISPLAY; keys and clicks go through its X window, whose seat hands
    them to the focused client; screenshots come from Weston itself (weston-screenshooter, which
    it allows with --debug). Its headless backend will not do: it has no seat."""

    SOCKET = "wayland-hanoi"

    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        self.x = harness.XServer("%dx%dx24" % (width, height))
        self.display = None
        self.process = None

    def __enter__(self):
        self.x.__enter__()
        self.display = self.x.display
        self.runtime = tempfile.TemporaryDirectory(prefix="hanoi-wayland-")
        os.chmod(self.runtime.name, 0o700)
        self.log = tempfile.TemporaryFile()
        env = self.x.env()
        env["XDG_RUNTIME_DIR"] = self.runtime.name
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--debug", "--no-config",
             "--idle-time=0", "--socket=" + self.SOCKET,
             "--width=%d" % self.width, "--height=%d" % self.height],
            env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self._wait_until_ready()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _wait_until_ready(self):
        found = self.x.run("xdotool", "search", "--sync", "--onlyvisible", "--class",
                           "^Weston Compositor$", timeout=START_TIMEOUT)
        self.window = int(found.split()[0])
        # There is no X window manager: Weston's window keeps the focus once it has it.
        self.x.run("xdotool", "windowfocus", "--sync", str(self.window))
        # Weston moves its pointer by the X pointer's moves, within its output: after a move to
        # the far corner and one to the near corner both pointers stand at (0, 0), and from
        # there Weston's follows the X pointer. Then out of the way, over the panel: Weston
        # draws it into its screenshots.
        self.x.run("xdotool", "mousemove", "--sync", str(self.width - 1), str(self.height - 1),
                   "mousemove", "--sync", "0", "0", "mousemove", "--sync", str(self.width // 2), "1")
        deadline = time.monotonic() + START_TIMEOUT
        while "background for output" not in self.scene_graph():
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("Weston did not start its shell:\n" + self.output())
            time.sleep(0.1)

    def __exit__(self, *exc):
        if self.process is not None:
            harness.stop(self.process)
        self.x.__exit__(*exc)
        self.log.close()
        self.runtime.cleanup()

    def output(self):
        """What Weston has written so far."""
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def env(self):
        """The environment of a program on this compositor: Wayland alone. LeakSanitizer stays
        off there: SDL unloads Mesa's driver and libdecor's plugin before it reports, and leaks
        of an unloaded library cannot be told apart by name (the X11 runs check the program)."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env["WAYLAND_DISPLAY"] = self.SOCKET
        env["XDG_RUNTIME_DIR"] = self.runtime.name
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        return env

    def run(self, *args, timeout=10.0):
        """A tool on the X server under Weston (xdotool types into Weston's window)."""
        return self.x.run(*args, timeout=timeout)

    def wayland_run(self, *args, cwd=None, timeout=10.0):
        return subprocess.run(list(args), env=self.env(), cwd=cwd, check=True, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout

    def scene_graph(self):
        return self.wayland_run("weston-debug", "scene-graph").decode("utf-8", "replace")

    def views(self, pid=None):
        """The views on the screen, top first, of process `pid` or of all: (pid, role,
        description, (x1, y1, x2, y2))."""
        found = []
        for match in re.finditer(r"View \d+ \(role ([^,]*), PID (\d+), [^,]*, (.*), 0x[0-9a-f]+\):\n"
                                 r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)",
                                 self.scene_graph()):
            if pid is None or int(match.group(2)) == pid:
                found.append((int(match.group(2)), match.group(1), match.group(3),
                              tuple(int(match.group(i)) for i in range(4, 8))))
        return found

    def screenshot(self):
        with tempfile.TemporaryDirectory() as folder:
            self.wayland_run("weston-screenshooter", cwd=folder)
            [name] = os.listdir(folder)
            with Image.open(os.path.join(folder, name)) as shot:
                return shot.convert("RGB")


class Program(harness.Program):
    """The built program on Weston."""

    def toplevel(self):
        """The window's title, app id and place on the screen, or None while it is not shown."""
        for _, role, description, place in self.server.views(self.process.pid):
            match = re.fullmatch(r"top-level window '(.*)' of (.*)", description)
            if role == "xdg_toplevel" and match:
                return match.group(1), match.group(2), place
        return None

    def wait_for_window(self):
        """Weston gives a new window the keyboard focus as it shows it."""
        deadline = time.monotonic() + START_TIMEOUT
        while self.toplevel() is None:
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("no window on Weston:\n" + self.error_output())
            time.sleep(0.1)
        return self.toplevel()

    def close_window(self):
        """A click on the close button, the rightmost square of the title bar that libdecor
        draws above the window, where Weston's panel leaves it uncovered: Weston places a new
        window by its own surface, and the bar above it may reach under the panel."""
        _, _, (left, top, right, _) = self.toplevel()
        views = self.server.views()
        bars = [place for pid, role, _, place in views
                if pid == self.process.pid and role == "wl_subsurface" and place[3] == top
                and place[0] <= left and place[2] >= right]
        if not bars:
            raise RuntimeError("the window has no title bar")
        side = top - bars[0][1]
        uncovered = max([bars[0][1]] + [place[3] for _, _, description, place in views
                                        if description.startswith("panel for output")])
        if uncovered >= top:
            raise RuntimeError("the window's title bar is under Weston's panel")
        self.server.run("xdotool", "mousemove", "--sync", str(right - side // 2),
                        str((uncovered + top) // 2), "click", "1")
