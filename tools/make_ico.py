#!/usr/bin/env python3
"""Writes a Windows icon file (.ico) that holds the given PNG icons as they are, one image each.

    python3 tools/make_ico.py OUTPUT.ico ICON.png...

Windows takes PNG images inside an icon file; each image's size is read from its PNG header.
"""

import struct
import sys
from pathlib import Path

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        sys.exit("make_ico: %s is not a PNG image" % name)
    return struct.unpack(">II", data[16:24])


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_ico.py OUTPUT.ico ICON.png...")
    images = [Path(name).read_bytes() for name in sys.argv[2:]]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, bodies = b"", b""
    for name, data in zip(sys.argv[2:], images):
        width, height = png_size(data, name)
        if width > 256 or height > 256:
            sys.exit("make_ico: %s is larger than 256 x 256" % name)
        # 0 stands for 256; the colour count and planes say nothing of a PNG image.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset + len(bodies))
        bodies += data
    Path(sys.argv[1]).write_bytes(header + entries + bodies)


if __name__ == "__main__":
    main()
