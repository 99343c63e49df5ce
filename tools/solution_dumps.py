#!/usr/bin/env python3
"""Scripts that play every recorded line of every level with a dump after each frame.

    python3 tools/solution_dumps.py ASSETS OUTDIR

writes OUTDIR/levelN.script for each assets/solutions/levelN.txt: the winning line and each losing
line, each from a fresh `goto level N` and its intro, every move followed by 150 frames, `until
idle` and 20 frames more, the solution's waits as frames, a `dump` after every frame, the wall
clock set so that two runs compare. Two programs that play the same give the same output byte for
byte, so a change of the frame loop is proved by running both on every script and comparing:

    cagebreak --headless --assets assets --save FRESH.sqlite --script OUTDIR/levelN.script > N.txt
"""
import pathlib
import sys


def frames(count):
    lines = []
    for _ in range(count):
        lines += ['frames 1', 'dump']
    return lines


def plays_of(solution):
    """The solution's lines: the winning one, then each 'lose' one, as lists of moves and waits."""
    plays = [[]]
    for raw in solution.read_text().splitlines():
        step = raw.split('#')[0].strip()
        if not step:
            continue
        if step.startswith('lose'):
            plays.append([])
        else:
            plays[-1].append(step)
    return plays


def script_for(number, solution):
    lines = ['clock 2026-01-01T00:00:00']
    for play in plays_of(solution):
        lines += [f'goto level {number}', 'dump'] + frames(90) + ['until playing', 'dump']
        for step in play:
            if step.startswith('wait'):
                lines += frames(round(float(step.split()[1]) * 60))
            else:
                lines += ['drag ' + step, 'dump'] + frames(150) + ['until idle max 120', 'dump'] + frames(20)
        lines += frames(120)
    return '\n'.join(lines) + '\n'


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: solution_dumps.py ASSETS OUTDIR')
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    solutions = sorted(assets.glob('solutions/level*.txt'))
    if not solutions:
        sys.exit(f'solution_dumps.py: no solutions/level*.txt in {assets}')
    for solution in solutions:
        number = int(solution.stem[len('level'):])
        (out / f'level{number}.script').write_text(script_for(number, solution))


if __name__ == '__main__':
    main()
