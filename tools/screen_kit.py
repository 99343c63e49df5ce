"""Shared pieces of the screen generators (title, loading, world map): widget builders for the
layout format of docs/formats.md, a few common pictures, and the drawing kit of make_art.py.

    from screen_kit import *
"""
import json

from make_art import (INK, Canvas, Skeleton, pack, plist, rgba, save_png, save_text,  # noqa: F401
                      shade, HEROES, GUARD, person, cage, friend)

FONT = "Arial"
NIGHT = (28, 36, 66, 255)
GOLD = (250, 204, 70, 255)
CREAM = (255, 244, 214, 255)


# ------------------------------------------------------------------------------------- widgets

def widget(kind, name, position=None, **keys):
    """One widget of a layout; keys are the format's own (size, anchor, children, ...)."""
    w = {"type": kind, "name": name}
    if position is not None:
        w["position"] = list(position)
    w.update(keys)
    return w


def image(name, picture, position, size=None, **keys):
    if size is not None:
        keys["size"] = list(size)
    return widget("Image", name, position, picture=picture, **keys)


def text(name, words, position, size, font_size=24, colour=CREAM, align="center", **keys):
    return widget("Text", name, position, text=words, font=FONT, fontSize=font_size, textColor=list(colour[:3]),
                  align=align, vAlign="center", size=list(size), **keys)


def button(name, position, picture, size=None, title=None, font_size=26, **keys):
    if size is not None:
        keys["size"] = list(size)
    if title is not None:
        keys["title"] = {"text": title, "font": FONT, "fontSize": font_size, "color": list(CREAM[:3])}
    return widget("Button", name, position, normal=picture, **keys)


DIGITS = "Image/ui_digits.png"
DIGIT_W, DIGIT_H = 15, 26  # cells as wide as a digit: "50" reads as one number


def number(name, position, value="0", anchor=(0.5, 0.5), **keys):
    """A number drawn from the shared digit atlas (the digits 0 to 9)."""
    return widget("AtlasLabel", name, position, atlas=DIGITS, itemWidth=DIGIT_W, itemHeight=DIGIT_H, startChar="0",
                  text=value, anchor=list(anchor), **keys)


def screen(children, background=None, colour=None):
    """The root panel of a 960 x 540 screen."""
    root = widget("Panel", "root", size=[960, 540], anchor=[0, 0], children=children)
    if background:
        root["backgroundImage"] = background
    if colour:
        root["backgroundColor"] = list(colour)
    return root


def write_layout(name, root, animations=()):
    body = {"root": root}
    if animations:
        body["animations"] = list(animations)
    save_text(f"UI/{name}/{name}.json", json.dumps(body, indent=1) + "\n")


def animation(name, duration, tracks):
    """tracks: (target path, property, [(time, value), ...])."""
    return {"name": name, "duration": duration,
            "tracks": [{"target": t, "property": p, "keys": [{"time": k, "value": v} for k, v in keys]}
                       for t, p, keys in tracks]}


# ------------------------------------------------------------------------------------ pictures

def plate(w, h, fill, radius=None):
    """A rounded button plate with a light top edge."""
    c = Canvas(w, h)
    r = h / 2 - 2 if radius is None else radius
    c.rect(2, 4, w - 2, h - 1, shade(fill, 0.6), radius=r, width=0)
    c.rect(2, 1, w - 2, h - 4, fill, radius=r, width=2)
    c.rect(8, 5, w - 8, h * 0.42, shade(fill, 1.25), radius=r * 0.6, width=0)
    return c.done()


def digits_atlas():
    c = Canvas(DIGIT_W * 10, DIGIT_H)
    for d in range(10):
        # Large and thinly outlined: on the dark bars the outline does not show, and a small digit
        # in a wide stroke left gaps that split "50" into "5 0".
        c.text(DIGIT_W * d + DIGIT_W / 2, DIGIT_H / 2, str(d), 23, CREAM, stroke=1.4)
    return c.done()


def heart(size):
    c = Canvas(size, size)
    s = size / 32
    red = (236, 70, 90, 255)
    c.ellipse(3 * s, 5 * s, 17 * s, 19 * s, red, width=1.2 * s)
    c.ellipse(15 * s, 5 * s, 29 * s, 19 * s, red, width=1.2 * s)
    c.poly([(4 * s, 14 * s), (28 * s, 14 * s), (16 * s, 29 * s)], red, width=0)
    c.line([(4 * s, 14 * s), (16 * s, 29 * s), (28 * s, 14 * s)], width=1.2 * s)
    c.ellipse(7 * s, 8 * s, 12 * s, 12 * s, (255, 200, 210, 255), width=0)
    return c.done()


def coin_icon(size):
    c = Canvas(size, size)
    c.ellipse(2, 2, size - 2, size - 2, GOLD, width=1.6)
    c.ellipse(7, 7, size - 7, size - 7, shade(GOLD, 1.15), outline=shade(GOLD, 0.7), width=1.2)
    c.text(size / 2, size / 2 + 0.5, "C", size * 0.45, shade(GOLD, 0.55), outline=None)
    return c.done()


def write_common():
    save_png(DIGITS, digits_atlas())
    save_png("Image/ui_button.png", plate(240, 72, (236, 128, 52, 255)))
    save_png("Image/ui_button_blue.png", plate(240, 72, (70, 120, 210, 255)))
    save_png("Image/ui_heart.png", heart(40))
    save_png("Image/ui_coin.png", coin_icon(36))


def paste_picture(c, picture, x, y, scale=1.0):
    """Lays a finished picture onto a canvas at (x, y) in final pixels, scaled."""
    from make_art import SS
    w, h = int(picture.width * scale * SS), int(picture.height * scale * SS)
    c.img.alpha_composite(picture.resize((w, h)), (int(x * SS), int(y * SS)))
