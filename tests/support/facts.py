"""The program's facts as its build describes them: facts.json, which every build writes into its
folder from the program's own constants (tools/facts.cpp). The tests and scripts take the
palette, the geometry, the panel's fields, the texts and the pace from here, never from the
sources and never a copy of their own."""

import glob
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def _path():
    named = os.environ.get("HANOI_FACTS")  # the tests name their build's
    if named:
        return named
    # A script run by hand: the most recent build's.
    found = sorted(glob.glob(os.path.join(ROOT, "build", "*", "facts.json")), key=os.path.getmtime)
    if not found:
        raise RuntimeError("no build/*/facts.json: build the program first, or name one in HANOI_FACTS")
    return found[-1]


with open(_path(), encoding="utf-8") as _file:
    FACTS = json.load(_file)

# The texts of the language the program speaks where the system asks for none: its own.
TEXTS = FACTS["texts"]["ja"]
PACE = FACTS["pace"]
PANEL = FACTS["panel"]
BOARD = FACTS["board"]
COLOURS = FACTS["colours"]
# How long a replayed move takes: three pauses of their passes.
REPLAYED_MOVE_SECONDS = PACE["replayed_move_seconds"]
