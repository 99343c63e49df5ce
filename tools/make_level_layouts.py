#!/usr/bin/env python3
"""Writes the level screens' layouts into assets/UI/ (plain Python 3, no extra modules).

    python3 tools/make_level_layouts.py

For every row of assets/Info/MapInfo.csv it writes UI/battle<N>/battle<N>.json, built from the
level's map file assets/MapInfo/map<N>.csv: one cell widget per map cell (blocked cells show a
wall, so that what looks like floor is floor), the grid centred, and the HUD over it. It sets the
row's uiName to "battle<N>". It also writes the intro box every level opens with, UI/tishi_1.

The test fixtures build their levels with the same functions (tests/fixtures/battle/generate.py
imports this file), so a rule test sees the widget tree the shipped levels have.
"""
import json
import os

from cell_codes import CODE

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ASSETS = os.path.join(REPO, "assets")


def image(name, x, y, size=None, children=None, visible=True, picture="Image/cell.png"):
    widget = {"type": "Image", "name": name, "picture": picture, "position": [x, y]}
    if size:
        widget["size"] = size
    if not visible:
        widget["visible"] = False
    if children:
        widget["children"] = children
    return widget


def digits(text="0"):
    return {"type": "AtlasLabel", "name": "label", "atlas": "Image/digits.png", "itemWidth": 10, "itemHeight": 12,
            "startChar": "0", "text": text, "position": [30, 30]}


# Where the clock panel may stand at the top: over the middle, else between the other two panels.
CLOCK_PLACES = (480, 300, 660)
PANEL_W = 120


def clock_x(grid, cell, left):
    """The first of CLOCK_PLACES with no figure (the hero, a guard) starting in the top row under it:
    a figure is drawn above its cell, up into the panels' band."""
    figures = [left + cell * c for c, code in enumerate(grid[0])
               if code.strip() in (str(CODE["hero start"]), str(CODE["guard start"]))] if grid else []
    for x in CLOCK_PLACES:
        if all(abs(fx - x) >= (PANEL_W + cell) / 2 for fx in figures):
            return x
    return CLOCK_PLACES[0]


def hud(pictures=None, clock=CLOCK_PLACES[0]):
    """The level HUD. `pictures` names the shipped art for the marks and icons; fixtures keep plain
    cell pictures. `clock` is the clock panel's x."""
    pic = pictures or {}

    def prop(name, tag, x):
        children = [image("Image", 16, 16, [16, 16], picture=pic.get("coin", "Image/cell.png")), digits("0")]
        if name in pic:
            children.insert(0, image("icon", 32, 40, [36, 36], picture=pic[name]))
            children[-1]["position"] = [42, 14]  # the price beside the coin mark, under the icon
        return {"type": "Button", "name": name, "tag": tag, "position": [x, 40], "size": [64, 64],
                "normal": "Image/panel.png", "children": children}

    pause = {"type": "Button", "name": "pause", "tag": 500, "position": [900, 420], "size": [60, 60],
             "normal": "Image/panel.png"}
    if "pause" in pic:
        pause["children"] = [image("icon", 30, 30, [40, 40], picture=pic["pause"])]
    return {"type": "Panel", "name": "background", "size": [960, 540], "anchor": [0, 0], "zOrder": 5,
            "children": [
                image("title_0", 100, 500, [120, 60], [digits("1")], picture=pic.get("title_0", "Image/panel.png")),
                image("title_1", clock, 500, [120, 60], [digits("0")], picture=pic.get("title_1", "Image/panel.png")),
                image("title_2", 860, 500, [120, 60], [digits("0")], picture=pic.get("title_2", "Image/panel.png")),
                {"type": "LoadingBar", "name": "starBar", "picture": "Image/bar.png", "percent": 100,
                 "position": [100, 420], "size": [160, 20],
                 "children": [image(f"Image_{i}", 20 + 60 * i, 10, [16, 16],
                                    picture=pic.get("star", "Image/cell.png")) for i in range(3)]},
                pause, prop("Button_0", 501, 700), prop("Button_1", 502, 780), prop("Button_2", 503, 860)]}


def level_layout(rows, cell, left, top, skip=(), odd=None, cell_pictures=None, hud_pictures=None,
                 plain_picture="Image/cell.png", clock=CLOCK_PLACES[0]):
    """A level screen: one cell widget per grid cell as a direct child of the root, and the HUD.
    `cell_pictures` maps (row, column) to a picture other than the plain cell."""
    children = []
    for r in range(rows):
        for c in range(9):
            if (r, c) in skip:
                continue
            picture = (cell_pictures or {}).get((r, c), plain_picture)
            children.append(image(f"gezi{r}_{c}", left + cell * c, top - cell * r, [cell, cell], picture=picture))
    if odd:
        children[0].update(odd)
    children.append(hud(hud_pictures, clock))
    fade = [{"target": "background", "property": "opacity", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 255}]}]
    return json.dumps({"root": {"type": "Panel", "name": "root", "size": [960, 540], "anchor": [0, 0],
                                "children": children},
                       "animations": [{"name": "Animation0", "duration": 0.5, "tracks": fade}]}, indent=1) + "\n"


def text(name, x, y, size, font_size, colour, value=""):
    return {"type": "Text", "name": name, "position": [x, y], "size": size, "text": value, "fontSize": font_size,
            "textColor": colour, "align": "center", "vAlign": "center"}


def intro_layout(seconds, picture="Image/panel.png"):
    """The box that opens every level: the game writes the level's number into "tishi/level" and
    its title (MapInfo.csv) into "tishi/title". The shipped box has a picture of its own size
    (Image/intro_box.png, from make_art.py): the HUD's small panel stretched to it looked coarse."""
    # Wide enough for the longest title on one line ("Push Comes to Shove").
    box = image("tishi", 480, 270, [460, 140], picture=picture, children=[
        text("level", 230, 100, [420, 36], 26, [255, 226, 140]),
        text("title", 230, 52, [440, 50], 34, [255, 255, 255])])
    return json.dumps({"root": {"type": "Panel", "name": "root", "size": [960, 540], "anchor": [0, 0],
                                "children": [box]},
                       "animations": [{"name": "Animation0", "duration": seconds, "tracks": [
                           {"target": "tishi", "property": "scale",
                            "keys": [{"time": 0, "value": 0.2}, {"time": min(0.4, seconds), "value": 1}]}]}]},
                      indent=1) + "\n"


SHIPPED_HUD = {"coin": "Image/coin.png", "star": "Image/star.png", "pause": "Image/icon_pause.png",
               "Button_0": "Image/icon_undo.png", "Button_1": "Image/icon_steps.png",
               "Button_2": "Image/icon_snow.png", "title_0": "Image/panel_level.png",
               "title_1": "Image/panel_clock.png", "title_2": "Image/panel_steps.png"}
# The grid lives in the band between the prop buttons at the bottom and the panels at the top,
# centred; cells are at most 56 units, smaller when a map has more rows than fit.
GRID_BOTTOM, GRID_TOP, MAX_CELL = 76, 466, 56


def sized_cell_picture(kind, cell):
    """The floor ("cell") or wall picture made at the size of a level's cells: a picture drawn at
    its own size is copied, one drawn at another size is scaled pixel by pixel at every frame.
    tools/make_art.py draws one of each for every size in shipped_cell_sizes()."""
    return f"Image/{kind}.png" if cell == MAX_CELL else f"Image/{kind}_{cell}.png"


def shipped_cell_sizes():
    """The cell sizes of the levels listed in assets/Info/MapInfo.csv."""
    with open(os.path.join(ASSETS, "Info", "MapInfo.csv"), encoding="utf-8") as f:
        numbers = [int(line.split(",")[0]) for line in f.read().splitlines()[1:] if line.strip()]
    return sorted({grid_geometry(len(read_map(n)))[0] for n in numbers})


def grid_geometry(rows):
    """(cell size, x of column 0's centre, y of row 0's centre) for a grid of `rows` rows."""
    cell = min(MAX_CELL, (GRID_TOP - GRID_BOTTOM) // rows)
    middle = (GRID_TOP + GRID_BOTTOM) // 2
    return cell, 480 - 4 * cell, middle + (rows - 1) * cell // 2


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def read_map(number):
    with open(os.path.join(ASSETS, "MapInfo", f"map{number}.csv"), encoding="utf-8") as f:
        return [row.split(",") for row in f.read().split("\n") if row.strip()]


def main():
    table = os.path.join(ASSETS, "Info", "MapInfo.csv")
    with open(table, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines[1:], start=1):
        cols = line.split(",")
        number = int(cols[0])
        grid = read_map(number)
        cell, left, top = grid_geometry(len(grid))
        for kind in ("cell", "wall"):
            if not os.path.exists(os.path.join(ASSETS, sized_cell_picture(kind, cell))):
                raise SystemExit(f"make_level_layouts: level {number} has cells of {cell}, and "
                                 f"{sized_cell_picture(kind, cell)} is missing: run tools/make_art.py first")
        wall = sized_cell_picture("wall", cell)
        walls = {(r, c): wall for r, row in enumerate(grid) for c, code in enumerate(row)
                 if code.strip() == str(CODE["blocked cell"])}
        name = f"battle{number}"
        write(f"UI/{name}/{name}.json",
              level_layout(len(grid), cell, left, top, cell_pictures=walls, hud_pictures=SHIPPED_HUD,
                           plain_picture=sized_cell_picture("cell", cell), clock=clock_x(grid, cell, left)))
        cols[4] = name
        lines[i] = ",".join(cols)
    with open(table, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    write("UI/tishi_1/tishi_1.json", intro_layout(1.0, "Image/intro_box.png"))


if __name__ == "__main__":
    main()
