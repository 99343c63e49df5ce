"""The map codes and what the rules make of each kind, as docs/cell_codes.csv lists them. That file
is the game's own table (kindTraits in game/data/KindTraits.cpp) written out, and a test keeps the
two equal; the level generators and the solver read the codes here instead of keeping their own.

    from cell_codes import CODE, KINDS
    CODE["exit door"]                                   # 9: the first code of that name
    {k.code for k in KINDS if k.placement == "Box"}     # the boxes
"""
import collections
import csv
import os

CSV = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "docs", "cell_codes.csv"))

Kind = collections.namedtuple("Kind", "code name placement animation touch never_on_path takes_pushed_box sliding_floor")


def _read():
    with open(CSV, encoding="utf-8", newline="") as f:
        return [Kind(int(r["code"]), r["name"], r["placement"], r["animation"], r["touch"], r["neverOnPath"] == "1",
                     r["takesPushedBox"] == "1", r["slidingFloor"] == "1") for r in csv.DictReader(f)]


KINDS = _read()
# A name stands for the first code that has it ("sliding floor" is 26, the first of four).
CODE = {}
for _kind in KINDS:
    CODE.setdefault(_kind.name, _kind.code)
