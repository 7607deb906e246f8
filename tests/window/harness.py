"""Drives the real program in a window on a private Xvfb and reads its picture back in plane points."""

import ctypes
import os
import signal
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

PLANE_WIDTH = 640
PLANE_HEIGHT = 400
AQUA = (0x00, 0xFF, 0xFF)  # palette 11: the background that reaches every edge of the plane
WINDOW_TIMEOUT = 30.0      # the sanitizer build starts slowly


def palette_rgb(argb):
    return ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)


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
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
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
    that file as raw mono S16 samples (SDL's disk audio driver); otherwise sound is discarded."""

    def __init__(self, server, binary, audio_file=None, name="hanoi"):
        self.server = server
        self.name = name
        self.stderr = tempfile.TemporaryFile()
        env = server.env()
        # Mesa's software GL, which SDL loads under Xvfb, leaves blocks behind when it is
        # unloaded at exit; unloaded, its frames cannot be named in a suppression.
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        if audio_file is None:
            env["SDL_AUDIODRIVER"] = "dummy"
        else:
            env["SDL_AUDIODRIVER"] = "disk"
            env["SDL_DISKAUDIOFILE"] = str(audio_file)
        self.process = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.window = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()

    def wait_for_window(self):
        found = self.server.run("xdotool", "search", "--sync", "--name", "^%s$" % self.name,
                                timeout=WINDOW_TIMEOUT)
        self.window = int(found.split()[0])
        # Keys typed through XTEST go to the focused window; there is no window manager.
        self.server.run("xdotool", "windowfocus", "--sync", str(self.window))
        return self.window

    def type(self, text):
        self.server.run("xdotool", "type", "--delay", "30", text)

    def key(self, *names):
        self.server.run("xdotool", "key", "--delay", "30", *names)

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


class PlaneView:
    """A screenshot read in plane points: the aqua area's outer edges give the picture's
    place and scale, and a point is sampled at the centre of its scaled pixel."""

    def __init__(self, image):
        self.image = image
        red, green, blue = image.split()
        mask = ImageChops.multiply(
            ImageChops.multiply(red.point(lambda v: 255 if v == AQUA[0] else 0),
                                green.point(lambda v: 255 if v == AQUA[1] else 0)),
            blue.point(lambda v: 255 if v == AQUA[2] else 0))
        box = mask.getbbox()
        if box is None:
            raise LookupError("no aqua on the screen")
        self.left, self.top, right, bottom = box
        self.scale_x = (right - self.left) / PLANE_WIDTH
        self.scale_y = (bottom - self.top) / PLANE_HEIGHT

    def at(self, x, y):
        return self.image.getpixel((int(self.left + (x + 0.5) * self.scale_x),
                                    int(self.top + (y + 0.5) * self.scale_y)))

    def count(self, rgb, x1, y1, x2, y2):
        """How many plane points of the rectangle (corners included) show `rgb`."""
        return sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if self.at(x, y) == rgb)


def wait_for_view(server, accept, timeout=WINDOW_TIMEOUT):
    """Screenshots until `accept(view)` returns no complaint; returns the last view and complaint."""
    deadline = time.monotonic() + timeout
    view, complaint = None, "no picture yet"
    while True:
        try:
            view = PlaneView(server.screenshot())
            complaint = accept(view)
        except LookupError as error:
            complaint = str(error)
        if not complaint or time.monotonic() > deadline:
            return view, complaint
        time.sleep(0.1)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    """Sends WM_DELETE_WINDOW to `window`, as a window manager's close button does."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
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
