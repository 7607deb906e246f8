"""Writes the installer's licence page, a plain-text notice, from the Debian-format copyright
file: the game's name and version, then each file group's copyright and licence text, one line
a paragraph so that the page wraps them to its own width (at any density). UTF-8 with a byte
order mark, which NSIS reads as such.

    make_notice.py COPYRIGHT NOTICE NAME VERSION
"""

import sys
from pathlib import Path


def stanzas(text):
    """Each paragraph of the file as a list of (field, value lines)."""
    found, fields = [], []
    for line in text.splitlines() + [""]:
        if not line.strip():
            if fields:
                found.append(fields)
            fields = []
        elif line[0] in " \t" and fields:
            fields[-1][1].append(line.strip())
        else:
            name, _, value = line.partition(":")
            fields.append((name.strip(), [value.strip()] if value.strip() else []))
    return found


def paragraphs(lines):
    """Continuation lines as paragraphs: "." alone parts them."""
    text, current = [], []
    for line in lines:
        if line == ".":
            text.append(" ".join(current))
            current = []
        else:
            current.append(line)
    if current:
        text.append(" ".join(current))
    return [paragraph for paragraph in text if paragraph]


def notice(copyright_text, name, version):
    out = ["%s %s" % (name, version)]
    comment = []  # the header's, after the first group's licence
    for fields in stanzas(copyright_text):
        values = dict(fields)
        if "Files" not in values:
            comment = paragraphs(values.get("Comment", []))
            continue
        files = " ".join(values["Files"])
        holders = values.get("Copyright", [])
        where = "" if files == "*" else files + ": "
        out += ["%sCopyright %s" % (where, holder) for holder in holders]
        licence = values.get("License", [])
        body = paragraphs(licence[1:])
        out += body or licence[:1]
        out += comment
        comment = []
    return "\n\n".join(out) + "\n"


def main():
    source, target, name, version = sys.argv[1:5]
    text = notice(Path(source).read_text(encoding="utf-8"), name, version)
    Path(target).write_text("\ufeff" + text.replace("\n", "\r\n"), encoding="utf-8", newline="")


if __name__ == "__main__":
    main()
