#!/usr/bin/env python3
"""Writes the shipped levels from their designs below: the map files MapInfo/map<N>.csv, the
level rows of Info/MapInfo.csv, the guard routes of Info/GuardPathInfo.csv, the share rows of
Info/WeChatInfo.csv and the chapters of Info/StageUnlockInfo.csv.

    python3 tools/make_levels.py

A design is drawn in characters, one per cell, nine to a row (the legend is LEGEND below); each
guard, in the order the map is read (row by row, left to right), has a facing and a route
("stay" for a guard that stands still: a route of its own cell twice). The layouts of the levels
are made from the map files afterwards (tools/make_level_layouts.py), and each level's recorded
solution lives in assets/solutions/level<N>.txt: run levelcheck after any change here.

The set is planned for PLANNED levels (docs/levels.md, "The set of forty"): LEVELS holds the ones
made so far, and every table row, the world map's buttons (tools/make_world_map.py) and the
layouts follow it, so a level added here is on the map after the three generators run. Each
level's spot on the world map's road depends on its number only, so adding a level never moves
another one.
"""
import os

from cell_codes import CODE

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

# The drawing's characters and the kinds they stand for (their codes: docs/cell_codes.csv).
LEGEND = {"#": "blocked cell", ".": "empty floor", "H": "hero start", "G": "guard start", "b": "wooden box",
          "B": "heavy box", "i": "ice box", "p": "pick-up", "C": "cage", "E": "exit door", "D": "closed door",
          "S": "switch", "o": "pillar", "t": "table", "f": "flower pot", "F": "fire trap", "^": "spike trap",
          "*": "bomb", "@": "spin trap", "m": "wall machine", "L": "edge lantern", "_": "pressure plate",
          "c": "crate", "r": "barrel", "~": "sliding floor", "v": "invisible wall", "k": "bookcase", "a": "statue"}
CODES = {ch: CODE[kind] for ch, kind in LEGEND.items()}
FACING = {"up": 0, "down": 1, "left": 2, "right": 3}
PLANNED = 40
LEVELS_PER_CHAPTER = 7

# (title, what it teaches, map, [(facing, route)], three-, two-, one-star steps, step limit,
#  share reward (item, count, percent))
LEVELS = [
    ("First Steps", "cages and the exit: free every friend, then leave by the door", """
#######E#
#.......#
#.b...o.#
#.......#
#.......#
#H..C..C#
#########
""", [], 3, 4, 6, 8, (0, 200, 50)),
    ("Push Comes to Shove", "boxes: every push is a move, and a box pushed the wrong way is in the way", """
#########
#C..#...#
#...b...E
#.b.#...#
#.H.#.C.#
#########
""", [], 5, 7, 9, 12, (4, 1, 100)),
    ("Locked In", "the switch opens the closed door", """
####D####
#.......#
#.##b##.#
#S#C..#.#
#.#.H.#.#
#.......#
#########
""", [], 3, 4, 6, 8, (6, 2, 50)),
    ("Night Watch", "a patrolling guard sees the cells ahead of it: cross behind its back", """
####E####
#C.....C#
#G......#
#.......#
#...H...#
#########
""", [("right", [19, 20, 21, 22, 23, 24, 25])], 3, 4, 6, 8, (4, 1, 100)),
    ("Cover", "a box between you and a guard hides you", """
####E####
#G......#
#.#.###.#
###b.##.#
#C..H..C#
#########
""", [("right", "stay")], 5, 6, 8, 10, (0, 150, 50)),
    ("Heavy Lifting", "the heavy box moves only once the crowbar is in hand", """
####E####
#...B...#
#.#####.#
#p.....C#
#...H...#
#########
""", [], 4, 5, 7, 9, (6, 2, 50)),
    ("On Thin Ice", "an ice box slides on until something stops it", """
#E#######
#...###.#
#..iHC###
#C#.b#..#
#b.#.####
#########
""", [], 5, 6, 8, 10, (0, 150, 50)),
    ("Fire and Ice", "fire traps burn, and an ice box melts a fire trap away", """
#########
#..#..C.#
#..#.Ci.#
#i..F#..#
#..F..#H#
####E####
""", [], 5, 6, 8, 10, (4, 1, 100)),
    ("Mind the Spikes", "spikes rise and fall: cross them while they are down", """
####E####
#...^...#
#.#.^.#.#
#C#...#C#
#...H...#
#########
""", [], 3, 4, 6, 8, (0, 150, 50)),
    ("Minefield", "bombs blow up whoever steps on them, and stop a sliding ice box", """
####G####
#C##.####
#H.i.*###
#.#.....#
#b..#.#.#
#...#*.C#
##E######
""", [("down", "stay")], 4, 5, 7, 9, (7, 1, 100)),
    ("Dizzy", "a spin trap spins you out, but an ice box glides over it", """
####E####
#C..F..C#
#.@@@@@@#
#...i...#
#...H...#
#########
""", [], 4, 5, 7, 9, (0, 180, 50)),
    ("Pressure Points", "a pressure plate stops you, and hides what stands behind it", """
L######EL
#G.._...#
#.##.####
#.##.#..#
#C..H..C#
L#######L
""", [("right", "stay")], 4, 5, 7, 9, (6, 2, 50)),
    ("Double Shift", "two guards: watch both before you move", """
####E####
#C.....C#
#G......#
#.......#
#......G#
#.......#
#...H...#
#########
""", [("right", [19, 20, 21, 22, 23, 24, 25]), ("left", [43, 42, 41, 40, 39, 38, 37])], 3, 4, 6, 8,
     (0, 200, 50)),
    ("Snowfall", "the props: undo a move, buy three more, or freeze the guards with a blizzard", """
####E####
#C.....C#
#G......#
#.......#
#......G#
#.......#
#C..H..C#
#########
""", [("right", [19, 20, 21, 22, 23, 24, 25]), ("left", [43, 42, 41, 40, 39, 38, 37])], 5, 6, 8, 10,
     (7, 2, 50)),
    ("The Warden's Store", "crowbar, heavy boxes and the switch: mind the order", """
####D####
#..BC.p.#
#b#b#.#.#
#.C.#...#
#.#.Sb#.#
#...#.HB#
#########
""", [], 10, 12, 15, 18, (0, 250, 50)),
    ("Frozen Fireworks", "ice, fire, bombs and spin traps in one room", """
#######E#
#.......#
#@#..i#.#
#C*i.b.C#
#.#.i.#.#
#FF.H@.*#
#########
""", [], 12, 14, 17, 20, (4, 2, 50)),
    ("Blade Run", "spikes and a patrol: two rhythms at once", """
#######E#
#C.^...C#
#.#^#.#.#
#G......#
#.#.#^#.#
#C..H..C#
#########
""", [("right", [28, 29, 30, 31, 32, 33, 34])], 5, 6, 8, 10, (6, 3, 50)),
    ("Cold Case", "a guard, a heavy box, ice and fire", """
####D####
#GbCp..i#
#.#F#.#.#
#B.CS...#
#H#i#.#F#
#.b.....#
#########
""", [("right", "stay")], 10, 12, 15, 18, (0, 300, 50)),
    ("The Long Night", "everything you have learnt, in the right order", """
####D####
#G....B.#
#.#.#.#F#
#.SFC...#
#.#i#b#p#
#i.CHb..#
#########
""", [("right", "stay")], 6, 8, 11, 22, (7, 3, 50)),
    ("Cagebreak", "two watchmen, three cages, three boxes: each box goes into a watchman's line, pushed as it looks away", """
####E####
#G...bH.#
##.#..#C#
#..b.##C#
#..##C.##
#..b...G#
#########
""", [("right", "stay"), ("left", "stay")], 11, 13, 16, 20, (0, 500, 50)),
    ("Crates and Barrels", "crates and barrels push as boxes do: each has one right push, and a box in a corner stays there", """
#########
#..kC...#
#.b..rc.#
##Cb.a.##
E..tf..H#
#########
""", [], 7, 9, 11, 13, (6, 2, 50)),
    ("Glass Walls", "invisible walls: what looks like floor can stop a walk; find the way round", """
#########
#..v#b#.#
#....b.##
#.CCv..v#
##..vH..#
##E######
""", [], 6, 8, 10, 12, (4, 1, 100)),
    ("Skating Rink", "sliding floor: walk over it freely, but no box can be pushed onto it; an ice box glides across", """
#########
##i.~~~##
#H#C~~~.#
#..i~~~.#
##Cb....#
#####E###
""", [], 6, 8, 10, 12, (0, 180, 50)),
    ("Machine Room", "wall machines stand as walls; the crowbar first, then the heavy box down the shaft", """
#########
#b.#C.pc#
#..H.m..#
##...mm.#
#.#B.mr##
#...mm.##
##b.#.#.#
#.....C.#
##.#...##
####E####
""", [], 8, 10, 12, 14, (7, 1, 100)),
    ("The Long Shove", "a crate pushed the whole length of a row, and two boxes that must stay where they are", """
#########
#rb###..#
#..c....E
##.#b..##
#H..bC#.#
#..#..#.#
####.C..#
#.#####.#
#########
""", [], 7, 9, 11, 13, (6, 3, 50)),
    ("Black Ice", "no box is pushed onto the rink, but an ice box already gliding crosses it: slide it over, then into the fire", """
#########
#C#.....#
#F~~~...E
#..~i.bC#
#.H~##i.#
#########
""", [], 8, 10, 12, 14, (4, 2, 50)),
    ("Convoy", "a box pushed into a patrol's route turns the guard back there: push it as the guard walks away", """
####E####
#GCb..###
#..#C.###
#..#.#..#
#.....bH#
#########
""", [("down", [10, 19, 28, 37])], 8, 10, 12, 14, (0, 300, 50)),
    ("Look Up", "a patrol up and down a column: it sees down its column going down and up it coming back; slip in behind it", """
#######E#
#Hb..C#G#
#C#.#...#
###...#.#
#b..#...#
#########
""", [("down", [16, 25, 34])], 5, 6, 8, 10, (6, 2, 50)),
    ("About Turn", "a box pushed into a patrol's route turns the guard back before it, and hides what is behind it", """
####E####
#.##.##C#
#G..b...#
#.#.#.#.#
#C..H..C#
#########
""", [("right", [19, 20, 21])], 5, 6, 8, 10, (0, 150, 50)),
]


def cells(design):
    rows = [line.strip() for line in design.strip().splitlines()]
    for r, row in enumerate(rows):
        if len(row) != 9 or any(ch not in CODES for ch in row):
            raise SystemExit(f"map row {r} '{row}': nine cells of {''.join(CODES)} expected")
    return [[CODES[ch] for ch in row] for row in rows]


def spot(n):
    """Level n's button on the world map: along the road, a step to the right each, up and down in turn."""
    return 120 + 150 * (n - 1), 250 + (80 if n % 2 == 0 else 0)


def route_of(cell, route):
    if route == "stay":
        return [cell, cell]
    return route


def main():
    if len(LEVELS) > PLANNED:
        raise SystemExit(f"{len(LEVELS)} levels, but the set and its world map are planned for {PLANNED}")
    info = os.path.join(ASSETS, "Info")
    level_rows, route_rows, share_rows = [], [], []
    for n, (title, _, design, guards, three, two, one, limit, share) in enumerate(LEVELS, start=1):
        grid = cells(design)
        with open(os.path.join(ASSETS, "MapInfo", f"map{n}.csv"), "w", encoding="utf-8") as f:
            f.write("".join(",".join(str(v) for v in row) + "\n" for row in grid))
        starts = [r * 9 + c for r, row in enumerate(grid) for c, v in enumerate(row) if v == CODE["guard start"]]
        if len(starts) != len(guards):
            raise SystemExit(f"level {n}: the map has {len(starts)} guards, the design {len(guards)}")
        directions, routes = [], []
        for start, (facing, route) in zip(starts, guards):
            route_rows.append("|".join(str(c) for c in route_of(start, route)))
            routes.append(str(len(route_rows)))
            directions.append(str(FACING[facing]))
        chapter = 1 + (n - 1) // LEVELS_PER_CHAPTER
        x, y = spot(n)
        level_rows.append(f"{n},{chapter},{x},{y},battle{n},{title},5,{three},{two},{one},{limit},"
                          f"{'|'.join(directions) or 0},{'|'.join(routes) or 0}")
        share_rows.append(f"{n},{share[0]},{share[1]},{share[2]}")
    with open(os.path.join(info, "MapInfo.csv"), "w", encoding="utf-8") as f:
        f.write("id,chapter,mapX,mapY,uiName,title,tiliCost,threeStarSteps,twoStarSteps,oneStarSteps,maxSteps,"
                "guardDirections,guardPathIds\n" + "\n".join(level_rows) + "\n")
    with open(os.path.join(info, "GuardPathInfo.csv"), "w", encoding="utf-8") as f:
        f.write("id,path\n" + "".join(f"{i},{r}\n" for i, r in enumerate(route_rows, start=1)))
    with open(os.path.join(info, "WeChatInfo.csv"), "w", encoding="utf-8") as f:
        f.write("level,itemId,num,percent\n" + "\n".join(share_rows) + "\n")
    per = LEVELS_PER_CHAPTER
    chapters = (len(LEVELS) + per - 1) // per
    with open(os.path.join(info, "StageUnlockInfo.csv"), "w", encoding="utf-8") as f:
        f.write("chapter,firstLevel,lastLevel,starsNeeded,reserved\n" + "".join(
            f"{c},{per * c - per + 1},{min(per * c, len(LEVELS))},{(c - 1) * 15},0\n" for c in range(1, chapters + 1)))


if __name__ == "__main__":
    main()
