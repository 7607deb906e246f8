#!/usr/bin/env python3
"""Writes screen/FontData.cpp, the glyph table of the text plane, from Shinonome Gothic 16.

Run by hand from anywhere, after a build (it reads the texts from the build's facts.json, or the
one HANOI_FACTS names):  python3 tools/make_font.py
Needs pcf2bdf and the xfonts-shinonome files; the build itself needs neither.

The table holds printable ASCII (8 x 16, from the ISO 8859-1 font), the full-width
digits, and every other character that a printed text of the game's tables (game/Texts.h) uses (16 x 16, from the
JIS X 0208 font).  Half-width katakana, should a text use them, come 8 x 16 from the
JIS X 0201 font.
"""

import gzip
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FONT_DIR = Path("/usr/share/fonts/X11/misc")
ASCII_FONT = FONT_DIR / "shnm8x16a.pcf.gz"   # ISO 8859-1: 0x5C is the backslash
KANA_FONT = FONT_DIR / "shnm8x16r.pcf.gz"    # JIS X 0201: only its katakana half is used
KANJI_FONT = FONT_DIR / "shnmk16.pcf.gz"     # JIS X 0208, encoded by JIS code
OUTPUT = ROOT / "screen" / "FontData.cpp"

CELL_HEIGHT = 16


def read_bdf(pcf_gz):
    """Returns {encoding: (bbx, bitmap rows as ints, bytes per row)} of a gzipped PCF font."""
    with tempfile.TemporaryDirectory() as tmp:
        pcf = Path(tmp) / "font.pcf"
        bdf = Path(tmp) / "font.bdf"
        pcf.write_bytes(gzip.decompress(pcf_gz.read_bytes()))
        subprocess.run(["pcf2bdf", "-o", str(bdf), str(pcf)], check=True)
        text = bdf.read_text(encoding="latin-1")

    ascent = None
    chars = {}
    lines = iter(text.splitlines())
    for line in lines:
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "FONT_ASCENT":
            ascent = int(fields[1])
        elif fields[0] == "STARTCHAR":
            encoding, bbx, rows = None, None, []
            for line in lines:
                fields = line.split()
                if not fields:
                    continue
                if fields[0] == "ENCODING":
                    encoding = int(fields[1])
                elif fields[0] == "BBX":
                    bbx = tuple(int(v) for v in fields[1:5])
                elif fields[0] == "BITMAP":
                    for line in lines:
                        if line.strip() == "ENDCHAR":
                            break
                        rows.append(line.strip())
                    break
            if encoding is not None and encoding >= 0 and bbx is not None:
                chars[encoding] = (bbx, rows)
    if ascent is None:
        sys.exit(f"{pcf_gz}: no FONT_ASCENT")
    return ascent, chars


def cell_rows(ascent, entry, cell_width):
    """Places a BDF bitmap in its cell: 16 rows, bit 15 the leftmost point, clipped to the cell."""
    (width, height, xoff, yoff), hex_rows = entry
    top = ascent - (yoff + height)
    cell = [0] * CELL_HEIGHT
    for i, hex_row in enumerate(hex_rows[:height]):
        y = top + i
        if not 0 <= y < CELL_HEIGHT or not hex_row:
            continue
        bits = int(hex_row, 16)
        row_bits = len(hex_row) * 4
        value = 0
        for x in range(width):
            if bits >> (row_bits - 1 - x) & 1:
                cx = xoff + x
                if 0 <= cx < cell_width:
                    value |= 1 << (15 - cx)
        cell[y] = value
    return cell


def unescape(body):
    """The bytes of a C++ string literal body (plain, UTF-8 source)."""
    simple = {"n": b"\n", "t": b"\t", "r": b"\r", "0": b"\0", "\\": b"\\",
              '"': b'"', "'": b"'", "?": b"?", "a": b"\a", "b": b"\b",
              "f": b"\f", "v": b"\v"}
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif nxt in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        elif nxt == "u":
            out += chr(int(body[i + 2:i + 6], 16)).encode("utf-8")
            i += 6
        elif nxt == "U":
            out += chr(int(body[i + 2:i + 10], 16)).encode("utf-8")
            i += 10
        else:
            out += simple[nxt]
            i += 2
    return bytes(out)


def text_characters():
    """Every character of the texts the screen prints, in every language's table, as the build
    describes them (facts.json: tests/support/facts.py finds it)."""
    sys.path.insert(0, str(ROOT / "tests" / "support"))
    from facts import FACTS  # noqa: E402
    chars = set()
    for texts in FACTS["texts"].values():
        for text in texts["printed"]:
            chars.update(text)
    if not chars:
        sys.exit("facts.json: no printed texts")
    return chars


def jis_code(ch):
    """The JIS X 0208 code of `ch`, through EUC-JP, or None."""
    try:
        euc = ch.encode("euc_jp")
    except UnicodeEncodeError:
        return None
    if len(euc) != 2 or euc[0] < 0xA1 or euc[1] < 0xA1:
        return None
    return (euc[0] & 0x7F) << 8 | (euc[1] & 0x7F)


def c_comment(ch):
    if ch == "\\":
        return "backslash"
    if ch == " ":
        return "space"
    if ch == "\u3000":
        return "full-width space"
    return ch


def main():
    ascii_ascent, ascii_chars = read_bdf(ASCII_FONT)
    kanji_ascent, kanji_chars = read_bdf(KANJI_FONT)
    kana = None

    wanted = {chr(c) for c in range(0x20, 0x7F)}
    wanted |= {chr(c) for c in range(0xFF10, 0xFF1A)}
    wanted |= text_characters()

    glyphs = []
    missing = []
    for ch in sorted(wanted):
        code = ord(ch)
        if code < 0x20 or code == 0x7F:
            missing.append(ch)
        elif code < 0x80:
            entry = ascii_chars.get(code)
            if entry is None and ch == " ":
                rows = [0] * CELL_HEIGHT
            elif entry is None:
                missing.append(ch)
                continue
            else:
                rows = cell_rows(ascii_ascent, entry, 8)
            glyphs.append((code, 8, rows, ch))
        elif 0xFF61 <= code <= 0xFF9F:
            if kana is None:
                kana = read_bdf(KANA_FONT)
            entry = kana[1].get(code - 0xFF61 + 0xA1)
            if entry is None:
                missing.append(ch)
                continue
            glyphs.append((code, 8, cell_rows(kana[0], entry, 8), ch))
        else:
            jis = jis_code(ch)
            entry = kanji_chars.get(jis) if jis is not None else None
            if entry is None:
                missing.append(ch)
                continue
            glyphs.append((code, 16, cell_rows(kanji_ascent, entry, 16), ch))

    if missing:
        names = ", ".join(f"U+{ord(c):04X}" for c in missing)
        sys.exit(f"no glyph in Shinonome Gothic 16 for: {names}")

    out = [
        "// The glyph table of the text plane: Shinonome Gothic 16 (public domain).",
        "// Generated by tools/make_font.py from Shinonome Gothic 16; do not edit by hand.",
        "",
        '#include "screen/Font.h"',
        "",
        "namespace screen {",
        "namespace {",
        "",
        "// One glyph a line, as generated: the formatter would spread each over sixteen.",
        "// clang-format off",
        f"constexpr Glyph kGlyphs[] = {{",
    ]
    for code, width, rows, ch in glyphs:
        hex_rows = ",".join(f"0x{r:04X}" for r in rows)
        out.append(f"    {{0x{code:04X}, {width:2}, {{{hex_rows}}}}},  // {c_comment(ch)}")
    out += [
        "};",
        "// clang-format on",
        "",
        "}  // namespace",
        "",
        "std::span<const Glyph> AllGlyphs() { return kGlyphs; }",
        "",
        "}  // namespace screen",
        "",
    ]
    OUTPUT.write_text("\n".join(out), encoding="utf-8")
    print(f"wrote {OUTPUT.relative_to(ROOT)}: {len(glyphs)} glyphs")


if __name__ == "__main__":
    main()
