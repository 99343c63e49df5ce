#!/usr/bin/env python3
"""Finds the fewest moves that win a level, for level design.

    python3 tools/solve_level.py N [--assets DIR]

Reads MapInfo/map<N>.csv and the level's row of Info/MapInfo.csv and searches every move (one
drawn path) breadth first in a model of the rules: walking, cages, the pick-up, the switch and
the door, pushes of boxes, heavy boxes and ice boxes (with their slide and the fire they melt),
fire traps, bombs, spin traps, plates, and the sight of guards that stand still (a route of
their own cell twice). Patrolling guards and the spike rhythm are timing, which the model leaves
out: a patrolling guard's cell is only a blocked cell here, and spikes are crossed but never
stood on. Prints the fewest moves and one line per move in the form of a solution file
(assets/solutions/level<N>.txt); levelcheck then proves it in the real rules.
"""
import argparse
import collections
import os
import sys

from cell_codes import CODE, KINDS

COLS = 9
FLOOR, HERO, GUARD = CODE["empty floor"], CODE["hero start"], CODE["guard start"]
HEAVY, ICE, PICKUP, CAGE = CODE["heavy box"], CODE["ice box"], CODE["pick-up"], CODE["cage"]
EXIT, CLOSED, SWITCH, PLATE = CODE["exit door"], CODE["closed door"], CODE["switch"], CODE["pressure plate"]
FIRE, SPIKES = CODE["fire trap"], CODE["spike trap"]
BOXES = {k.code for k in KINDS if k.placement == "Box"}
SLIDING_FLOORS = {k.code for k in KINDS if k.sliding_floor}
# A pushed box stops on floor or on a kind that takes it; an ice box slides on over those and the
# sliding floors.
TAKES_BOX = {FLOOR} | {k.code for k in KINDS if k.takes_pushed_box}
SLIDE = TAKES_BOX | SLIDING_FLOORS
WALK = {FLOOR, EXIT, SPIKES} | SLIDING_FLOORS
DEADLY = {FIRE, CODE["bomb"], CODE["spin trap"]}


def read_csv(path, header):
    with open(path, encoding="utf-8") as f:
        lines = [l.rstrip("\r") for l in f.read().split("\n") if l.strip()]
    return [l.split(",") for l in (lines[1:] if header else lines)]


class Level:
    def __init__(self, assets, number, ignore_patrols=False):
        self.grid = [[int(v) for v in row[:COLS]] for row in read_csv(f"{assets}/MapInfo/map{number}.csv", False)]
        self.rows = len(self.grid)
        row = read_csv(f"{assets}/Info/MapInfo.csv", True)[number - 1]
        routes = {int(r[0]): [int(v) for v in r[1].split("|")] for r in read_csv(f"{assets}/Info/GuardPathInfo.csv", True)}
        dirs = [int(v) for v in row[11].split("|")] if row[11] not in ("", "0") else []
        ids = [int(v) for v in row[12].split("|")] if row[12] not in ("", "0") else []
        guards = [i for i in range(self.rows * COLS) if self.code(i) == GUARD]
        self.sentries = []  # (cell, direction) of guards that stand still
        self.blocked_by_guards = set()
        for cell, d, rid in zip(guards, dirs, ids):
            route = routes[rid]
            if len(set(route)) == 1:
                self.sentries.append((cell, d))
                self.blocked_by_guards.add(cell)
            elif not ignore_patrols:
                self.blocked_by_guards.update(route)
        self.three = int(row[7])

    def code(self, i):
        return self.grid[i // COLS][i % COLS]

    def step(self, i, d):
        r, c = divmod(i, COLS)
        r, c = (r - 1, c) if d == 0 else (r + 1, c) if d == 1 else (r, c - 1) if d == 2 else (r, c + 1)
        return r * COLS + c if 0 <= r < self.rows and 0 <= c < COLS else -1


class State(collections.namedtuple("State", "hero boxes cages pickup door fires")):
    """boxes: frozenset of (cell, kind); cages and fires: the cells still closed / still burning."""


def start(level):
    cells = range(level.rows * COLS)
    return State(next(i for i in cells if level.code(i) == HERO),
                 frozenset((i, level.code(i)) for i in cells if level.code(i) in BOXES),
                 frozenset(i for i in cells if level.code(i) == CAGE),
                 not any(level.code(i) == PICKUP for i in cells),
                 not any(level.code(i) == CLOSED for i in cells),
                 frozenset(i for i in cells if level.code(i) == FIRE))


def base(level, s, i):
    """The cell's base content with the state applied (boxes are on top, not here)."""
    c = level.code(i)
    if c in (HERO, GUARD) or c in BOXES:
        return FLOOR
    if c == CAGE:
        return CAGE if i in s.cages else FLOOR
    if c == PICKUP:
        return FLOOR if s.pickup else PICKUP
    if c == CLOSED:
        return EXIT if s.door else CLOSED
    if c == FIRE:
        return FIRE if i in s.fires else FLOOR
    return c


def sight(level, s, box_cells):
    seen = set()
    for g, d in level.sentries:
        i = g
        while i >= 0 and base(level, s, i) == FLOOR and i not in box_cells:
            seen.add(i)
            i = level.step(i, d)
        for side in ((0, 1) if d in (2, 3) else (2, 3)):
            j = level.step(g, side)
            if j >= 0 and base(level, s, j) == FLOOR and j not in box_cells:
                seen.add(j)
    return seen


def moves(level, s):
    """Every useful move from s: (path, new state, won)."""
    box_at = dict(s.boxes)
    seen = sight(level, s, box_at)
    guard_cells = level.blocked_by_guards

    def walkable(i):
        return base(level, s, i) in WALK and i not in box_at and i not in seen and i not in guard_cells

    came = {s.hero: None}
    queue = collections.deque([s.hero])
    while queue:
        c = queue.popleft()
        for d in range(4):
            n = level.step(c, d)
            if n >= 0 and n not in came and walkable(n):
                came[n] = c
                queue.append(n)

    def path_to(c):
        out = []
        while c is not None:
            out.append(c)
            c = came[c]
        return out[::-1]

    def settle(new, end_cell):
        """The state after a move, or None when the hero ends it seen or on the spikes."""
        boxes = dict(new.boxes)
        if end_cell in sight(level, new, boxes) or base(level, new, end_cell) == SPIKES:
            return None
        return new

    for c in came:
        if base(level, s, c) == EXIT and not s.cages and c != s.hero:
            yield path_to(c), s._replace(hero=c), True
        for d in range(4):
            x = level.step(c, d)
            if x < 0 or x in came or x in guard_cells:
                continue
            bx = base(level, s, x)
            new = None
            if x in box_at:
                kind = box_at[x]
                t = level.step(x, d)
                if t < 0 or t in box_at or t in guard_cells or (kind == HEAVY and not s.pickup):
                    continue
                if base(level, s, t) not in TAKES_BOX:
                    continue
                if bx in DEADLY or x in seen:
                    continue
                boxes = dict(box_at)
                del boxes[x]
                fires = set(s.fires)
                if kind == ICE:
                    while True:
                        if base(level, s, t) == FIRE and t in fires:
                            fires.discard(t)
                            t = None
                            break
                        n = level.step(t, d)
                        if n < 0 or n in boxes or n in guard_cells or base(level, s, n) not in SLIDE:
                            break
                        t = n
                if t is not None:
                    boxes[t] = kind
                new = settle(s._replace(hero=x, boxes=frozenset(boxes.items()), fires=frozenset(fires)), x)
            elif bx == CAGE:
                new = settle(s._replace(hero=x, cages=s.cages - {x}), x)
            elif bx == PICKUP:
                new = settle(s._replace(hero=x, pickup=True), x)
            elif bx == PLATE:
                new = s._replace(hero=x)
            elif bx == SWITCH and not s.door:
                new = settle(s._replace(hero=c, door=True), c)
            if new is not None:
                yield path_to(c) + ([x] if new.hero == x else [x]), new, False


def solve(level, limit=40, max_states=400000):
    first = start(level)
    parent = {first: None}
    frontier = [first]
    for depth in range(1, limit + 1):
        nxt = []
        for s in frontier:
            for path, new, won in moves(level, s):
                if won:
                    lines = [path]
                    while parent[s] is not None:
                        s, p = parent[s]
                        lines.append(p)
                    return lines[::-1]
                if new not in parent:
                    parent[new] = (s, path)
                    nxt.append(new)
        if not nxt or len(parent) > max_states:
            return None
        frontier = nxt
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("level", type=int)
    ap.add_argument("--ignore-patrols", action="store_true",
                    help="walk through patrolling guards' routes (their timing is then yours to find)")
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    level = Level(args.assets, args.level, args.ignore_patrols)
    lines = solve(level)
    if lines is None:
        print(f"level {args.level}: no win found")
        return 1
    print(f"# level {args.level}: {len(lines)} moves (threeStarSteps {level.three})")
    for i, p in enumerate(lines):
        if i and level.sentries:
            print("wait 3.5  # a guard that stands still looks around again every 3.1 s")
        print(" ".join(str(c) for c in p))
    return 0


if __name__ == "__main__":
    sys.exit(main())
