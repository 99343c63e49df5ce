#!/usr/bin/python3
"""Draws the screens before the world map (needs Debian's python3-pil and fonts-liberation):

    /usr/bin/python3 tools/make_title_screens.py

  UI/kaipian_0_1, kaipian_1, kaipian_2_1, kaipian3_1   the opening's four cut scenes, each with
                the layout animation "Animation0"; the second has the skip button "Button_10"
  UI/denglu_1   the title: buttons "startGame", "denglu_1" (information) and "moreGame"
  spine/kaipian the intro figure ("begin"), spine/denglu the title figure ("animation")
  UI/loading_1  the loading screen: "xiguaNode" with the watermelon "xigua", the tip "tishi"
"""
import math
import random

from PIL import ImageChops

from screen_kit import (CREAM, GOLD, GUARD, HEROES, INK, NIGHT, Canvas, Skeleton, animation, button, cage, friend, image,
                        paste_picture,
                        person, rgba, save_png, screen, shade, text, widget, write_common, write_layout)

W, H = 960, 540
# The intro figure stands 19 units left of the centre, so its picture is drawn a little wider.
INTRO_W, INTRO_H = 1000, 560


# ------------------------------------------------------------------------------- backgrounds

def night_sky(c, top=(18, 22, 52), bottom=(58, 52, 110), seed=1, moon=True):
    for y in range(0, H, 4):
        t = y / H
        col = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,)
        c.rect(0, y, W, y + 4, col, width=0)
    rng = random.Random(seed)
    for _ in range(70):
        x, y, r = rng.uniform(0, W), rng.uniform(0, H * 0.55), rng.uniform(0.6, 1.8)
        c.ellipse(x - r, y - r, x + r, y + r, (255, 250, 220, rng.randint(120, 255)), width=0)
    if moon:
        c.glow(800, 90, 70, (255, 240, 190), 90)
        c.ellipse(765, 55, 835, 125, (255, 246, 210, 255), width=0)
        c.ellipse(790, 70, 805, 85, (236, 224, 180, 255), width=0)


def skyline(c, base, colour, seed, windows=True):
    rng = random.Random(seed)
    x = -10
    while x < W:
        w, h = rng.randint(50, 120), rng.randint(60, 190)
        c.rect(x, base - h, x + w, base + 5, colour, width=0)
        if rng.random() < 0.4:  # a tower roof
            c.poly([(x, base - h), (x + w / 2, base - h - rng.randint(20, 50)), (x + w, base - h)], colour, width=0)
        if windows:
            for wy in range(int(base - h + 14), int(base - 10), 22):
                for wx in range(x + 8, x + w - 12, 18):
                    if rng.random() < 0.35:
                        c.rect(wx, wy, wx + 8, wy + 11, (255, 214, 110, 230), width=0)
        x += w + rng.randint(-8, 6)


def ground(c, y, colour):
    c.rect(0, y, W, H, colour, width=0)
    c.line([(0, y), (W, y)], shade(colour, 1.3), width=2)


def title_background(cage_stage):
    """The whole title picture (a little larger than the screen, which the intro figure covers),
    with the cage whose door opens during the intro."""
    c = Canvas(W, H)
    night_sky(c, seed=3)
    skyline(c, 420, (40, 38, 78, 255), 7)
    skyline(c, 470, (26, 24, 54, 255), 9)
    ground(c, 470, (34, 44, 40, 255))
    # the prison on the hill, where the friends are kept
    c.rect(620, 250, 860, 470, (54, 50, 86, 255), width=2)
    for x in range(630, 860, 30):
        c.rect(x, 234, x + 18, 252, (54, 50, 86, 255), width=2)
    for x in (660, 720, 780):
        c.rect(x, 320, x + 30, 370, (255, 210, 100, 255), width=1.5)
        for bx in range(x + 6, x + 30, 8):
            c.line([(bx, 320), (bx, 370)], INK, width=2)
    paste_picture(c, opened_cage(cage_stage), 90, 250)
    return c.done().resize((INTRO_W, INTRO_H))


def cut_background(scene):
    """The four pictures of the opening: the friends at play, taken away, the empty garden, and
    the hero setting out for the prison."""
    c = Canvas(W, H)
    if scene in (0, 2):
        night_sky(c, (40, 60, 110), (120, 150, 190), seed=scene, moon=scene == 2)
        for x, r in ((140, 90), (420, 120), (760, 100)):  # hedges
            c.ellipse(x - r, 380 - r * 0.6, x + r, 380 + r * 0.6, (60, 120, 70, 255), width=2)
        ground(c, 400, (90, 150, 80, 255))
        for x in range(40, W, 90):  # flowers
            c.ellipse(x, 430, x + 10, 440, (250, 200, 80, 255), width=0)
    else:
        night_sky(c, seed=10 + scene)
        skyline(c, 420, (38, 36, 76, 255), 20 + scene)
        ground(c, 420, (40, 46, 52, 255))
    def figure(style, facing, x, y, **kw):
        paste_picture(c, person(style, facing, size=(141, 176), **kw), x, y)
    if scene == 0:
        # Titi and the three friends the guards will cage (the puppy, the kitten, the chick)
        figure(HEROES["titi"], "down", 120, 240, arms="up", legs=1)
        for variant, (x, y) in enumerate(((330, 280), (520, 300), (710, 270))):
            paste_picture(c, friend(variant), x, y, 2.4)
    elif scene == 1:
        for i, x in enumerate((120, 520)):
            figure(GUARD, "left", x, 250, legs=i + 1, arms="push")
            paste_picture(c, cage(i, 0), x - 170, 260, 2.4)
    elif scene == 2:
        figure(HEROES["titi"], "down", 400, 240, eyes="closed")
        c.text(W / 2, 170, "?", 90, CREAM, stroke=4)
    else:
        figure(HEROES["titi"], "left", 620, 250, legs=2, arms="swing", lean=-3)
        c.rect(80, 200, 300, 420, (54, 50, 86, 255), width=2)
        for x in range(90, 300, 30):
            c.rect(x, 184, x + 18, 202, (54, 50, 86, 255), width=2)
        c.rect(160, 330, 220, 420, (255, 210, 100, 255), width=1.5)
    return c.done()


CAPTIONS = ["Every night Titi and the three friends played in the garden...",
            "...until the guards came with their cages.",
            "Morning came, and the garden was empty.",
            "Titi sets out for the prison. Not one guard must see!"]


def write_cut_scenes():
    names = ["kaipian_0_1", "kaipian_1", "kaipian_2_1", "kaipian3_1"]
    for i, name in enumerate(names):
        save_png(f"Image/cut_{i}.png", cut_background(i))
        children = [image("picture", f"Image/cut_{i}.png", (W / 2, H / 2), (W, H)),
                    widget("Panel", "band", (0, 0), size=[W, 90], backgroundColor=[0, 0, 0, 160],
                           children=[text("caption", CAPTIONS[i], (W / 2, 45), (900, 80), 30, opacity=0)])]
        tracks = [("picture", "scale", [(0, 1.06), (2.6, 1.0)]),
                  ("band/caption", "opacity", [(0, 0), (0.6, 255), (2.4, 255)])]
        if i == 1:
            children.append(button("Button_10", (880, 500), "Image/ui_button_blue.png", (130, 48), "SKIP", 22,
                                   visible=False))
            tracks.append(("Button_10", "visible", [(0, False), (0.3, True)]))
        write_layout(name, screen(children, colour=(0, 0, 0)), [animation("Animation0", 2.6, tracks)])


# ------------------------------------------------------------------------------------- title

def logo(glint):
    c = Canvas(560, 150)
    c.text(280, 72, "CAGEBREAK", 84, GOLD, stroke=6)
    if glint is not None:
        # The glint lightens the letters it crosses: drawn straight onto them it would replace
        # their gold with its own half-transparent white, a grey bar through the name.
        x = 60 + glint * 150
        shine = Canvas(560, 150)
        shine.poly([(x, 20), (x + 30, 20), (x - 10, 130), (x - 40, 130)], (255, 255, 255, 110), width=0)
        letters = c.img.getchannel("A")
        shine.img.putalpha(ImageChops.multiply(shine.img.getchannel("A"), letters))
        c.img.alpha_composite(shine.img)
    c.text(280, 132, "free your friends, unseen", 22, CREAM, stroke=2)
    return c.done()


def opened_cage(stage):
    """The intro: a cage whose door swings up, and the friend hops out."""
    c = Canvas(300, 200)
    c.glow(150, 120, 90, (255, 230, 140), 60 + stage * 25)
    c.rect(90, 150, 210, 168, (90, 80, 90, 255), radius=3)
    c.poly([(84, 60), (150, 26), (216, 60)], (170, 60, 60, 255))
    # The door's bars slide up into the roof: their tops stay under it.
    lift = stage * 26
    for x in range(98, 206, 14):
        c.line([(x, 60), (x, 152 - lift if 120 < x < 180 else 152)], (130, 120, 130, 255), width=4)
    friend_y = 120 - stage * 8
    c.ellipse(132, friend_y, 168, friend_y + 30, (250, 220, 80, 255))
    c.ellipse(140, friend_y - 20, 160, friend_y + 2, (250, 220, 80, 255))
    for x in (146, 154):
        c.ellipse(x - 2, friend_y - 13, x + 2, friend_y - 8, INK, width=0)
    return c.done()


def write_title():
    children = [button("startGame", (W / 2, 150), "Image/ui_button.png", (260, 76), "START", 34),
                button("moreGame", (W / 2, 66), "Image/ui_button_blue.png", (220, 56), "MORE GAMES", 22),
                button("denglu_1", (W - 50, H - 46), "Image/ui_button_blue.png", (64, 56), "i", 30)]
    # The layout holds the buttons only: it lies over both figures.
    write_layout("denglu_1", screen(children))

    intro = Skeleton()
    frames = [intro.picture(("scene", s), lambda s=s: title_background(s)) for s in (0, 0, 1, 2, 3)]
    intro.animation("begin", 1.5, frames, [{"time": 0, "opacity": 0}, {"time": 0.5, "opacity": 255}])
    intro.write("spine/kaipian", "kaipian.atlas", max_width=2 * INTRO_W)  # no side above 2048 pixels

    title = Skeleton(anchor=(0.5, -0.25))  # above the centre
    frames = [title.picture(("logo", g), lambda g=g: logo(g)) for g in (None, 0, 1, 2, 3, None)]
    title.animation("animation", 1.2, frames, [{"time": 0, "scaleX": 0.3, "scaleY": 0.3, "opacity": 0},
                                               {"time": 0.35, "scaleX": 1.12, "scaleY": 1.12, "opacity": 255},
                                               {"time": 0.55, "scaleX": 1.0, "scaleY": 1.0}])
    title.write("spine/denglu", "denglu.atlas")


# ----------------------------------------------------------------------------------- loading

def watermelon():
    c = Canvas(72, 72)
    c.ellipse(3, 3, 69, 69, (60, 150, 70, 255), width=2)
    for i in range(6):  # stripes, so the spin shows
        a = math.radians(i * 60)
        c.line([(36 + 31 * math.cos(a), 36 + 31 * math.sin(a)), (36 + 10 * math.cos(a + 0.9), 36 + 10 * math.sin(a + 0.9)),
                (36, 36)], (30, 96, 44, 255), width=5)
    c.ellipse(14, 12, 28, 24, (170, 230, 160, 160), width=0)
    return c.done()


def loading_background():
    c = Canvas(W, H)
    night_sky(c, seed=5, moon=False)
    skyline(c, 420, (38, 36, 76, 255), 31)
    ground(c, 470, (44, 52, 58, 255))
    return c.done()


def write_loading():
    save_png("Image/loading_bg.png", loading_background())
    save_png("Image/xigua.png", watermelon())
    # The melon rolls along the ground ahead of the hero, whose feet are at y 72 (see GameLoading).
    children = [widget("Panel", "xiguaNode", (36, 106), size=[0, 0],
                       children=[image("xigua", "Image/xigua.png", (0, 0), (72, 72))]),
                text("tishi", "", (W / 2, 300), (800, 110), 28),
                text("loading", "Loading...", (W / 2, 400), (400, 50), 34, GOLD)]
    write_layout("loading_1", screen(children, background="Image/loading_bg.png"))


def main():
    write_common()
    write_cut_scenes()
    write_title()
    write_loading()


if __name__ == "__main__":
    main()
