#!/usr/bin/python3
"""Draws the game's placeholder art into assets/ (needs Debian's python3-pil and fonts-liberation).

    /usr/bin/python3 tools/make_art.py

Every picture is drawn here from shapes, at twice its size and scaled down, so the output is the
same on every run. What it writes:

  Image/        floor cell, HUD panel, digits for the atlas labels, star bar, path pictures,
                boxes, the pick-up and the still objects (one picture per object kind), a few
                extra HUD pictures (wall cell, coin, star, prop icons) for layouts to use
  spine/        the heroes titi, kiki and mina, the guard shouwei_1 and the animated objects,
                each a skeleton.json with its atlas (formats in docs/formats.md)
  effect/       the level's effects (cage, undo, extra steps, ice, steam, explosion)
  particle/     the blizzard's snow

The hero and the guard draw their side views facing left; the game mirrors them to face right.
Animations that end by themselves keep the lengths the rules were tested with.
"""
import colorsys
import json
import math
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from make_level_layouts import MAX_CELL, shipped_cell_sizes, sized_cell_picture

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
SS = 4  # drawn at SS times the size, then scaled down for smooth edges
FONT_BOLD = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
INK = (46, 34, 48, 255)


# ----------------------------------------------------------------------------------------- canvas

class Canvas:
    """A picture drawn in final-pixel coordinates (floats), stored SS times larger."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    @staticmethod
    def _s(v):
        return int(round(v * SS))

    def _box(self, x0, y0, x1, y1):
        return [self._s(x0), self._s(y0), self._s(x1), self._s(y1)]

    def ellipse(self, x0, y0, x1, y1, fill, outline=INK, width=1.2):
        self.d.ellipse(self._box(x0, y0, x1, y1), fill=fill, outline=outline if width else None,
                       width=self._s(width) if width else 0)

    def rect(self, x0, y0, x1, y1, fill, outline=INK, width=1.2, radius=0):
        self.d.rounded_rectangle(self._box(x0, y0, x1, y1), radius=self._s(radius), fill=fill,
                                 outline=outline if width else None, width=self._s(width) if width else 0)

    def poly(self, points, fill, outline=INK, width=1.2):
        pts = [(self._s(x), self._s(y)) for x, y in points]
        self.d.polygon(pts, fill=fill)
        if width and outline:
            self.d.line(pts + [pts[0]], fill=outline, width=self._s(width), joint="curve")

    def line(self, points, fill=INK, width=1.2):
        self.d.line([(self._s(x), self._s(y)) for x, y in points], fill=fill, width=self._s(width), joint="curve")

    def arc(self, x0, y0, x1, y1, start, end, fill=INK, width=1.2):
        self.d.arc(self._box(x0, y0, x1, y1), start, end, fill=fill, width=self._s(width))

    def text(self, x, y, text, size, fill, outline=INK, stroke=1.5, anchor="mm"):
        font = ImageFont.truetype(FONT_BOLD, self._s(size))
        self.d.text((self._s(x), self._s(y)), text, font=font, fill=fill, anchor=anchor,
                    stroke_width=self._s(stroke) if outline else 0, stroke_fill=outline)

    def glow(self, x, y, r, rgb, alpha=120):
        """A soft round light."""
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).ellipse(self._box(x - r, y - r, x + r, y + r), fill=tuple(rgb[:3]) + (int(alpha),))
        layer = layer.filter(ImageFilter.GaussianBlur(self._s(r) / 3))
        self.img.alpha_composite(layer)

    def paste(self, other, x, y):
        self.img.alpha_composite(other.img, (self._s(x), self._s(y)))

    def done(self, size=None):
        """The picture at its own size, or drawn the same at another (w, h)."""
        return self.img.resize(size or (self.w, self.h), Image.LANCZOS)


def shade(rgb, f):
    """Lighter (f > 1) or darker (f < 1) version of a colour."""
    h, l, s = colorsys.rgb_to_hls(*(c / 255 for c in rgb[:3]))
    l = max(0, min(1, l * f))
    return tuple(int(round(c * 255)) for c in colorsys.hls_to_rgb(h, l, s)) + (rgb[3] if len(rgb) > 3 else 255,)


def rgba(rgb, a=255):
    return tuple(rgb[:3]) + (a,)


def save_png(rel, image):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    image.save(path, optimize=False)


def save_text(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


# ------------------------------------------------------------------------------ sheets and skeletons

def plist(frames, texture=None):
    """A sprite sheet: frames is a list of (name, x, y, w, h)."""
    rows = []
    for name, x, y, w, h in frames:
        rows.append(f"        <key>{name}</key>\n        <dict><key>x</key><integer>{x}</integer>"
                    f"<key>y</key><integer>{y}</integer><key>width</key><integer>{w}</integer>"
                    f"<key>height</key><integer>{h}</integer></dict>")
    head = '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
    if texture:
        head += f"    <key>texture</key>\n    <string>{texture}</string>\n"
    return head + "    <key>frames</key>\n    <dict>\n" + "\n".join(rows) + "\n    </dict>\n</dict>\n</plist>\n"


def pack(pictures, max_width=1024):
    """Lays pictures (name -> Image) out in rows; returns the sheet and its frames."""
    x = y = row_h = 0
    placed = []
    for name, im in pictures.items():
        if x + im.width > max_width:
            x, y, row_h = 0, y + row_h, 0
        placed.append((name, x, y, im))
        x += im.width
        row_h = max(row_h, im.height)
    width = max(px + im.width for _, px, _, im in placed)
    height = max(py + im.height for _, _, py, im in placed)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, px, py, im in placed:
        sheet.alpha_composite(im, (px, py))
    return sheet, [(name, px, py, im.width, im.height) for name, px, py, im in placed]


class Skeleton:
    """A figure's pictures and animations; pictures drawn twice are stored once."""

    def __init__(self, anchor=(0.5, 0.5)):
        self.anchor = anchor
        self.pictures = {}
        self.by_key = {}
        self.animations = {}

    def picture(self, key, draw):
        if key not in self.by_key:
            name = f"p{len(self.by_key)}"
            self.by_key[key] = name
            self.pictures[name] = draw()
        return self.by_key[key]

    def animation(self, name, duration, frames, keys=None):
        """frames: picture names shown one after another, evenly over the duration."""
        step = duration / len(frames)
        anim = {"duration": duration,
                "frames": [{"time": round(i * step, 4), "picture": p} for i, p in enumerate(frames)]}
        if keys:
            anim["keys"] = keys
        self.animations[name] = anim

    def write(self, folder, atlas, max_width=1024):
        sheet, frames = pack(self.pictures, max_width)
        base = os.path.splitext(atlas)[0]
        save_png(f"{folder}/{base}.png", sheet)
        save_text(f"{folder}/{atlas}", plist(frames, f"{base}.png"))
        first = next(iter(self.pictures))
        body = {"anchor": list(self.anchor), "setupPicture": first, "animations": self.animations}
        save_text(f"{folder}/skeleton.json", json.dumps(body, indent=1, sort_keys=True) + "\n")


# ------------------------------------------------------------------------------------------ people

SKIN = (250, 214, 178, 255)
HEROES = {
    "titi": {"hair": (232, 128, 40), "shirt": (88, 176, 96), "pants": (70, 80, 120), "long": False},
    "kiki": {"hair": (60, 110, 210), "shirt": (214, 70, 70), "pants": (60, 60, 70), "long": False},
    "mina": {"hair": (236, 120, 170), "shirt": (150, 100, 200), "pants": (80, 70, 110), "long": True},
}
GUARD = {"hair": (60, 44, 36), "shirt": (44, 66, 124), "pants": (34, 40, 70), "long": False, "guard": True}


def person(style, facing, legs=0, arms="down", eyes="open", soot=False, squash=1.0, lean=0.0, lift=0.0,
           size=(64, 80), extra=None, raw=False):
    """One pose of a figure. facing: 'down' (front), 'up' (back) or 'left' (side). legs: walk phase
    0..3 (0 = together). arms: 'down', 'swing', 'push', 'up'. All measures are for a 64 x 80 frame,
    scaled to size."""
    w, h = size
    k = w / 64
    c = Canvas(w, h)
    shirt, pants, hair = rgba(style["shirt"]), rgba(style["pants"]), rgba(style["hair"])
    skin = SKIN
    if soot:
        shirt, pants, hair, skin = shade(shirt, 0.35), shade(pants, 0.35), shade(hair, 0.3), (90, 80, 78, 255)
    X = lambda v: v * k  # noqa: E731
    cx = X(32) + X(lean)
    feet = X(74) - X(lift)
    # shadow on the ground stays put
    c.ellipse(X(17), X(69), X(47), X(79), (0, 0, 0, 70), width=0)
    top = feet - (feet - X(8)) * squash  # the figure squashes towards its feet

    def Y(v):  # v on the 0..74 body scale, squashed
        return feet - (X(74) - X(v)) * squash

    swing = [0, 1, 0, -1][legs % 4]
    # legs
    if facing == "left":
        for side, sgn in ((0, 1), (1, -1)):
            dx = X(5) * swing * sgn
            c.rect(cx - X(4) + dx, Y(55), cx + X(4) + dx, feet, shade(pants, 0.85 if side else 1.0), radius=X(3))
            c.rect(cx - X(6) + dx, feet - X(4), cx + X(4) + dx, feet, INK, width=0, radius=X(2))
    else:
        for sx in (-1, 1):
            up = X(3) if (swing * sx) > 0 else 0
            c.rect(cx + sx * X(7) - X(4), Y(55), cx + sx * X(7) + X(4), feet - up, pants, radius=X(3))
            c.rect(cx + sx * X(7) - X(5), feet - up - X(4), cx + sx * X(7) + X(5), feet - up, INK, width=0,
                   radius=X(2))
    # arms behind the body for the back view
    def arm(x, y0, dx, dy, colour):
        c.line([(x, y0), (x + dx, y0 + dy)], colour, width=X(6))
        c.ellipse(x + dx - X(3.5), y0 + dy - X(3.5), x + dx + X(3.5), y0 + dy + X(3.5), skin, width=X(1))

    sleeve = shade(shirt, 0.85)
    if facing != "left":
        for sx in (-1, 1):
            if arms == "up":
                arm(cx + sx * X(12), Y(42), sx * X(6), -X(16), sleeve)
            elif arms == "push":
                arm(cx + sx * X(12), Y(42), sx * X(2), -X(4), sleeve)
            else:
                arm(cx + sx * X(13), Y(41), sx * X(2), X(12) - (X(2) * swing * sx if arms == "swing" else 0), sleeve)
    # body
    c.rect(cx - X(13), Y(37), cx + X(13), Y(60), shirt, radius=X(7))
    if style.get("guard"):
        c.line([(cx, Y(39)), (cx, Y(59))], shade(shirt, 0.7), width=X(1.5))
        c.rect(cx - X(13), Y(53), cx + X(13), Y(57), (40, 30, 20, 255), width=0)
        c.rect(cx - X(3), Y(52), cx + X(3), Y(58), (230, 190, 70, 255), width=X(0.8))
    else:
        c.rect(cx - X(13), Y(52), cx + X(13), Y(56), shade(shirt, 0.75), width=0)
    if facing == "left":
        reach = {"push": (-X(14), -X(2)), "up": (-X(4), -X(18))}.get(arms, (-X(4) * swing, X(12)))
        arm(cx - X(1), Y(42), reach[0], reach[1], sleeve)
    # head
    hx0, hy0, hx1, hy1 = cx - X(17), top, cx + X(17), Y(40)
    c.ellipse(hx0, hy0, hx1, hy1, skin)
    hc = (hx0 + hx1) / 2
    eye_y = hy0 + (hy1 - hy0) * 0.58
    if facing == "up":
        c.ellipse(hx0, hy0, hx1, hy1, hair)
        if style["long"]:
            c.rect(hx0 + X(2), hy0 + (hy1 - hy0) * 0.5, hx1 - X(2), Y(50), hair, radius=X(5))
    else:
        if style["long"]:
            back = hx1 - X(1) if facing == "left" else None
            if back is not None:
                c.rect(hc, hy0 + X(6), back, Y(50), hair, radius=X(5))
            else:
                c.rect(hx0 - X(1), hy0 + X(8), hx0 + X(7), Y(48), hair, radius=X(4))
                c.rect(hx1 - X(7), hy0 + X(8), hx1 + X(1), Y(48), hair, radius=X(4))
            c.ellipse(hx0, hy0, hx1, hy1, skin)
        # fringe
        if facing == "left":
            c.poly([(hx0 + X(3), hy0 + X(12)), (hx0 + X(6), hy0 + X(2)), (hc + X(4), hy0 - X(1)),
                    (hx1 - X(1), hy0 + X(8)), (hx1, hy0 + X(20)), (hc + X(6), hy0 + X(14)), (hc - X(4), hy0 + X(10))],
                   hair)
        else:
            c.poly([(hx0 + X(1), hy0 + X(16)), (hx0 + X(4), hy0 + X(5)), (hc, hy0 - X(1)), (hx1 - X(4), hy0 + X(5)),
                    (hx1 - X(1), hy0 + X(16)), (hc + X(6), hy0 + X(9)), (hc - X(6), hy0 + X(11))], hair)
        # face
        ex = [hc - X(10)] if facing == "left" else [hc - X(6), hc + X(6)]
        for x in ex:
            if eyes == "x":
                c.line([(x - X(2.5), eye_y - X(2.5)), (x + X(2.5), eye_y + X(2.5))], width=X(1.4))
                c.line([(x - X(2.5), eye_y + X(2.5)), (x + X(2.5), eye_y - X(2.5))], width=X(1.4))
            elif eyes == "closed":
                c.arc(x - X(3), eye_y - X(2), x + X(3), eye_y + X(2), 0, 180, width=X(1.3))
            else:
                c.ellipse(x - X(2.2), eye_y - X(3), x + X(2.2), eye_y + X(3), INK, width=0)
                c.ellipse(x - X(1), eye_y - X(2.2), x + X(0.4), eye_y - X(0.8), (255, 255, 255, 255), width=0)
        if not soot:
            for x in ex:
                c.ellipse(x - X(3) - (X(1) if facing == "left" else 0), eye_y + X(3.5), x + X(3), eye_y + X(6),
                          (240, 140, 130, 110), width=0)
        if style.get("guard"):
            mx = hc - X(6) if facing == "left" else hc
            c.poly([(mx - X(6), eye_y + X(7)), (mx, eye_y + X(5)), (mx + X(6), eye_y + X(7)), (mx, eye_y + X(9))],
                   (60, 40, 30, 255), width=0)
    if style.get("guard"):  # the cap
        c.rect(hx0 - X(1), hy0 - X(2), hx1 + X(1), hy0 + X(11), (30, 40, 78, 255), radius=X(5))
        if facing == "left":
            c.rect(hx0 - X(7), hy0 + X(8), hc, hy0 + X(12), (24, 30, 60, 255), radius=X(2))
        elif facing == "down":
            c.rect(hx0 + X(2), hy0 + X(8), hx1 - X(2), hy0 + X(12), (24, 30, 60, 255), radius=X(2))
        if facing != "up":
            c.ellipse(hc - X(3) - (X(5) if facing == "left" else 0), hy0 + X(1), hc + X(3) - (X(5) if facing == "left" else 0),
                      hy0 + X(7), (240, 200, 80, 255), width=X(0.8))
    if soot:
        for i, (sx, sy) in enumerate(((-8, 0), (6, -6), (10, 4))):
            c.ellipse(cx + X(sx) - X(5), hy0 + X(sy) - X(5), cx + X(sx) + X(5), hy0 + X(sy) + X(5),
                      (120, 120, 120, 150), width=0)
    if extra:
        extra(c, k)
    return c.img if raw else c.done()


def lantern(c, k, facing, phase):
    """The guard's lantern: a warm light in front of it."""
    x = {"left": 12, "down": 50, "up": 50}[facing] * k
    y = 58 * k + (1.5 * k if phase else 0)
    c.glow(x, y, 9 * k, (255, 210, 90), 110)
    c.line([(x, y - 7 * k), (x, y - 3 * k)], width=1.2 * k)
    c.rect(x - 3.5 * k, y - 3 * k, x + 3.5 * k, y + 5 * k, (255, 220, 110, 255), width=1 * k, radius=1.5 * k)


FACINGS = {0: "up", 1: "down", 2: "left"}


def make_hero(name, style):
    # Feet sit 16 pixels below the cell's centre.
    sk = Skeleton(anchor=(0.5, 22 / 80))
    P = lambda key, **kw: sk.picture((name,) + key, lambda: person(style, **kw))  # noqa: E731
    for d, facing in FACINGS.items():
        stand = [P(("stand", d, 0), facing=facing), P(("stand", d, 1), facing=facing, squash=0.97)]
        sk.animation(f"standby{d}", 1.0, stand)
        run = [P(("run", d, i), facing=facing, legs=i, arms="swing") for i in range(4)]
        sk.animation(f"running{d}", 0.6, run, [{"time": t, "y": y} for t, y in
                                               ((0, 0), (0.15, 2.5), (0.3, 0), (0.45, 2.5), (0.6, 0))])
        sk.animation(f"jump{d}", 0.5, [P(("crouch", d), facing=facing, squash=0.88),
                                       P(("air", d), facing=facing, arms="up", legs=1),
                                       P(("stand", d, 0), facing=facing)],
                     [{"time": 0, "y": 0}, {"time": 0.25, "y": 14}, {"time": 0.5, "y": 0}])
        sk.animation(f"sokoban{d}", 0.5, [P(("push", d, 0), facing=facing, arms="push", lean=-3 if d == 2 else 0),
                                          P(("push", d, 1), facing=facing, arms="push", legs=1,
                                            lean=-4 if d == 2 else 0)])
        sk.animation(f"die{d}", 1.0, [P(("hurt", d), facing=facing, eyes="x", arms="up"),
                                      P(("fall", d), facing=facing, eyes="x", squash=0.8),
                                      P(("down", d), facing=facing, eyes="closed", squash=0.62)],
                     [{"time": 0, "opacity": 255}, {"time": 0.7, "opacity": 255}, {"time": 1.0, "opacity": 140}])
        sk.animation(f"baozha{d}", 1.0, [P(("blast", d), facing=facing, eyes="x", arms="up", soot=True),
                                         P(("sooty", d), facing=facing, eyes="x", soot=True, squash=0.9),
                                         P(("sooty2", d), facing=facing, eyes="closed", soot=True, squash=0.75)],
                     [{"time": 0, "y": 0}, {"time": 0.2, "y": 10}, {"time": 0.45, "y": 0}])
    # Spinning: front, side, back, side turned the other way, twice round.
    right = sk.picture((name, "spin-right"), lambda: person(style, facing="left").transpose(Image.FLIP_LEFT_RIGHT))
    turn = [sk.by_key[(name, "stand", 1, 0)], sk.by_key[(name, "stand", 2, 0)], sk.by_key[(name, "stand", 0, 0)],
            right]
    sk.animation("zhuan", 1.0, turn * 2, [{"time": 0, "scaleY": 1}, {"time": 0.5, "scaleY": 0.9},
                                          {"time": 1.0, "scaleY": 1}])
    sk.write(f"spine/{name}", f"{name}.atlas")


SIGHT = 44  # the room the guard's frame keeps on every side, so its feet stay on the same anchor
BEAM = 18  # how far the lantern's short beam reaches: it shows the facing and stays in the guard's
# own cell; the cells a guard really sees are drawn by the level from the rules


def with_sight(figure, facing):
    """The guard's frame with a short beam of lantern light ahead of it, so that its facing reads at
    a glance: left (the side view, mirrored for right), down (in front) or up (behind its back)."""
    w, h = figure.size[0] // SS, figure.size[1] // SS
    c = Canvas(w + 2 * SIGHT, h + 2 * SIGHT)
    ox, oy = SIGHT, SIGHT
    k = w / 64
    x, y = {"left": 12, "down": 50, "up": 50}[facing] * k + ox, 58 * k + oy
    spread = 12
    if facing == "left":
        tip, a, b = (x, y), (x - BEAM, y - spread), (x - BEAM, y + spread)
    elif facing == "down":
        tip, a, b = (x - 18 * k, y + 6), (ox + w / 2 - spread, oy + h + 4), (ox + w / 2 + spread, oy + h + 4)
    else:
        tip, a, b = (ox + w / 2, oy + 22 * k), (ox + w / 2 - spread, oy + 22 * k - BEAM), \
            (ox + w / 2 + spread, oy + 22 * k - BEAM)
    for grow, alpha in ((1.0, 80), (0.6, 90)):
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        pa = (mid[0] + (a[0] - mid[0]) * grow, mid[1] + (a[1] - mid[1]) * grow)
        pb = (mid[0] + (b[0] - mid[0]) * grow, mid[1] + (b[1] - mid[1]) * grow)
        c.poly([tip, pa, pb], (255, 226, 120, alpha), width=0)
    c.img.alpha_composite(figure, (ox * SS, oy * SS))
    return c.done()


def make_guard():
    size = (72, 88)
    # The frame grows by SIGHT on every side for the beam; the feet stay on the anchor.
    sk = Skeleton(anchor=(0.5, (24 + SIGHT) / (88 + 2 * SIGHT)))

    def P(key, facing, phase=0, **kw):
        return sk.picture(key, lambda: with_sight(person(GUARD, facing, size=size, raw=True,
                                                         extra=lambda c, k: lantern(c, k, facing, phase), **kw),
                                                  facing))

    # Side views face left; direction 3 uses the walk, run and leap numbered 3 (mirrored by the game).
    for d, facing in {0: "up", 1: "down", 2: "left", 3: "left"}.items():
        sk.animation(f"walk{d}", 0.6, [P(("walk", facing, i), facing, i % 2, legs=i) for i in range(4)],
                     [{"time": t, "y": y} for t, y in ((0, 0), (0.15, 1.5), (0.3, 0), (0.45, 1.5), (0.6, 0))])
        sk.animation(f"runing{d}", 0.5, [P(("run", facing, i), facing, i % 2, legs=i, arms="swing",
                                            lean=-3 if facing == "left" else 0) for i in range(4)],
                     [{"time": t, "y": y} for t, y in ((0, 0), (0.125, 3), (0.25, 0), (0.375, 3), (0.5, 0))])
        sk.animation(f"jumping{d}", 0.3, [P(("crouch", facing), facing, squash=0.88),
                                          P(("leap", facing), facing, 1, arms="up", legs=1),
                                          P(("land", facing), facing, squash=0.94, arms="up")],
                     [{"time": 0, "y": 0}, {"time": 0.15, "y": 12}, {"time": 0.3, "y": 0}])
    for d, facing in FACINGS.items():
        sk.animation(f"standby{d}", 1.0, [P(("stand", facing, 0), facing, 0),
                                          P(("stand", facing, 1), facing, 1, squash=0.98)])
        sk.animation(f"baozha{d}", 1.0, [P(("blast", facing), facing, eyes="x", arms="up", soot=True),
                                         P(("sooty", facing), facing, eyes="x", soot=True, squash=0.9),
                                         P(("sooty2", facing), facing, eyes="closed", soot=True, squash=0.72)],
                     [{"time": 0, "y": 0}, {"time": 0.2, "y": 10}, {"time": 0.45, "y": 0}])
    sk.write("spine/shouwei_1", "shouwei_1.atlas")


# ----------------------------------------------------------------------------------------- objects

WOOD = (176, 116, 60, 255)


def box_picture(kind):
    c = Canvas(52, 52)
    if kind == "wood":
        c.rect(3, 5, 49, 50, WOOD, radius=3, width=1.6)
        for y in (16, 28, 40):
            c.line([(5, y), (47, y)], shade(WOOD, 0.7), width=1)
        c.line([(7, 9), (45, 46)], shade(WOOD, 0.65), width=3.5)
        c.line([(45, 9), (7, 46)], shade(WOOD, 0.65), width=3.5)
        c.rect(3, 5, 49, 50, None, radius=3, width=1.6)
    elif kind == "heavy":
        steel = (130, 138, 150, 255)
        c.rect(3, 5, 49, 50, steel, radius=4, width=1.6)
        c.rect(8, 10, 44, 45, shade(steel, 0.85), radius=2, width=1)
        for x, y in ((7, 9), (45, 9), (7, 46), (45, 46), (26, 9), (26, 46)):
            c.ellipse(x - 2, y - 2, x + 2, y + 2, shade(steel, 1.3), width=0.8)
        c.text(26, 28, "KG", 12, (70, 74, 84, 255), outline=None)
    elif kind == "ice":
        ice = (170, 226, 250, 220)
        c.rect(3, 5, 49, 50, ice, outline=(70, 140, 190, 255), radius=6, width=1.6)
        c.poly([(9, 12), (22, 10), (12, 30)], (240, 252, 255, 200), width=0)
        c.line([(30, 40), (42, 30)], (255, 255, 255, 230), width=2)
        c.line([(36, 43), (44, 37)], (255, 255, 255, 200), width=1.5)
    elif kind == "crate":
        light = (210, 160, 96, 255)
        c.rect(3, 5, 49, 50, light, radius=2, width=1.6)
        for x in (14, 26, 38):
            c.line([(x, 7), (x, 48)], shade(light, 0.72), width=1.2)
        c.rect(3, 5, 49, 12, shade(light, 0.85), radius=2, width=1.2)
        c.rect(3, 43, 49, 50, shade(light, 0.85), radius=2, width=1.2)
    elif kind == "barrel":
        c.ellipse(7, 4, 45, 51, (160, 98, 52, 255), width=1.6)
        c.rect(9, 13, 43, 17, (90, 90, 100, 255), width=0.8)
        c.rect(9, 38, 43, 42, (90, 90, 100, 255), width=0.8)
        for x in (18, 26, 34):
            c.line([(x, 7), (x, 49)], (120, 72, 38, 255), width=1)
    return c.done()


def crowbar():
    c = Canvas(44, 44)
    c.glow(22, 22, 18, (255, 240, 150), 90)
    red = (210, 50, 50, 255)
    c.line([(12, 34), (32, 10)], INK, width=7)
    c.line([(12, 34), (32, 10)], red, width=4.5)
    c.line([(32, 10), (36, 12), (37, 17)], INK, width=6)
    c.line([(32, 10), (36, 12), (37, 17)], (200, 200, 210, 255), width=3.5)
    c.line([(12, 34), (9, 37)], (200, 200, 210, 255), width=4)
    return c.done()


STONE = (150, 144, 160, 255)


def still_object(n):
    """zhangai_n. Kinds drawn half a cell lower (zhangai_4..8, 10, 11) stand on their picture's
    centre line: they are drawn in its upper half."""
    tall = n in (4, 5, 6, 7, 8, 10, 11)
    if tall:
        height = 104 if n in (10, 11) else 80
        c = Canvas(56, height * 2)
        base = height  # the centre line
    else:
        c = Canvas(56, 64)
        base = 58
    if n == 1:  # pillar
        c.rect(12, base - 52, 44, base - 44, shade(STONE, 1.15), radius=2)
        c.rect(15, base - 46, 41, base - 8, STONE, radius=1)
        for x in (21, 28, 35):
            c.line([(x, base - 44), (x, base - 10)], shade(STONE, 0.8), width=1)
        c.rect(11, base - 9, 45, base, shade(STONE, 1.1), radius=2)
    elif n == 2:  # table
        c.rect(6, base - 34, 50, base - 26, WOOD, radius=3)
        c.rect(10, base - 27, 15, base, shade(WOOD, 0.8))
        c.rect(41, base - 27, 46, base, shade(WOOD, 0.8))
        c.ellipse(22, base - 44, 34, base - 33, (240, 240, 250, 255))
    elif n == 3:  # flower pot
        c.poly([(16, base - 22), (40, base - 22), (36, base), (20, base)], (200, 100, 60, 255))
        for dx, col in ((-8, (240, 90, 120)), (0, (250, 210, 70)), (8, (150, 110, 230))):
            c.line([(28, base - 22), (28 + dx, base - 38)], (70, 150, 70, 255), width=2)
            c.ellipse(28 + dx - 5, base - 44, 28 + dx + 5, base - 34, rgba(col))
    elif n == 4:  # crates
        for x0, y0 in ((4, base - 26), (28, base - 26), (15, base - 50)):
            c.rect(x0, y0, x0 + 24, y0 + 24, (196, 146, 84, 255), radius=2)
            c.line([(x0 + 2, y0 + 2), (x0 + 22, y0 + 22)], shade(WOOD, 0.7), width=2)
    elif n == 5:  # bookcase
        c.rect(6, base - 76, 50, base, shade(WOOD, 0.75), radius=2)
        rng = random.Random(5)
        for shelf in range(4):
            y = base - 72 + shelf * 18
            c.rect(9, y + 14, 47, y + 17, shade(WOOD, 0.6), width=0)
            x = 10
            while x < 44:
                bw = rng.choice((4, 5, 6))
                col = rgba(colorsys.hsv_to_rgb(rng.random(), 0.55, 0.85))
                c.rect(x, y + rng.choice((1, 3, 5)), x + bw, y + 14, tuple(int(v * 255) for v in col[:3]) + (255,),
                       width=0.6)
                x += bw + 1
    elif n == 6:  # statue
        c.rect(12, base - 14, 44, base, shade(STONE, 0.9), radius=2)
        c.ellipse(18, base - 68, 38, base - 48, STONE)
        c.poly([(16, base - 14), (20, base - 50), (36, base - 50), (40, base - 14)], STONE)
    elif n == 7:  # cabinet
        c.rect(6, base - 62, 50, base, (120, 84, 60, 255), radius=3)
        c.line([(28, base - 58), (28, base - 4)], INK, width=1)
        c.ellipse(23, base - 34, 27, base - 30, (230, 200, 90, 255), width=0.8)
        c.ellipse(29, base - 34, 33, base - 30, (230, 200, 90, 255), width=0.8)
    elif n == 8:  # barrels
        for x0, y0 in ((4, base - 30), (28, base - 30), (16, base - 56)):
            c.ellipse(x0, y0, x0 + 24, y0 + 28, (160, 98, 52, 255))
            c.rect(x0 + 2, y0 + 9, x0 + 22, y0 + 11, (90, 90, 100, 255), width=0)
            c.rect(x0 + 2, y0 + 18, x0 + 22, y0 + 20, (90, 90, 100, 255), width=0)
    elif n == 9:  # wall block
        brick = (150, 88, 70, 255)
        c.rect(2, base - 54, 54, base, brick, radius=1)
        for row in range(4):
            y = base - 54 + row * 13.5
            c.line([(2, y), (54, y)], shade(brick, 0.7), width=1)
            for x in ((15, 41) if row % 2 else (2, 28, 54)):
                c.line([(x, y), (x, y + 13.5)], shade(brick, 0.7), width=1)
    elif n == 10:  # tall shelf
        c.rect(4, base - 100, 52, base, shade(WOOD, 0.8), radius=2)
        for i in range(5):
            y = base - 96 + i * 20
            c.rect(7, y + 16, 49, y + 19, shade(WOOD, 0.6), width=0)
            c.rect(10 + (i * 7) % 20, y + 5, 22 + (i * 7) % 20, y + 16, (120, 170, 200, 255), width=0.8)
    elif n == 11:  # tall statue
        c.rect(10, base - 18, 46, base, shade(STONE, 0.85), radius=2)
        c.poly([(14, base - 18), (20, base - 76), (36, base - 76), (42, base - 18)], STONE)
        c.ellipse(16, base - 100, 40, base - 74, STONE)
        c.poly([(20, base - 100), (28, base - 110), (36, base - 100)], (230, 200, 90, 255))
    return c.done()


def draw_friend(c, variant, y):
    """One of the three caged friends (0 the puppy, 1 the kitten, 2 the chick), its head at y, on a
    canvas 60 wide."""
    body = [(190, 130, 80), (170, 170, 180), (250, 220, 80)][variant]
    c.ellipse(19, y - 4, 41, y + 14, rgba(body))
    c.ellipse(22, y - 16, 38, y, rgba(body))
    if variant == 0:
        c.ellipse(19, y - 16, 25, y - 6, rgba(shade(body, 0.7)))
        c.ellipse(35, y - 16, 41, y - 6, rgba(shade(body, 0.7)))
    elif variant == 1:
        c.poly([(23, y - 12), (25, y - 20), (28, y - 14)], rgba(body))
        c.poly([(32, y - 14), (35, y - 20), (37, y - 12)], rgba(body))
    else:
        c.poly([(28, y - 7), (34, y - 6), (28, y - 4)], (240, 140, 40, 255), width=0.8)
    for x in (26, 34):
        c.ellipse(x - 1.5, y - 10, x + 1.5, y - 6, INK, width=0)


def friend(variant):
    """A caged friend out of its cage (the opening shows them at play)."""
    c = Canvas(60, 68)
    c.ellipse(14, 56, 46, 64, (0, 0, 0, 70), width=0)
    draw_friend(c, variant, 40)
    return c.done()


def cage(variant, bob):
    c = Canvas(60, 68)
    c.ellipse(8, 58, 52, 67, (0, 0, 0, 70), width=0)
    c.rect(8, 54, 52, 62, (90, 80, 90, 255), radius=2)
    # the friend inside
    draw_friend(c, variant, 40 - bob)
    # bars and roof
    for x in range(12, 52, 7):
        c.line([(x, 14), (x, 55)], (120, 110, 120, 255), width=2.2)
    c.poly([(6, 16), (30, 2), (54, 16)], (170, 60, 60, 255))
    c.rect(8, 13, 52, 18, (120, 40, 40, 255), radius=2)
    c.ellipse(26, 0, 34, 7, (230, 200, 90, 255))
    return c.done()


def door(d, state):
    """A door in the wall on the edge d of its cell (0 top, 1 bottom, 2 left, 3 right), drawn on a
    112 x 112 picture whose centre is the edge point. state 0 open (the exit), 1..3 opening, 4 closed."""
    c = Canvas(112, 112)
    opened = {0: 1.0, 1: 0.75, 2: 0.45, 3: 0.15, 4: 0.0}[state]
    frame, leaf = (92, 70, 60, 255), (150, 96, 52, 255)
    if d in (0, 1):
        # a door in a wall across the top (standing on the centre line) or the bottom (hanging from it)
        y0, y1 = (14, 56) if d == 0 else (56, 72)
        c.rect(30, y0 - 4, 82, y1, frame, radius=3)
        c.rect(35, y0, 77, y1, (250, 230, 150, 255) if opened else (40, 30, 30, 255), width=0)
        if opened:
            c.glow(56, (y0 + y1) / 2, 22, (255, 240, 170), 120 * opened)
        w = 42 * (1 - opened)
        if w > 0.5:
            c.rect(35, y0, 35 + w, y1, leaf, radius=1)
            if state == 4:
                c.ellipse(35 + w - 8, (y0 + y1) / 2 - 3, 35 + w - 2, (y0 + y1) / 2 + 3, (230, 200, 90, 255))
                c.rect(35 + w / 2 - 6, (y0 + y1) / 2 - 2, 35 + w / 2 + 6, (y0 + y1) / 2 + 10, (200, 170, 60, 255),
                       radius=2)
        if state == 0:
            exit_arrow(c, 56, (y0 + y1) / 2, d)
            exit_sign(c, 56, y0 - 10 if d == 0 else y1 + 8)
    else:
        # in a wall down the left (its face on the centre line) or right side
        x0, x1 = (44, 56) if d == 2 else (56, 68)
        c.rect(x0, 24, x1, 88, frame, radius=3)
        c.rect(x0 + 2, 30, x1 - 2, 84, (250, 230, 150, 255) if opened else (40, 30, 30, 255), width=0)
        if opened:
            c.glow((x0 + x1) / 2, 56, 20, (255, 240, 170), 120 * opened)
        h = 54 * (1 - opened)
        if h > 0.5:
            c.rect(x0 + 2, 30, x1 - 2, 30 + h, leaf, radius=1)
            if state == 4:
                c.ellipse((x0 + x1) / 2 - 3, 30 + h / 2 - 3, (x0 + x1) / 2 + 3, 30 + h / 2 + 3, (230, 200, 90, 255))
        if state == 0:
            exit_arrow(c, (x0 + x1) / 2, 56, d)
            exit_sign(c, (x0 + x1) / 2, 16)
    return c.done()


def exit_sign(c, x, y):
    """A small green EXIT sign that lights the way out."""
    c.glow(x, y, 14, (120, 255, 140), 90)
    c.rect(x - 15, y - 6, x + 15, y + 6, (40, 150, 70, 255), outline=(20, 70, 30, 255), radius=2, width=1)
    c.text(x, y + 0.5, "EXIT", 8, (240, 255, 240, 255), outline=None)


def exit_arrow(c, x, y, d):
    """A green arrow in the open doorway, pointing out of the grid."""
    shape = [(-5, 3), (-5, -1), (-9, -1), (0, -9), (9, -1), (5, -1), (5, 3)]  # points up
    turn = {0: (1, 0, 0, 1), 1: (1, 0, 0, -1), 2: (0, 1, 1, 0), 3: (0, -1, -1, 0)}[d]
    a, b, cc, dd = turn
    size = 0.55 if d in (2, 3) else 1.0
    c.poly([(x + (a * px + b * py) * size, y + (cc * px + dd * py) * size) for px, py in shape], (90, 200, 100, 255),
           width=1)


def switch(on, travel):
    c = Canvas(48, 48)
    c.rect(8, 4, 40, 24, (110, 110, 124, 255), radius=4)
    lamp = (90, 230, 110, 255) if on else (220, 70, 60, 255)
    c.glow(24, 12, 8, lamp[:3], 120)
    c.ellipse(20, 8, 28, 16, lamp)
    angle = math.radians(-40 + 80 * travel)
    x, y = 24 + 18 * math.sin(angle), 40 - 18 * math.cos(angle)
    c.line([(24, 40), (x, y)], INK, width=4)
    c.line([(24, 40), (x, y)], (190, 190, 200, 255), width=2.2)
    c.ellipse(x - 5, y - 5, x + 5, y + 5, (220, 60, 60, 255))
    c.rect(16, 36, 32, 46, (80, 80, 92, 255), radius=3)
    return c.done()


def fire(phase, out=False):
    c = Canvas(56, 64)
    c.rect(6, 44, 50, 60, (90, 84, 90, 255), radius=4)
    for x in range(12, 48, 8):
        c.line([(x, 46), (x, 58)], (50, 44, 50, 255), width=2)
    if out:
        for i, (x, y) in enumerate(((22, 34 - phase * 4), (32, 26 - phase * 4), (27, 16 - phase * 4))):
            c.ellipse(x - 6, y - 6, x + 6, y + 6, (200, 200, 210, 150 - 40 * i), width=0)
        return c.done()
    c.glow(28, 38, 22, (255, 150, 40), 130)
    sway = [-3, 0, 3][phase]
    for scale, col in ((1.0, (240, 90, 30, 255)), (0.7, (255, 180, 40, 255)), (0.4, (255, 240, 160, 255))):
        top = 46 - 40 * scale
        c.poly([(28 - 16 * scale, 48), (28 - 14 * scale + sway, 40 - 10 * scale), (28 + sway * 2, top),
                (28 + 14 * scale + sway, 40 - 10 * scale), (28 + 16 * scale, 48)], col, width=0)
    return c.done()


def hazard_rim(c, x0, y0, x1, y1):
    """Red and yellow warning stripes round the edge of a trap's plate."""
    c.rect(x0, y0, x1, y1, (214, 60, 50, 255), radius=5, width=1.4)
    step = 8
    for t in range(int(x0), int(x1), step * 2):
        c.rect(t + 2, y0 + 1, min(t + step + 2, x1 - 2), y0 + 4, (250, 206, 60, 255), width=0)
        c.rect(t + 2, y1 - 4, min(t + step + 2, x1 - 2), y1 - 1, (250, 206, 60, 255), width=0)


def spikes(height):
    c = Canvas(56, 56)
    hazard_rim(c, 2, 6, 54, 54)
    c.rect(6, 11, 50, 49, (120, 116, 128, 255), radius=3)
    for row in range(3):
        for col in range(3):
            x, y = 14 + col * 14, 18 + row * 14
            c.ellipse(x - 4, y - 2, x + 4, y + 4, (50, 46, 54, 255), width=0)
            if height > 0:
                c.poly([(x - 4, y + 1), (x, y + 1 - 14 * height), (x + 4, y + 1)], (220, 224, 235, 255), width=1)
    return c.done()


def bomb(spark):
    c = Canvas(48, 52)
    c.ellipse(6, 46, 42, 52, (0, 0, 0, 70), width=0)
    c.ellipse(6, 14, 42, 50, (50, 52, 64, 255), width=1.6)
    c.ellipse(13, 20, 21, 28, (140, 140, 160, 200), width=0)
    c.rect(19, 9, 29, 16, (100, 100, 110, 255), radius=2)
    c.line([(24, 9), (28, 4), (34, 3)], (150, 110, 60, 255), width=2)
    r = 5 if spark else 3.5
    c.glow(34, 3, 8, (255, 200, 60), 160)
    c.poly([(34 - r, 3), (34, 3 - r), (34 + r, 3), (34, 3 + r)], (255, 240, 120, 255), width=0)
    return c.done()


def swirl(phase):
    c = Canvas(56, 56)
    c.ellipse(1, 1, 55, 55, (214, 60, 50, 255), width=1.4)
    for i in range(8):  # a ring of warning teeth
        a = math.radians(i * 45 + phase * 10)
        c.poly([(28 + 27 * math.cos(a - 0.2), 28 + 27 * math.sin(a - 0.2)), (28 + 27 * math.cos(a + 0.2),
                28 + 27 * math.sin(a + 0.2)), (28 + 21 * math.cos(a), 28 + 21 * math.sin(a))], (250, 206, 60, 255),
               width=0)
    c.ellipse(6, 6, 50, 50, (120, 70, 160, 255), width=1.6)
    for i in range(3):
        a0 = phase * 30 + i * 120
        pts = []
        for t in range(12):
            a = math.radians(a0 + t * 18)
            r = 4 + t * 1.8
            pts.append((28 + r * math.cos(a), 28 + r * math.sin(a)))
        c.line(pts, (230, 190, 255, 255), width=3)
    c.ellipse(23, 23, 33, 33, (250, 230, 255, 255), width=1)
    return c.done()


def wall_machine(phase):
    c = Canvas(56, 56)
    c.rect(4, 6, 52, 52, (100, 104, 116, 255), radius=4)
    for cx, cy, r, turn in ((20, 24, 11, 1), (36, 36, 8, -1)):
        pts = []
        for t in range(16):
            a = math.radians(t * 22.5 + phase * 15 * turn)
            rr = r if t % 2 == 0 else r * 0.75
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        c.poly(pts, (200, 170, 80, 255), width=1)
        c.ellipse(cx - 3, cy - 3, cx + 3, cy + 3, (90, 80, 60, 255), width=0.8)
    return c.done()


def edge_lantern(phase):
    c = Canvas(40, 56)
    c.line([(20, 2), (20, 12)], INK, width=2)
    c.glow(20, 30, 18, (255, 200, 80), 100 + 40 * phase)
    c.rect(10, 12, 30, 46, (200, 60, 50, 255), radius=8)
    for y in (20, 28, 36):
        c.line([(11, y), (29, y)], (150, 40, 40, 255), width=1)
    c.rect(14, 8, 26, 14, (60, 50, 40, 255), radius=2)
    c.rect(14, 44, 26, 50, (60, 50, 40, 255), radius=2)
    return c.done()


def plate(pressed):
    c = Canvas(52, 52)
    c.rect(4, 8, 48, 48, (110, 106, 118, 255), radius=6)
    depth = 2 if pressed else 6
    top = (120, 200, 120, 255) if pressed else (210, 180, 80, 255)
    c.rect(10, 14 + (6 - depth), 42, 40, shade(top, 0.7), radius=4, width=0)
    c.rect(10, 12 + (6 - depth), 42, 38 - depth + (6 - depth), top, radius=4)
    return c.done()


# ----------------------------------------------------------------------------------------- effects

def burst(radius, alpha, colour, points=8, hearts=False):
    c = Canvas(96, 96)
    c.glow(48, 48, radius, colour, int(alpha * 0.6))
    for i in range(points):
        a = math.radians(i * 360 / points)
        x, y = 48 + radius * math.cos(a), 48 + radius * math.sin(a)
        s = 5
        if hearts and i % 2:
            c.ellipse(x - s, y - s, x, y, (250, 110, 140, alpha), width=0)
            c.ellipse(x, y - s, x + s, y, (250, 110, 140, alpha), width=0)
            c.poly([(x - s, y - s / 2), (x + s, y - s / 2), (x, y + s)], (250, 110, 140, alpha), width=0)
        else:
            c.poly([(x - s, y), (x, y - s), (x + s, y), (x, y + s)], (255, 240, 150, alpha), width=0)
    return c.done()


def clock(turn):
    c = Canvas(96, 96)
    c.glow(48, 48, 40, (150, 200, 255), 100)
    c.ellipse(18, 18, 78, 78, (245, 245, 255, 255), outline=(60, 90, 160, 255), width=3)
    for i in range(12):
        a = math.radians(i * 30)
        c.line([(48 + 25 * math.sin(a), 48 - 25 * math.cos(a)), (48 + 28 * math.sin(a), 48 - 28 * math.cos(a))],
               (60, 90, 160, 255), width=1.5)
    a = math.radians(-turn * 90)
    c.line([(48, 48), (48 + 22 * math.sin(a), 48 - 22 * math.cos(a))], INK, width=2.5)
    c.line([(48, 48), (48 + 14 * math.sin(a / 12), 48 - 14 * math.cos(a / 12))], INK, width=3.5)
    # the arrow going back
    c.arc(8, 8, 88, 88, 200, 320, (60, 150, 250, 255), width=4)
    c.poly([(14, 34), (6, 46), (22, 44)], (60, 150, 250, 255), width=0)
    return c.done()


def plus_three(pulse):
    c = Canvas(96, 96)
    c.glow(48, 48, 40, (140, 240, 150), 110)
    c.ellipse(14, 14, 82, 82, (90, 190, 100, 255), outline=(40, 110, 50, 255), width=3)
    c.text(48, 48, "+3", 34 + 3 * pulse, (255, 255, 255, 255), outline=(30, 90, 40, 255), stroke=2.5)
    return c.done()


def ice_block(stage):
    c = Canvas(72, 88)
    if stage == 0:
        for x, y in ((20, 60), (50, 50), (36, 30)):
            c.poly([(x - 5, y), (x, y - 8), (x + 5, y), (x, y + 8)], (210, 240, 255, 220), width=0)
        return c.done()
    h = [0, 40, 66, 80][stage]
    c.rect(6, 84 - h, 66, 84, (160, 220, 250, 150), outline=(90, 160, 210, 230), radius=6, width=2)
    c.poly([(12, 84 - h + 6), (26, 84 - h + 4), (14, 84 - h + 26)], (250, 255, 255, 180), width=0)
    c.line([(46, 78), (60, 66)], (255, 255, 255, 200), width=2)
    return c.done()


def steam(phase):
    c = Canvas(80, 96)
    for i in range(4):
        t = (phase + i) / 4
        y = 86 - 70 * t
        r = 8 + 10 * t
        x = 40 + 10 * math.sin(i * 2.1 + phase)
        c.ellipse(x - r, y - r, x + r, y + r, (235, 235, 245, int(200 * (1 - t)) + 30), width=0)
    return c.done()


def explosion(stage):
    c = Canvas(112, 112)
    r = [14, 30, 44, 50][stage]
    fade = [255, 255, 200, 110][stage]
    c.glow(56, 56, r + 10, (255, 160, 40), min(255, fade))
    rng = random.Random(stage)
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5)
        rr = r * (1.0 if i % 2 == 0 else 0.55 + 0.2 * rng.random())
        pts.append((56 + rr * math.cos(a), 56 + rr * math.sin(a)))
    c.poly(pts, (250, 120, 30, fade), width=0)
    inner = [(56 + (x - 56) * 0.6, 56 + (y - 56) * 0.6) for x, y in pts]
    c.poly(inner, (255, 220, 90, fade), width=0)
    if stage >= 2:
        for i in range(6):
            a = math.radians(i * 60 + 20)
            x, y = 56 + (r + 4) * math.cos(a), 56 + (r + 4) * math.sin(a)
            c.ellipse(x - 8, y - 8, x + 8, y + 8, (110, 100, 100, fade), width=0)
    return c.done()


def snowflake():
    c = Canvas(16, 16)
    c.glow(8, 8, 7, (255, 255, 255), 160)
    for a in (0, 60, 120):
        r = math.radians(a)
        c.line([(8 - 6 * math.cos(r), 8 - 6 * math.sin(r)), (8 + 6 * math.cos(r), 8 + 6 * math.sin(r))],
               (255, 255, 255, 255), width=1.3)
    return c.done()


# --------------------------------------------------------------------------------------------- HUD

def floor_cell(size=56):
    c = Canvas(56, 56)
    base = (196, 178, 150, 255)
    c.rect(0, 0, 56, 56, shade(base, 0.82), width=0)
    c.rect(1.5, 1.5, 54.5, 54.5, base, outline=shade(base, 0.7), radius=5, width=1)
    c.rect(4, 4, 52, 10, shade(base, 1.06), width=0, radius=3)
    rng = random.Random(7)
    for _ in range(6):
        x, y = rng.uniform(8, 48), rng.uniform(14, 48)
        c.ellipse(x - 1.2, y - 1.2, x + 1.2, y + 1.2, shade(base, 0.88), width=0)
    return c.done((size, size))


def wall_cell(size=56):
    c = Canvas(56, 56)
    brick = (92, 80, 96, 255)
    c.rect(0, 0, 56, 56, brick, width=0)
    for row in range(4):
        y = row * 14
        c.line([(0, y), (56, y)], shade(brick, 0.7), width=1.5)
        for x in ((14, 42) if row % 2 else (0, 28, 56)):
            c.line([(x, y), (x, y + 14)], shade(brick, 0.7), width=1.5)
    return c.done((size, size))


def intro_box():
    """The box that opens a level (460 x 140, its layout's size): the HUD panel's look, drawn at
    its own size so that its edge and corners stay crisp."""
    c = Canvas(460, 140)
    c.rect(3, 3, 457, 137, (34, 44, 78, 240), outline=(236, 196, 90, 255), radius=24, width=5)
    c.rect(14, 12, 446, 36, (50, 61, 100, 240), width=0, radius=12)
    return c.done()


def panel(caption=None):
    """The HUD's number panel; the number sits on its left half, the caption on its right."""
    c = Canvas(120, 60)
    c.rect(2, 2, 118, 58, (34, 44, 78, 235), outline=(236, 196, 90, 255), radius=14, width=3)
    c.rect(8, 7, 112, 20, (50, 61, 100, 235), width=0, radius=8)  # opaque: a drawn rectangle replaces pixels
    white, gold = (255, 255, 255, 255), (250, 210, 90, 255)
    if caption == "level":  # a flag on a pole
        c.line([(74, 42), (74, 12)], white, width=2.2)
        c.poly([(75, 12), (96, 17), (75, 24)], gold, width=1)
        c.text(90, 47, "LEVEL", 10, white, stroke=1)
    elif caption == "clock":
        c.ellipse(70, 14, 98, 42, white, width=1.4)
        c.line([(84, 28), (84, 18)], INK, width=2)
        c.line([(84, 28), (92, 31)], INK, width=2)
        c.text(90, 48, "TIME", 10, white, stroke=1)
    elif caption == "steps":  # two footprints
        for fx, fy in ((76, 30), (90, 20)):
            c.ellipse(fx - 5, fy - 8, fx + 5, fy + 6, white, width=1)
            c.ellipse(fx - 4, fy + 7, fx + 4, fy + 12, white, width=1)
        c.text(83, 48, "MOVES LEFT", 8.5, gold, stroke=1)
    return c.done()


def digits():
    """Ten cells of 10 x 12: the atlas labels' digits, startChar '0'."""
    scale = 4
    sheet = Image.new("RGBA", (100 * scale, 12 * scale), (0, 0, 0, 0))
    d = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT_BOLD, 15 * scale)  # wide enough that "12" reads as one number
    for i in range(10):
        d.text(((i * 10 + 5) * scale, 6.3 * scale), str(i), font=font, fill=(255, 255, 255, 255), anchor="mm",
               stroke_width=int(1.2 * scale), stroke_fill=(30, 24, 40, 255))
    return sheet.resize((100, 12), Image.LANCZOS)


def star_bar():
    c = Canvas(160, 20)
    c.rect(1, 2, 159, 18, (250, 196, 50, 255), outline=(150, 96, 20, 255), radius=8, width=1.5)
    c.rect(5, 4, 155, 9, (255, 236, 150, 200), width=0, radius=4)
    return c.done()


def star(size=16):
    c = Canvas(size, size)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = size * (0.47 if i % 2 == 0 else 0.2)
        pts.append((size / 2 + r * math.cos(a), size / 2 + 0.5 + r * math.sin(a)))
    c.poly(pts, (255, 214, 60, 255), width=size / 16)
    return c.done()


def coin(size=16):
    c = Canvas(size, size)
    c.ellipse(1, 1, size - 1, size - 1, (250, 200, 60, 255), outline=(160, 100, 20, 255), width=size / 14)
    c.ellipse(size * 0.3, size * 0.3, size * 0.7, size * 0.7, None, outline=(200, 140, 30, 255), width=size / 16)
    return c.done()


def icon(kind):
    c = Canvas(40, 40)
    if kind == "pause":
        c.rect(11, 9, 17, 31, (255, 255, 255, 255), radius=2)
        c.rect(23, 9, 29, 31, (255, 255, 255, 255), radius=2)
    elif kind == "undo":
        c.arc(9, 9, 31, 31, 160, 420, (255, 255, 255, 255), width=4)
        c.poly([(5, 15), (15, 21), (15, 9)], (255, 255, 255, 255), width=1)
    elif kind == "steps":
        c.text(20, 21, "+3", 20, (255, 255, 255, 255), outline=(30, 90, 40, 255), stroke=1.5)
    elif kind == "snow":
        for a in (0, 60, 120):
            r = math.radians(a)
            c.line([(20 - 14 * math.cos(r), 20 - 14 * math.sin(r)), (20 + 14 * math.cos(r), 20 + 14 * math.sin(r))],
                   (220, 240, 255, 255), width=3)
        c.ellipse(16, 16, 24, 24, (255, 255, 255, 255), width=1)
    elif kind == "hint":
        # A light bulb: the glass, its base, and the rays of a bright idea.
        c.ellipse(11, 6, 29, 24, (255, 236, 120, 255), outline=(150, 100, 20, 255), width=1.5)
        c.rect(15, 23, 25, 31, (210, 210, 220, 255), outline=(90, 90, 100, 255), radius=2, width=1)
        c.line([(16, 27), (24, 27)], (90, 90, 100, 255), width=1)
        for x0, y0, x1, y1 in ((6, 10, 3, 8), (34, 10, 37, 8), (5, 17, 2, 17), (35, 17, 38, 17)):
            c.line([(x0, y0), (x1, y1)], (255, 255, 255, 255), width=2)
    return c.done()


def path_pictures():
    dot = Canvas(16, 16)
    dot.ellipse(3, 3, 13, 13, (255, 240, 120, 255), outline=(150, 100, 20, 255), width=1.5)
    link = Canvas(56, 10)
    link.rect(0, 3, 56, 7, (255, 236, 120, 220), outline=(150, 100, 20, 200), radius=2, width=1)
    arrow = Canvas(28, 28)
    arrow.poly([(4, 9), (14, 9), (14, 3), (26, 14), (14, 25), (14, 19), (4, 19)], (255, 220, 80, 255),
               outline=(150, 100, 20, 255), width=1.5)
    sheet, frames = pack({"path0.png": dot.done(), "path1.png": link.done(), "path2.png": arrow.done()})
    save_png("Image/pathImage.png", sheet)
    save_text("Image/pathImage.plist", plist(frames, "pathImage.png"))


SNOW_PLIST = """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>texture</key><string>snow.png</string>
    <key>duration</key><real>-1</real>
    <key>emissionRate</key><real>60</real>
    <key>maxParticles</key><integer>200</integer>
    <key>lifetime</key><real>3.0</real>
    <key>lifetimeVariance</key><real>0.5</real>
    <key>speed</key><real>150</real>
    <key>speedVariance</key><real>30</real>
    <key>angle</key><real>270</real>
    <key>angleVariance</key><real>20</real>
    <key>gravityX</key><real>-10</real>
    <key>gravityY</key><real>-30</real>
    <key>sourceVarianceX</key><real>480</real>
    <key>sourceVarianceY</key><real>0</real>
    <key>startColor</key>
    <dict><key>red</key><integer>255</integer><key>green</key><integer>255</integer><key>blue</key><integer>255</integer><key>alpha</key><integer>255</integer></dict>
    <key>endColor</key>
    <dict><key>red</key><integer>210</integer><key>green</key><integer>230</integer><key>blue</key><integer>255</integer><key>alpha</key><integer>0</integer></dict>
    <key>startSize</key><real>14</real>
    <key>startSizeVariance</key><real>6</real>
    <key>endSize</key><real>8</real>
    <key>seed</key><integer>7</integer>
</dict>
</plist>
"""


# -------------------------------------------------------------------------------------- everything

def simple(folder, atlas, animations, anchor=(0.5, 0.5)):
    """A skeleton from {animation: (duration, [picture drawers], keys)}; drawers are (key, fn)."""
    sk = Skeleton(anchor)
    for name, (duration, frames, keys) in animations.items():
        sk.animation(name, duration, [sk.picture(key, fn) for key, fn in frames], keys)
    sk.write(folder, atlas)


def main():
    for name, style in HEROES.items():
        make_hero(name, style)
    make_guard()

    for variant in range(3):
        bob = [(("b", 0), lambda v=variant: cage(v, 0)), (("b", 1), lambda v=variant: cage(v, 2))]
        simple(f"spine/laolong_{variant}", f"laolong_{variant}.atlas", {"action1": (1.0, bob, None)})
    doors = {}
    for d in range(4):
        doors[f"action1-{d}"] = (0.5, [(("open", d), lambda d=d: door(d, 0))], None)
        doors[f"action2-{d}"] = (0.5, [(("closed", d), lambda d=d: door(d, 4))], None)
        doors[f"action3-{d}"] = (0.5, [(("open", d) if s == 0 else (s, d), lambda d=d, s=s: door(d, s))
                                       for s in (3, 2, 1, 0)], None)
    simple("spine/men", "men.atlas", doors)
    simple("spine/kaiguan", "kaiguan.atlas", {
        "action1": (0.5, [(("off",), lambda: switch(False, 0))], None),
        "action2": (0.5, [((t,), lambda t=t: switch(t == 1.0, t)) for t in (0.33, 0.66, 1.0)], None)})
    simple("spine/huoyan", "huoyan.atlas", {
        "action1": (0.45, [(("f", p), lambda p=p: fire(p)) for p in (0, 1, 2)], None),
        "action2": (0.5, [(("s", p), lambda p=p: fire(p, out=True)) for p in (0, 1)], None)})
    simple("spine/dici", "dici.atlas", {
        "action1": (0.5, [((h,), lambda h=h: spikes(h)) for h in (0.0, 0.5, 1.0)], None),
        "action2": (0.5, [((h,), lambda h=h: spikes(h)) for h in (1.0, 0.5, 0.0)], None)})
    simple("spine/zhadan", "zhadan.atlas", {"action1": (0.5, [((s,), lambda s=s: bomb(s)) for s in (0, 1)], None)})
    simple("spine/xuanzhuan", "xuanzhuan.atlas",
           {"action1": (0.8, [((p,), lambda p=p: swirl(p)) for p in range(4)], None)})
    simple("spine/jiguan", "jiguan.atlas", {"action1": (0.5, [((p,), lambda p=p: wall_machine(p)) for p in range(3)],
                                                        None)})
    simple("spine/bianjie", "bianjie.atlas",
           {"action1": (1.0, [((p,), lambda p=p: edge_lantern(p)) for p in (0, 1)], None)})
    simple("spine/yaban", "yaban.atlas", {"action1": (0.5, [(("up",), lambda: plate(False))], None),
                                          "action2": (0.5, [(("down",), lambda: plate(True))], None)})

    fade_out = [{"time": 0, "opacity": 255}, {"time": 0.35, "opacity": 255}, {"time": 0.5, "opacity": 0}]
    simple("effect/laolong_0TX", "laolong_0TX.atlas", {"action1": (0.5, [
        ((r,), lambda r=r: burst(r, 255, (255, 230, 140), hearts=True)) for r in (10, 20, 30, 38)], fade_out)})
    simple("effect/Time", "time.atlas", {"animation": (0.5, [((t,), lambda t=t: clock(t)) for t in range(4)],
                                                       [{"time": 0, "scaleX": 0.6, "scaleY": 0.6},
                                                        {"time": 0.25, "scaleX": 1.1, "scaleY": 1.1},
                                                        {"time": 0.5, "scaleX": 1.0, "scaleY": 1.0}])})
    simple("effect/Add3", "Add3.atlas", {"animation": (0.5, [((p,), lambda p=p: plus_three(p)) for p in (0, 1, 0)],
                                                       [{"time": 0, "scaleX": 0.5, "scaleY": 0.5},
                                                        {"time": 0.3, "scaleX": 1.15, "scaleY": 1.15},
                                                        {"time": 0.5, "scaleX": 1.0, "scaleY": 1.0}])})
    simple("effect/Ice", "ice.atlas", {"animation": (0.5, [((s,), lambda s=s: ice_block(s)) for s in range(4)], None)},
           anchor=(0.5, 24 / 88))
    simple("effect/zhengqiTX", "xiangzi_2TX.atlas",
           {"action1": (0.5, [((p,), lambda p=p: steam(p)) for p in range(4)], fade_out)})
    simple("effect/baozhaTX", "xiangzi_2TX.atlas",
           {"action1": (0.5, [((s,), lambda s=s: explosion(s)) for s in range(4)], None)})

    for name, kind in (("xiangzi_1", "wood"), ("xiangzi_2", "ice"), ("xiangzi_3", "heavy"), ("xiangzi_4", "crate"),
                       ("xiangzi_5", "barrel")):
        save_png(f"Image/{name}.png", box_picture(kind))
    save_png("Image/yaoshi.png", crowbar())
    for n in range(1, 12):
        save_png(f"Image/zhangai_{n}.png", still_object(n))

    # The levels' cells, drawn at the size of each level's cells.
    for size in {MAX_CELL, *shipped_cell_sizes()}:
        save_png(sized_cell_picture("cell", size), floor_cell(size))
        save_png(sized_cell_picture("wall", size), wall_cell(size))
    save_png("Image/panel.png", panel())
    save_png("Image/intro_box.png", intro_box())
    for caption in ("level", "clock", "steps"):
        save_png(f"Image/panel_{caption}.png", panel(caption))
    save_png("Image/digits.png", digits())
    save_png("Image/bar.png", star_bar())
    save_png("Image/star.png", star())
    save_png("Image/coin.png", coin())
    for kind in ("pause", "undo", "steps", "snow", "hint"):
        save_png(f"Image/icon_{kind}.png", icon(kind))
    path_pictures()
    save_png("particle/snow.png", snowflake())
    save_text("particle/abilitySnow.plist", SNOW_PLIST)


if __name__ == "__main__":
    main()
