"""Drives the real program in a window on a private Xvfb and reads its picture back in plane points."""

import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image, ImageChops

PLANE_WIDTH = 640
PLANE_HEIGHT = 400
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
        # Shown, not only made: SDL makes its window hidden, and one not yet shown takes no focus.
        found = self.server.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "^%s$" % self.name, timeout=WINDOW_TIMEOUT)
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


# ---------------------------------------------------------------------------------------------
# The game's picture in plane points, and programs started with arguments.

def _program_palette():
    """The program's own palette table, read from its source: the tests never keep a copy."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "screen", "Palette.h")
    with open(path, encoding="utf-8") as source:
        table = re.search(r"kPalette = \{(.*?)\};", source.read(), re.S).group(1)
    entries = [int(value, 16) for value in re.findall(r"0x[0-9A-Fa-f]{8}", table)]
    if len(entries) != 16:
        raise RuntimeError("screen/Palette.h: %d palette entries, not 16" % len(entries))
    return entries


PALETTE = _program_palette()  # 0xAARRGGBB, by index
PALETTE_RGB = [palette_rgb(argb) for argb in PALETTE]
AQUA = PALETTE_RGB[11]  # the background, which reaches every edge of the plane
BLACK = PALETTE_RGB[0]
BOARD_COLOUR = 9
POST_COLOUR = 3
DISK_OUTLINE = 5
DISK_AT_REST = 15
DISK_CHOSEN = 7
BOARD_AREA = (4, 48, 520, 395)  # the board's box, corners included: the disks, posts and base
LEVELS = 7


def text_cell(column, row):
    """The plane point at the top-left of a text cell's glyph."""
    return 8 * column, round(row * PLANE_HEIGHT / 24)


def peg_centre(peg):
    return (2 * peg - 1) * 80 + 8


def level_rows(level):
    """The first and last plane row of a disk at `level` (1 = on the base)."""
    return 300 - 16 * level, 315 - 16 * level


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


def positions(disks, moves):
    """The pegs after each of `moves`, from the starting position of `disks` disks."""
    pegs = starting_pegs(disks)
    after = []
    for source, target in moves:
        pegs[target - 1].append(pegs[source - 1].pop())
        after.append([list(peg) for peg in pegs])
    return after


def _level_colour(dx, size, fill, outline_row):
    """The colour `dx` points from a peg's centre, across a level holding disk `size` (0: none)."""
    if size and abs(dx) <= 10 * size:
        return DISK_OUTLINE if outline_row or abs(dx) == 10 * size else fill
    return POST_COLOUR if abs(dx) <= 8 else BOARD_COLOUR


def position_complaint(view, pegs, chosen=None):
    """What differs between the board and `pegs` (three lists of disk sizes, bottom first):
    each level of each peg is read across, along its top row and through its middle.
    `chosen` is the peg whose top disk is shown chosen; every other disk is at rest."""
    for peg, disks in enumerate(pegs, start=1):
        centre = peg_centre(peg)
        for level in range(1, LEVELS + 1):
            top, bottom = level_rows(level)
            size = disks[level - 1] if level <= len(disks) else 0
            fill = DISK_CHOSEN if peg == chosen and level == len(disks) else DISK_AT_REST
            for y in (top, (top + bottom) // 2):
                for dx in range(-75, 76):
                    wanted = _level_colour(dx, size, fill, y == top)
                    seen = view.at(centre + dx, y)
                    if seen != PALETTE_RGB[wanted]:
                        what = "disk %d" % size if size else "no disk"
                        return ("peg %d level %d (%s): (%d, %d) shows %s, not colour %d"
                                % (peg, level, what, centre + dx, y, seen, wanted))
    return None


# Plane points of the title screen's fixed picture and the palette entry each must show.
TITLE_POINTS = [
    ("background", (600, 10), 11),
    ("board", (300, 100), 9),
    ("base", (300, 310), 3),
    ("title box", (140, 40), 13),
]
# Rectangles (x1, y1, x2, y2) that hold black text on the title screen.
TITLE_TEXT_AREAS = [
    ("title box", (4, 4, 152, 44)),
    ("label of peg 1", (76, 330, 100, 350)),
]


def title_screen_complaint(view):
    """None when the view shows the whole title screen: its colours and its texts."""
    for name, (x, y), colour in TITLE_POINTS:
        seen = view.at(x, y)
        if seen != PALETTE_RGB[colour]:
            return "%s at (%d, %d) shows %s, not colour %d %s" % (
                name, x, y, seen, colour, PALETTE_RGB[colour])
    for name, area in TITLE_TEXT_AREAS:
        if view.count(BLACK, *area) == 0:
            return "no black text in the %s %s" % (name, area)
    return None


def showing(pegs, chosen=None):
    """An acceptance test for wait_for_view: the board shows `pegs`."""
    return lambda view: position_complaint(view, pegs, chosen)


def all_of(*accepts):
    """One acceptance test from several: the first complaint found."""
    return lambda view: next((c for c in (accept(view) for accept in accepts) if c), None)


def area_image(view, x1, y1, x2, y2):
    """The part of the screenshot that shows plane points x1..x2, y1..y2."""
    return view.image.crop((int(view.left + x1 * view.scale_x), int(view.top + y1 * view.scale_y),
                            int(view.left + (x2 + 1) * view.scale_x),
                            int(view.top + (y2 + 1) * view.scale_y)))


def area_difference(before, after, x1, y1, x2, y2):
    """None when both views show the area alike; otherwise where they differ, in plane points."""
    box = ImageChops.difference(area_image(before, x1, y1, x2, y2),
                                area_image(after, x1, y1, x2, y2)).getbbox()
    if box is None:
        return None
    return "the pictures differ within plane points (%d, %d)-(%d, %d)" % (
        x1 + int(box[0] / before.scale_x), y1 + int(box[1] / before.scale_y),
        x1 + int((box[2] - 1) / before.scale_x), y1 + int((box[3] - 1) / before.scale_y))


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


def prompt_complaint(view):
    """None when the disk-count prompt is on row 2: only it reaches past column 55 there."""
    x, y = text_cell(55, 2)
    if view.count(BLACK, x, y, 8 * 75 - 1, y + 15) == 0:
        return "no disk-count prompt on row 2"
    return None


class GameTest(unittest.TestCase):
    """Tests of the game in a window of its own; `program` is the executable they drive."""

    program = None
    STATE_TIMEOUT = 10.0  # for a picture the program shows within a second or two

    def start(self, audio_file=None):
        """The program on its own X server, its window found and focused."""
        self.server = self.enterContext(XServer())
        self.game = self.enterContext(Program(self.server, self.program, audio_file=audio_file))
        self.game.wait_for_window()
        return self.game

    def expect(self, accept, what, timeout=STATE_TIMEOUT):
        """The first view that `accept` finds no fault with; fails with a saved screenshot."""
        view, complaint = wait_for_view(self.server, accept, timeout)
        if complaint:
            shot = os.path.abspath("%s_failure.png" % self.id().rsplit(".", 1)[-1])
            if view is not None:
                view.image.save(shot)
            self.fail("waiting for %s: %s (screenshot: %s)\n%s"
                      % (what, complaint, shot, self.game.error_output()))
        return view

    def expect_position(self, pegs, chosen=None, what=None):
        return self.expect(showing(pegs, chosen), what or "the position %s" % (pegs,))

    def start_game(self, disks, audio_file=None):
        """The program at the first move prompt with `disks` disks on peg 1."""
        self.start(audio_file)
        self.expect(prompt_complaint, "the disk-count prompt", timeout=WINDOW_TIMEOUT)
        self.game.type(str(disks))
        return self.expect_position(starting_pegs(disks))

    def play(self, keys, pegs, chosen=None):
        """Types `keys` and waits for the board to show `pegs`."""
        self.game.type(keys)
        return self.expect_position(pegs, chosen, "%r to give %s" % (keys, pegs))

    def assert_same_area(self, before, after, area, what):
        difference = area_difference(before, after, *area)
        if difference:
            shots = []
            for name, view in (("before", before), ("after", after)):
                shots.append(os.path.abspath("%s_%s.png" % (self.id().rsplit(".", 1)[-1], name)))
                view.image.save(shots[-1])
            self.fail("%s: %s (screenshots: %s)" % (what, difference, ", ".join(shots)))


def main():
    """Runs the calling script's tests on the executable named by its first argument."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s PROGRAM [unittest options]" % os.path.basename(sys.argv[0]))
    GameTest.program = os.path.abspath(sys.argv.pop(1))
    unittest.main(module="__main__")
