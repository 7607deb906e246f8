"""The game's picture read in plane points: a screenshot of a window or a page's canvas, and what
the board, the prompts, the completion message and the replay bar show on it."""

import subprocess
import time

from PIL import ImageChops

from facts import BOARD, COLOURS, FACTS

PLANE_WIDTH = FACTS["plane"]["width"]
PLANE_HEIGHT = FACTS["plane"]["height"]
START_TIMEOUT = 30.0  # seconds to the first picture: the sanitizer build starts slowly


def palette_rgb(argb):
    return ((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF)


PALETTE = FACTS["palette"]  # 0xAARRGGBB, by index
if len(PALETTE) != 16:
    raise RuntimeError("%d palette entries, not 16" % len(PALETTE))
PALETTE_RGB = [palette_rgb(argb) for argb in PALETTE]
AQUA = PALETTE_RGB[COLOURS["background"]]  # the background, which reaches every edge of the plane
BLACK = PALETTE_RGB[0]
BOARD_COLOUR = COLOURS["board"]
POST_COLOUR = COLOURS["post"]
DISK_OUTLINE = COLOURS["disk_outline"]
DISK_AT_REST = COLOURS["disk_at_rest"]
DISK_CHOSEN = COLOURS["disk_chosen"]
BOARD_AREA = tuple(BOARD["board"])  # the board's box, corners included: the disks, posts and base
LEVELS = BOARD["levels"]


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


def wait_for_view(program, accept, timeout=START_TIMEOUT):
    """Screenshots of `program` (anything with a screenshot() that gives an RGB image) until
    `accept(view)` returns no complaint; returns the last view and complaint."""
    deadline = time.monotonic() + timeout
    view, complaint = None, "no picture yet"
    while True:
        try:
            view = PlaneView(program.screenshot())
            complaint = accept(view)
        except LookupError as error:
            complaint = str(error)
        if not complaint or time.monotonic() > deadline:
            return view, complaint
        time.sleep(0.1)


def text_cell(column, row):
    """The plane point at the top-left of a text cell's glyph."""
    return (FACTS["plane"]["column_width"] * column,
            round(row * PLANE_HEIGHT / FACTS["plane"]["rows"]))


def peg_centre(peg):
    left, right = BOARD["posts"][peg - 1]
    return (left + right) // 2


def level_rows(level):
    """The first and last plane row of a disk at `level` (1 = on the base)."""
    top = BOARD["base"][1] - BOARD["level_height"] * level
    return top, top + BOARD["level_height"] - 1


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
    ("background", (600, 10), COLOURS["background"]),
    ("board", (300, 100), COLOURS["board"]),
    ("base", (300, 310), COLOURS["post"]),
    ("title box", (140, 40), COLOURS["title_box"]),
]
# Rectangles (x1, y1, x2, y2) that hold black text on the title screen.
TITLE_TEXT_AREAS = [
    ("title box", tuple(BOARD["title_box"])),
    ("label of peg 1", tuple(BOARD["label_boxes"][0])),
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


def prompt_complaint(view):
    """None when the disk-count prompt is on row 2: only it reaches past column 55 there."""
    x, y = text_cell(55, 2)
    if view.count(BLACK, x, y, 8 * 75 - 1, y + 15) == 0:
        return "no disk-count prompt on row 2"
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


# The completion message: a box with a line of its text colour on its row from its column.
MESSAGE_BOX = tuple(FACTS["completion"]["box"])
MESSAGE_ROW = (40, 83, 500, 98)
# Where the perfect verdict ("　＊＊　すばらしい　＊＊", from column 33) shows nothing, though the
# advice for too many moves would: its leading full-width blank, and the columns past its end.
PRAISE_GAPS = [(264, 83, 279, 98), (456, 83, 500, 98)]

# The replay bar and its notice, which runs over columns 8 to 51 of row 22.
REPLAY_BAR = tuple(FACTS["replay"]["bar"])
REPLAY_NOTICE = (64, 367, 415, 382)
REPLAY_BAR_POINT = (52, 366)  # a corner of the bar, clear of its notice


def within(area, x, y):
    return area[0] <= x <= area[2] and area[1] <= y <= area[3]


def text_box_complaint(view, name, box, fill, text_area, text):
    """A box wholly in `fill` but for glyph points in `text` within `text_area`, which has some."""
    x1, y1, x2, y2 = box
    for y in range(y1, y2 + 1):
        for x in range(x1, x2 + 1):
            seen = view.at(x, y)
            if seen != fill and not (within(text_area, x, y) and seen == text):
                return "the %s shows %s at (%d, %d)" % (name, seen, x, y)
    if view.count(text, *text_area) < 200:
        return "no text on the %s" % name
    return None


def message_complaint(view):
    """None when the completion message stands in its box with the praise of the least moves."""
    text = PALETTE_RGB[COLOURS["completion_text"]]
    complaint = text_box_complaint(view, "message box", MESSAGE_BOX,
                                   PALETTE_RGB[COLOURS["completion_box"]], MESSAGE_ROW, text)
    if complaint:
        return complaint
    for gap in PRAISE_GAPS:
        if view.count(text, *gap):
            return "text within %s, where the praise has none" % (gap,)
    return None


def replay_bar_complaint(view):
    """None when the replay bar stands whole, its notice on it."""
    return text_box_complaint(view, "replay bar", REPLAY_BAR, PALETTE_RGB[COLOURS["replay_bar"]],
                              REPLAY_NOTICE, BLACK)


def replaying(view):
    """None when a replay bar stands below the pegs (its notice unread)."""
    if view.at(*REPLAY_BAR_POINT) != PALETTE_RGB[COLOURS["replay_bar"]]:
        return "no replay bar"
    return None


def bar_gone_complaint(view):
    board = PALETTE_RGB[BOARD_COLOUR]
    x1, y1, x2, y2 = REPLAY_BAR
    if view.count(board, *REPLAY_BAR) != (x2 - x1 + 1) * (y2 - y1 + 1):
        return "the replay bar's place is not all board colour"
    return None


def glyph_table(program, text):
    """The font's glyphs of `text`'s characters as `program` (glyph_table.cpp) prints them: for
    each, its width in points and its 16 rows (bit 15 the leftmost point)."""
    lines = subprocess.run([program, text.encode("utf-8").hex()], check=True, stdout=subprocess.PIPE, text=True,
                           timeout=30).stdout.splitlines()
    glyphs = []
    for line in lines:
        _code, width, *rows = (int(value) for value in line.split())
        glyphs.append((width, rows))
    return glyphs


def text_complaint(view, column, row, glyphs, ink):
    """None when the text of `glyphs` (glyph_table) stands at (column, row) point for point: each
    of its glyphs' points in `ink`, and no other point of its cells."""
    x0, y0 = text_cell(column, row)
    for width, rows in glyphs:
        for dy, bits in enumerate(rows):
            for dx in range(width):
                lit = (bits >> (15 - dx)) & 1
                if (view.at(x0 + dx, y0 + dy) == ink) != bool(lit):
                    return "(%d, %d) of the text at column %d, row %d is %s" % (
                        x0 + dx, y0 + dy, column, row, "not lit" if lit else "lit")
        x0 += width
    return None
