"""Drives the real program in a window on a private Xvfb: the program as the shared scenarios
play it (scenarios.Player), its window's close, signals, and the windows on the server."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import scenarios  # noqa: E402
from common import asking_for  # noqa: E402
from picture import START_TIMEOUT, PlaneView  # noqa: E402

from PIL import Image  # noqa: E402

# The game's texts are in the language the environment asks for: every program these tests start
# asks for the game's own, Japanese, which the tests read, unless a test asks for another.
asking_for(os.environ, "C.UTF-8")


def stop(process):
    """Asks `process` to end, and makes it end when it is still there 5 s later."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class XServer:
    """An Xvfb of its own on the first free display; a context manager."""

    def __init__(self, size="1280x1024x24"):
        self.size = size
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        return self

    def __exit__(self, *exc):
        stop(self.process)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        # The desktop's session bus would tell the game whether its screen reader is on, and the
        # game would speak aloud there; a test that wants a bus gives the game one of its own.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        return env

    def run(self, *args, timeout=10.0):
        return subprocess.run(list(args), env=self.env(), check=True, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout

    def screenshot(self):
        png = self.run("import", "-window", "root", "png:-")
        with tempfile.TemporaryFile() as buffer:
            buffer.write(png)
            buffer.seek(0)
            return Image.open(buffer).convert("RGB")


class Program:
    """The built program on an XServer, with stderr kept. `audio_file` makes the bell go to
    that file as raw mono S16 samples (SDL's disk audio driver); otherwise sound is discarded.
    `environment`, when given, makes the program's environment of the server's; `stderr`, when
    given, is where its stderr goes in place of the file kept."""

    def __init__(self, server, binary, audio_file=None, name="hanoi", environment=None,
                 stderr=None):
        self.server = server
        self.name = name
        self.stderr = tempfile.TemporaryFile()
        env = server.env()
        if environment is not None:
            env = environment(env)
        if audio_file is None:
            env["SDL_AUDIODRIVER"] = "dummy"
        else:
            env["SDL_AUDIODRIVER"] = "disk"
            env["SDL_DISKAUDIOFILE"] = str(audio_file)
        self.process = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL,
                                        stderr=self.stderr if stderr is None else stderr)
        self.window = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_window(self):
        # Shown, not only made: SDL makes its window hidden, and one not yet shown takes no focus.
        found = self.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "^%s$" % self.name, timeout=START_TIMEOUT)
        self.window = int(found.split()[0])
        # Keys typed through XTEST go to the focused window; there is no window manager.
        self.server.run("xdotool", "windowfocus", "--sync", str(self.window))
        return self.window

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "30", text)

    def key(self, *names):
        self.server.run("xdotool", "key", "--delay", "30", *names)

    def prepare_to_commit(self, characters):
        """Keys of their own for characters that no key of a plain keyboard has."""
        self.committed = dict(zip(characters, give_keys(self.server.display, characters)))

    def commit(self, character):
        """A character that no key of a plain keyboard has, as an input method commits it
        (prepared by prepare_to_commit)."""
        self.key(self.committed[character])

    def screenshot(self):
        return self.server.screenshot()

    def drag(self, start, end):
        """The mouse's primary button pressed at the picture's point `start`, moved and let go at
        `end`."""
        view = PlaneView(self.screenshot())
        points = [(str(int(view.left + (x + 0.5) * view.scale_x)),
                   str(int(view.top + (y + 0.5) * view.scale_y))) for x, y in (start, end)]
        self.server.run("xdotool", "mousemove", "--sync", *points[0], "mousedown", "1",
                        "mousemove", "--sync", *points[1], "mouseup", "1")

    def press(self, x, y, button="primary"):
        """The mouse's "primary" or "secondary" button clicked at the picture's point (x, y),
        wherever and however large the window shows the picture."""
        view = PlaneView(self.screenshot())
        self.server.run("xdotool", "mousemove", "--sync",
                        str(int(view.left + (x + 0.5) * view.scale_x)),
                        str(int(view.top + (y + 0.5) * view.scale_y)),
                        "click", "1" if button == "primary" else "3")

    def resize(self, width, height):
        """The window made `width` x `height` pixels, as a window manager would."""
        self.server.run("xdotool", "windowsize", "--sync", str(self.window), str(width),
                        str(height))

    def close_window(self):
        """What a window manager does when the player clicks the close button."""
        send_delete_window(self.server.display, self.window)

    def signal(self, number=signal.SIGTERM):
        self.process.send_signal(number)

    def wait_exit(self, timeout):
        """The exit code, or None when the program is still running after `timeout` seconds."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def error_output(self):
        self.stderr.seek(0)
        return self.stderr.read().decode("utf-8", "replace")


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _xlib():
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                     ctypes.POINTER(ctypes.c_int)]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.POINTER(ctypes.c_int)]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    return x11


def _open_display(x11, display_name):
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
    return display


def send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW to `window`, as a window manager's close button does."""
    x11 = _xlib()
    display = _open_display(x11, display_name)
    try:
        event = _Event()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)


def give_keys(display_name, characters):
    """Gives each character a key of its own on the server's keyboard, on keycodes that have
    none, for as long as the server runs: xdotool then types it as any other key. (xdotool's own
    way lends a key for the moment of the press, and a program slow to read the press finds the
    key taken back.) Returns the keysym name to pass to `xdotool key` for each."""
    x11 = _xlib()
    display = _open_display(x11, display_name)
    try:
        low, high = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
        per_code = ctypes.c_int()
        count = high.value - low.value + 1
        table = x11.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per_code))
        free = [low.value + i for i in range(count)
                if all(table[i * per_code.value + j] == 0 for j in range(per_code.value))]
        x11.XFree(table)
        if len(free) < len(characters):
            raise RuntimeError("the keyboard has no free keys")
        names = []
        for code, character in zip(free, characters):
            keysym = 0x1000000 + ord(character)  # the keysym of a Unicode character
            syms = (ctypes.c_ulong * 2)(keysym, keysym)
            x11.XChangeKeyboardMapping(display, code, 2, syms, 1)
            names.append("U%04X" % ord(character))
        x11.XFlush(display)
        return names
    finally:
        x11.XCloseDisplay(display)


def windows_named(server, name):
    """The top-level X windows whose name is exactly `name`, as they are now. (xdotool's
    search passes over SDL's message box, which has no WM_CLASS; xwininfo lists it.)"""
    listing = subprocess.run(["xwininfo", "-root", "-children"], env=server.env(), timeout=10,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    found = []
    for line in listing.decode("utf-8", "replace").splitlines():
        match = re.match(r'\s*(0x[0-9a-fA-F]+) "(.*)":', line)
        if match and match.group(2) == name:
            found.append(int(match.group(1), 16))
    return found


def transient_for(server, window):
    """The window that `window` says it belongs to (WM_TRANSIENT_FOR), or None."""
    shown = subprocess.run(["xprop", "-id", str(window), "WM_TRANSIENT_FOR"], env=server.env(),
                           timeout=10, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    match = re.search(r"window id # (0x[0-9a-fA-F]+)", shown.decode("utf-8", "replace"))
    return int(match.group(1), 16) if match else None


class Driver(Program):
    """A test program started with arguments; like Program, but its stdout is kept too."""

    def __init__(self, server, binary, args, name):
        self.server = server
        self.name = name
        self.stderr = tempfile.TemporaryFile()
        self.stdout = tempfile.TemporaryFile()
        env = server.env()
        env["SDL_AUDIODRIVER"] = "dummy"
        self.process = subprocess.Popen([binary, *args], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.stdout, stderr=self.stderr)
        self.window = None

    def __exit__(self, *exc):
        super().__exit__(*exc)
        self.stdout.close()

    def output(self):
        self.stdout.seek(0)
        return self.stdout.read().decode("utf-8", "replace")


class GameTest(unittest.TestCase):
    """Tests of the game in a window of its own; `program` is the executable they drive."""

    program = None

    def start(self, audio_file=None, environment=None):
        """The program on its own X server, its window found and focused; its Player.
        `environment` makes the program's environment of the server's."""
        self.server = self.enterContext(XServer())
        self.game = self.enterContext(Program(self.server, self.program, audio_file=audio_file,
                                              environment=environment))
        self.game.wait_for_window()
        return scenarios.Player(self, self.game)


def main():
    """Runs the calling script's tests on the executable named by its first argument."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s PROGRAM [unittest options]" % os.path.basename(sys.argv[0]))
    GameTest.program = os.path.abspath(sys.argv.pop(1))
    unittest.main(module="__main__")
