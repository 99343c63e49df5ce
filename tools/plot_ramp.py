#!/usr/bin/python3
"""Draws the set's ramp from the solver's figures (needs Debian's python3-pil and fonts-liberation):

    /usr/bin/python3 tools/plot_ramp.py [--levelsolve build/apps/levelsolve] [--assets assets]
                                        [--seconds 60] [--levels 1-40] [--from FILE] [--save FILE]

For each level of the asset folder's level table it runs `levelsolve --json`: once with
`--fewest-only` and levelcheck's limits (the proven par), and once in full within `--seconds`
(the share of dead-end grids and the optimal move sets). A level with guards or spikes whose full
search does not end in time is searched again as its still twin (the same level without guards,
and with the spikes gone), whose share of dead ends is a lower bound of the level's own (a guard or
spikes only ever take options away); the table marks such a share with "≥". `--from` reads figures
saved by `--save` (one JSON object a line, as levelsolve writes them, with the tool's field "twin")
instead of running the solver; with both, the saved levels are kept and the missing ones solved.

It writes the table between the marks "<!-- ramp table -->" and "<!-- /ramp table -->" of
docs/levels.md and the plot docs/ramp.png: par and the share of dead ends of each level made, at
its position in the plan (the order table of docs/levels.md, whose rows name a level's number today
in brackets), which is the order the player meets them in once the set is whole.
"""
import argparse
import csv
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cell_codes import CODE  # noqa: E402
from make_art import Canvas, save_png  # noqa: E402

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DOC = os.path.join(REPO, "docs", "levels.md")
PLOT = os.path.join(REPO, "docs", "ramp.png")
MARK, END = "<!-- ramp table -->", "<!-- /ramp table -->"
LEVELCHECK_LIMITS = ["--max-states", "1000000", "--max-moves", "1500000"]


def plan_positions(doc):
    """Level number today -> its position in the plan, from the plan's order table."""
    return {int(n): int(pos) for pos, n in re.findall(r"^\| (\d+) \| [^|]*?\((\d+)[,)]", doc, re.M)}


def level_rows(assets):
    with open(os.path.join(assets, "Info", "MapInfo.csv"), encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def solve(levelsolve, assets, level, extra, seconds):
    try:
        out = subprocess.run([levelsolve, "--assets", assets, "--level", str(level), "--json", *extra],
                             capture_output=True, text=True, timeout=seconds, check=False).stdout
        return json.loads(out.strip().splitlines()[-1]) if out.strip() else None
    except subprocess.TimeoutExpired:
        return None


def still_twin(assets, level, into):
    """A copy of the asset folder in which the level has no guards and no spikes."""
    shutil.copytree(assets, into)
    path = os.path.join(into, "MapInfo", f"map{level}.csv")
    with open(path, encoding="utf-8") as f:
        rows = [[c.strip() for c in line.split(",")] for line in f.read().splitlines() if line.strip()]
    gone = {str(CODE["guard start"]), str(CODE["spike trap"])}
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(",".join(str(CODE["empty floor"]) if c in gone else c for c in row) + "\n" for row in rows))
    table = os.path.join(into, "Info", "MapInfo.csv")
    with open(table, encoding="utf-8") as f:
        lines = f.read().splitlines()
    cols = lines[level].split(",")
    cols[11], cols[12] = "0", "0"
    lines[level] = ",".join(cols)
    with open(table, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def timed(row, assets):
    with open(os.path.join(assets, "MapInfo", f"map{row['id']}.csv"), encoding="utf-8") as f:
        codes = {c.strip() for line in f for c in line.split(",")}
    return bool(codes & {str(CODE["guard start"]), str(CODE["spike trap"])})


def figures_of(args, row):
    n = int(row["id"])
    fewest = solve(args.levelsolve, args.assets, n, ["--fewest-only", *LEVELCHECK_LIMITS], args.seconds)
    full = solve(args.levelsolve, args.assets, n, [], args.seconds)
    twin = False
    if (not full or not full.get("complete")) and timed(row, args.assets):
        with tempfile.TemporaryDirectory() as tmp:
            still_twin(args.assets, n, os.path.join(tmp, "assets"))
            full = solve(args.levelsolve, os.path.join(tmp, "assets"), n, [], args.seconds)
        twin = True
    return {"level": n, "title": row["title"], "par": int(row["threeStarSteps"]),
            "proven": fewest["minimum"] if fewest and fewest.get("minimum", -1) > 0 and not fewest.get("fault") else None,
            "deadEndShare": full.get("deadEndShare") if full and full.get("complete") else None,
            "optimalMoveSets": None if twin or not full or not full.get("complete") else full.get("optimalMoveSets"),
            "grids": full.get("grids") if full and full.get("complete") else None, "twin": twin}


def table(figures, positions):
    lines = ["| level | plan position | title | par | proven minimum | dead ends | optimal move sets | grids |",
             "|---|---|---|---|---|---|---|---|"]
    for f in figures:
        place = positions.get(f["level"], "—")
        share = "—" if f["deadEndShare"] is None else (("≥ " if f["twin"] else "") + f"{100 * f['deadEndShare']:.0f} %")
        lines.append(f"| {f['level']} | {place} | {f['title']} | {f['par']} | {f['proven'] if f['proven'] is not None else '—'} | "
                     f"{share} | {f['optimalMoveSets'] if f['optimalMoveSets'] is not None else '—'} | "
                     f"{f['grids'] if f['grids'] is not None else '—'} |")
    return "\n".join(lines)


def plot(figures, positions, planned=40):
    w, h, left, right, top, bottom = 960, 420, 60, 60, 40, 50
    c = Canvas(w, h)
    c.rect(0, 0, w, h, (250, 248, 240, 255), width=0)
    px = lambda n: left + (w - left - right) * (n - 1) / (planned - 1)  # noqa: E731
    most = max([16] + [f["par"] for f in figures])
    py_par = lambda p: h - bottom - (h - top - bottom) * p / most  # noqa: E731
    py_share = lambda s: h - bottom - (h - top - bottom) * s  # noqa: E731
    for p in range(0, most + 1, 2):
        c.line([(left, py_par(p)), (w - right, py_par(p))], (220, 215, 200, 255), width=1)
        c.text(left - 18, py_par(p), str(p), 13, (70, 60, 50, 255), outline=None)
    for s in range(0, 101, 25):
        c.text(w - right + 22, py_share(s / 100), f"{s}%", 13, (60, 110, 170, 255), outline=None)
    for n in range(1, planned + 1, 3):
        c.text(px(n), h - bottom + 16, str(n), 13, (70, 60, 50, 255), outline=None)
    c.text(w / 2, h - 12, "position in the plan", 14, (70, 60, 50, 255), outline=None)
    c.text(120, 16, "par (moves)", 15, (200, 90, 40, 255), outline=None)
    c.text(w - 190, 16, "dead-end share", 15, (60, 110, 170, 255), outline=None)
    c.text(w - 420, 16, "(pale: at least, from the still twin)", 13, (120, 150, 190, 255), outline=None)
    placed = sorted((positions[f["level"]], f) for f in figures if f["level"] in positions)
    pars = [(px(n), py_par(f["par"])) for n, f in placed]
    if len(pars) > 1:
        c.line(pars, (200, 90, 40, 255), width=3)
    for x, y in pars:
        c.ellipse(x - 4, y - 4, x + 4, y + 4, (200, 90, 40, 255), width=0)
    shares = [(px(n), py_share(f["deadEndShare"]), f["twin"]) for n, f in placed if f["deadEndShare"] is not None]
    for x, y, twin in shares:
        c.rect(x - 4, y - 4, x + 4, y + 4, (60, 110, 170, 120 if twin else 255), width=0)
    return c.done()


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--levelsolve", default=os.path.join(REPO, "build", "apps", "levelsolve"))
    p.add_argument("--assets", default=os.path.join(REPO, "assets"))
    p.add_argument("--seconds", type=float, default=60)
    p.add_argument("--levels", default="", help="a range such as 21-40 (default: every level)")
    p.add_argument("--from", dest="source", default="")
    p.add_argument("--save", default="")
    args = p.parse_args()
    saved = {}
    if args.source:
        with open(args.source, encoding="utf-8") as f:
            saved = {d["level"]: d for d in (json.loads(line) for line in f if line.strip())}
    rows = level_rows(args.assets)
    if args.levels:
        first, _, last = args.levels.partition("-")
        wanted = set(range(int(first), int(last or first) + 1))
    else:
        wanted = {int(r["id"]) for r in rows}
    figures = []
    for row in rows:
        n = int(row["id"])
        if n in saved and (n not in wanted or args.source):
            figures.append(saved[n])
        elif n in wanted:
            print(f"level {n} ...", file=sys.stderr)
            figures.append(figures_of(args, row))
    if args.save:
        with open(args.save, "w", encoding="utf-8") as f:
            f.write("".join(json.dumps(d, sort_keys=True, ensure_ascii=False) + "\n" for d in figures))
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if MARK not in doc or END not in doc:
        raise SystemExit(f"{DOC}: the marks {MARK} and {END} are missing")
    positions = plan_positions(doc)
    head, rest = doc.split(MARK, 1)
    doc = head + MARK + "\n" + table(figures, positions) + "\n" + END + rest.split(END, 1)[1]
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(doc)
    save_png(os.path.relpath(PLOT, os.path.join(REPO, "assets")), plot(figures, positions))


if __name__ == "__main__":
    main()
