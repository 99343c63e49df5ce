#!/usr/bin/env python3
"""The web page's copy of assets/, made smaller for the download: every picture as WebP (lossy at
quality 85, else 95, with exact alpha where that is smaller than lossless and its peak
signal-to-noise ratio is 38 dB or more, measured on the colours as drawn, that is weighted by their
alpha; else lossless, at cwebp's slowest and smallest setting), the two music tracks as Opus (in Ogg), the effects as MP3 at a lower
bitrate, everything else as it is. Each file keeps its name and path, so
the game's tables, layouts and atlases name the same files; the browser decodes pictures and
sounds by their content, and the engine reads a WebP's size as it reads a PNG's. The desktop keeps
the files of assets/ as they are.

    python3 pack_assets.py ASSETS_DIR OUT_DIR JOBS

A file whose copy is newer than itself and than this script is not made again; a copy whose file
has gone is removed. Needs Debian's webp (cwebp), lame, opus-tools (opusenc) and python3-pil.
"""
import concurrent.futures
import math
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops, ImageStat

PICTURE_QUALITIES = ("85", "95")  # lossy WebP, tried in turn; its alpha is kept exact
PICTURE_FIDELITY_DB = 38.0  # the least peak signal-to-noise ratio of a lossy picture
# The looping tracks (the desktop's are MP3, 96 kbps, mono, 44.1 kHz) as Opus, whose variable rate
# spends 42 and 33 kbps on the two at this setting, the whole 20 kHz band kept: as near to the
# desktop's tracks as the 2.5 MB the page is held to allows (docs/web.md, "The music").
MUSIC_OPUS_KBPS = "24"
EFFECT_KBPS = "64"  # the short effects (the desktop's are 16-bit PCM)


def run(command: list[str]) -> None:
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}: {done.stderr.strip() or 'failed'}")


def picture(source: Path, target: Path, scratch: Path) -> None:
    lossless = scratch / "lossless.webp"
    run(["cwebp", "-quiet", "-lossless", "-z", "9", str(source), "-o", str(lossless)])
    best = lossless
    for quality in PICTURE_QUALITIES:
        lossy = scratch / f"lossy{quality}.webp"
        run(["cwebp", "-quiet", "-q", quality, "-alpha_q", "100", "-m", "6", "-sharp_yuv", str(source), "-o",
             str(lossy)])
        if lossy.stat().st_size < best.stat().st_size and fidelity(source, lossy) >= PICTURE_FIDELITY_DB:
            best = lossy
            break
    shutil.copyfile(best, target)


def drawn(path: Path) -> Image.Image:
    """The picture's colours as drawn over black: each channel times the alpha, and the alpha."""
    rgba = Image.open(path).convert("RGBA")
    alpha = rgba.getchannel("A")
    channels = [ImageChops.multiply(rgba.getchannel(c), alpha) for c in "RGB"]
    return Image.merge("RGBA", (*channels, alpha))


def fidelity(source: Path, copy: Path) -> float:
    """The peak signal-to-noise ratio of the copy against the source, in dB (inf when equal)."""
    squares = ImageStat.Stat(ImageChops.difference(drawn(source), drawn(copy))).sum2
    pixels = Image.open(source).size
    mse = sum(squares) / (4 * pixels[0] * pixels[1])
    return math.inf if mse == 0 else 10 * math.log10(255 * 255 / mse)


def music(source: Path, target: Path, scratch: Path) -> None:
    decoded, out = scratch / "decoded.wav", scratch / "out.opus"
    run(["lame", "--quiet", "--decode", str(source), str(decoded)])
    run(["opusenc", "--quiet", "--music", "--bitrate", MUSIC_OPUS_KBPS, str(decoded), str(out)])
    shutil.copyfile(out, target)


def effect(source: Path, target: Path, scratch: Path) -> None:
    out = scratch / "out.mp3"
    run(["lame", "--quiet", "--noreplaygain", "-m", "m", "--abr", EFFECT_KBPS, str(source), str(out)])
    shutil.copyfile(out, target)


def pack(source: Path, target: Path) -> None:
    target.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        scratch_dir = Path(scratch)
        if source.suffix == ".png":
            picture(source, target, scratch_dir)
        elif source.suffix == ".mp3":
            music(source, target, scratch_dir)
        elif source.suffix == ".wav":
            effect(source, target, scratch_dir)
        else:
            shutil.copyfile(source, target)


def main(argv: list[str]) -> int:
    if len(argv) != 4:
        print("usage: pack_assets.py ASSETS_DIR OUT_DIR JOBS", file=sys.stderr)
        return 2
    assets, out, jobs = Path(argv[1]), Path(argv[2]), max(1, int(argv[3]))
    wanted = {p.relative_to(assets) for p in assets.rglob("*") if p.is_file()}
    for old in [p for p in out.rglob("*") if p.is_file() and p.relative_to(out) not in wanted]:
        old.unlink()
    made_by = Path(__file__).stat().st_mtime  # a change here makes every copy again
    todo = [rel for rel in sorted(wanted)
            if not (out / rel).exists() or (out / rel).stat().st_mtime < max((assets / rel).stat().st_mtime, made_by)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        failures = [f"pack_assets.py: {rel}: {e}"
                    for rel, e in zip(todo, pool.map(lambda rel: attempt(assets / rel, out / rel), todo)) if e]
    for line in failures:
        print(line, file=sys.stderr)
    return 1 if failures else 0


def attempt(source: Path, target: Path) -> str:
    try:
        pack(source, target)
        return ""
    except (OSError, RuntimeError) as e:
        target.unlink(missing_ok=True)
        return str(e)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
