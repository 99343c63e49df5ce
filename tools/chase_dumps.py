#!/usr/bin/env python3
"""Scripts that play the guards' chases and returns on the rules' test levels, a dump after each frame.

    python3 tools/chase_dumps.py FIXTURES OUTDIR

FIXTURES is tests/fixtures/battle. Writes OUTDIR/fixtures/ (that folder) and OUTDIR/guards/ (the
same with its "guards" pack laid over it, as the guard tests do) and five scripts: chase.script (a
chase ending in the leap, level 7), plate.script (a chase stopped at a plate and walked back,
level 9), frozen_chase.script (a chase frozen by the blizzard and thawed into a return, level 7),
frozen_return.script (a return frozen and thawed, level 8 of the pack) and undone.script (a chase
with two moves undone, level 7). The recorded lines of the shipped levels never make a guard walk
back; these do. Two programs that play the same give the same output byte for byte:

    cagebreak --headless --assets OUTDIR/fixtures --save FRESH.sqlite --script OUTDIR/chase.script > a.txt
    (frozen_return.script with --assets OUTDIR/guards)
"""
import pathlib
import shutil
import sys


def frames(count):
    return ['frames 1', 'dump'] * count


def level(number):
    # Coins for the props; the level's opening played out with a dump after each frame.
    return ['clock 2026-01-01T00:00:00', 'store int itemCount0 900', f'goto level {number}', 'dump'] + \
        frames(30) + ['until playing', 'dump']


def move(cells):
    return ['drag ' + ' '.join(str(c) for c in cells), 'dump']


def tap(path):
    return ['tap ' + path, 'dump']


BLIZZARD, UNDO = 'background/Button_2', 'background/Button_0'

SCRIPTS = {
    'chase': level(7) + frames(1) + move([26, 35, 44]) + frames(400),
    'plate': level(9) + frames(1) + move([23, 32, 41]) + frames(900),
    'frozen_chase': level(7) + frames(1) + move([26, 17, 8]) + tap(BLIZZARD) + frames(200) +
    move([8, 7]) + frames(150) + move([7, 6]) + frames(400),
    'frozen_return': level(8) + frames(60) + move([23, 32, 41]) + frames(245) + tap(BLIZZARD) +
    frames(300) + move([41, 42]) + frames(120) + move([42, 41]) + frames(120) + move([41, 42]) +
    frames(500),
    'undone': level(7) + move([26, 35]) + frames(150) + move([35, 44]) + frames(86) + tap(UNDO) +
    frames(3) + tap(UNDO) + frames(300) + move([26, 17]) + frames(240),
}


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: chase_dumps.py FIXTURES OUTDIR')
    fixtures, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    pack = fixtures / 'packs' / 'guards'
    if not pack.is_dir():
        sys.exit(f'chase_dumps.py: no packs/guards in {fixtures}')
    out.mkdir(parents=True, exist_ok=True)
    for name in ('fixtures', 'guards'):
        shutil.rmtree(out / name, ignore_errors=True)
        shutil.copytree(fixtures, out / name)
    shutil.copytree(pack, out / 'guards', dirs_exist_ok=True)
    for name, lines in SCRIPTS.items():
        (out / f'{name}.script').write_text('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
