#!/usr/bin/env python3
"""The page's icons from the game's art: the hero's portrait on the theme colour, one square PNG
per size the manifest names (the art keeps to the middle so that a phone may cut the icon to any
shape, as "maskable" allows).

    python3 make_icons.py ART.png OUT_DIR SIZE...
"""
import sys
from pathlib import Path

from PIL import Image

THEME = (27, 36, 64, 255)  # #1b2440, the manifest's theme colour
ART_SHARE = 0.62  # of the icon's side: inside the circle every phone's mask keeps


def icon(art: Image.Image, size: int) -> Image.Image:
    out = Image.new("RGBA", (size, size), THEME)
    scale = size * ART_SHARE / max(art.width, art.height)
    w, h = max(1, round(art.width * scale)), max(1, round(art.height * scale))
    picture = art.resize((w, h), Image.LANCZOS)
    out.alpha_composite(picture, ((size - w) // 2, (size - h) // 2))
    return out


def main(argv: list[str]) -> int:
    if len(argv) < 4:
        print("usage: make_icons.py ART.png OUT_DIR SIZE...", file=sys.stderr)
        return 2
    art_path, out_dir = Path(argv[1]), Path(argv[2])
    try:
        art = Image.open(art_path).convert("RGBA")
        sizes = [int(word) for word in argv[3:]]
    except (OSError, ValueError) as e:
        print(f"make_icons.py: {e}", file=sys.stderr)
        return 1
    out_dir.mkdir(parents=True, exist_ok=True)
    for size in sizes:
        # Opaque, and a palette of 256 colours (dithered) is the same portrait in half the bytes.
        picture = icon(art, size).convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT,
                                                          dither=Image.Dither.FLOYDSTEINBERG)
        picture.save(out_dir / f"icon-{size}.png", optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
