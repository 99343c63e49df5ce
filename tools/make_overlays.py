#!/usr/bin/python3
"""Draws the pause and result overlay, the item shop and the role overlay into assets/ (needs
Debian's python3-pil and fonts-liberation; shares its drawing helpers with make_art.py).

    /usr/bin/python3 tools/make_overlays.py

What it writes:

  UI/zanting_1/zanting_1.json   the level-start panel, pause, win, loss and record screens
  UI/ShopLayer/ShopLayer.json   the item shop and the role overlay (one panel template for both)
  Image/                        their frames, titles, buttons, slider, stars and the flying heart
  Image/shopIcon.plist/.png     the shop's item icons, the role portraits and "jqqd.png"
  effect/pingxingTX             the sparkle of a star of the win
  effect/hongxinbaozhaTX        the burst of the heart when a level starts

The widget names and nesting are the ones the screens look up; everything else (places, sizes,
colours) is free to change here.
"""
import json
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_art import (HEROES, Canvas, burst, coin, icon, pack, person, plist, save_png,  # noqa: E402
                      save_text, shade, simple, star)

GOLD = (236, 196, 90, 255)
NAVY = (34, 44, 78, 252)
CREAM = (255, 244, 214, 255)
DIGITS = {"atlas": "Image/digits.png", "itemWidth": 10, "itemHeight": 12, "startChar": "0"}


# ------------------------------------------------------------------------------------------ pictures

def frame(w, h, fill=NAVY, edge=GOLD, radius=22):
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, fill, outline=edge, radius=radius, width=4)
    c.rect(12, 10, w - 12, 26, (255, 255, 255, 22), width=0, radius=10)
    return c.done()


def ribbon(w, h, text, colour):
    c = Canvas(w, h)
    c.poly([(0, 8), (w, 8), (w - 14, h / 2 + 4), (w, h), (0, h), (14, h / 2 + 4)], shade(colour, 0.7), width=1.5)
    c.rect(16, 2, w - 16, h - 6, colour, radius=10, width=2)
    if text:
        c.text(w / 2, h / 2 - 2, text, h * 0.48, CREAM, stroke=2)
    return c.done()


def banner(text, colour):
    c = Canvas(300, 70)
    c.rect(4, 6, 296, 64, colour, radius=30, width=3)
    c.text(150, 35, text, 36, CREAM, stroke=2.5)
    return c.done()


def word(w, h, text, colour=CREAM, size=None):
    c = Canvas(w, h)
    c.text(w / 2, h / 2, text, size or h * 0.62, colour, stroke=2)
    return c.done()


def button(w, h, colour):
    c = Canvas(w, h)
    c.rect(2, 4, w - 2, h - 1, shade(colour, 0.6), radius=h / 2 - 2, width=0)
    c.rect(2, 1, w - 2, h - 5, colour, radius=h / 2 - 2, width=2)
    c.rect(10, 5, w - 10, h / 2 - 2, (255, 255, 255, 60), radius=h / 4, width=0)
    return c.done()


def close_button():
    c = Canvas(48, 48)
    c.ellipse(2, 2, 46, 46, (210, 70, 70, 255), width=2.5)
    c.line([(16, 16), (32, 32)], CREAM, width=5)
    c.line([(32, 16), (16, 32)], CREAM, width=5)
    return c.done()


def heart(size=40, colour=(240, 70, 100, 255)):
    c = Canvas(size, size)
    s = size / 40
    c.ellipse(4 * s, 6 * s, 21 * s, 23 * s, colour, width=0)
    c.ellipse(19 * s, 6 * s, 36 * s, 23 * s, colour, width=0)
    c.poly([(5 * s, 18 * s), (35 * s, 18 * s), (20 * s, 36 * s)], colour, width=0)
    c.ellipse(9 * s, 10 * s, 15 * s, 15 * s, (255, 255, 255, 120), width=0)
    return c.done()


def check_mark():
    c = Canvas(40, 40)
    c.ellipse(2, 2, 38, 38, (70, 180, 90, 255), width=2)
    c.line([(11, 21), (18, 28), (30, 12)], CREAM, width=5)
    return c.done()


def badge():
    c = Canvas(34, 22)
    c.rect(1, 1, 33, 21, (200, 60, 60, 255), radius=10, width=1.5)
    return c.done()


def slot():
    c = Canvas(120, 140)
    c.rect(3, 3, 117, 137, (60, 72, 118, 255), outline=GOLD, radius=16, width=2.5)
    return c.done()


def slider_bar(fill):
    c = Canvas(240, 20)
    c.rect(1, 3, 239, 17, fill, radius=7, width=1.5)
    return c.done()


def slider_ball():
    c = Canvas(30, 30)
    c.ellipse(2, 2, 28, 28, CREAM, outline=(150, 96, 20, 255), width=2)
    return c.done()


def muted():
    c = Canvas(36, 36)
    c.ellipse(2, 2, 34, 34, (120, 120, 130, 255), width=2)
    c.poly([(9, 14), (15, 14), (22, 8), (22, 28), (15, 22), (9, 22)], CREAM, width=0)
    c.line([(6, 30), (30, 6)], (220, 60, 60, 255), width=3.5)
    return c.done()


def empty_star(size):
    """The star of make_art in the colours of a place still to be won."""
    r, g, b, a = star(size).split()
    return Image.merge("RGBA", (r.point(lambda v: v * 0.24), g.point(lambda v: v * 0.26), b.point(lambda v: v * 0.4), a))


def gear():
    c = Canvas(120, 120)
    for i in range(10):
        a = math.radians(i * 36)
        x, y = 60 + 48 * math.cos(a), 60 + 48 * math.sin(a)
        c.ellipse(x - 10, y - 10, x + 10, y + 10, (150, 110, 60, 200), width=0)
    c.ellipse(14, 14, 106, 106, (170, 128, 70, 220), width=2)
    c.ellipse(44, 44, 76, 76, (90, 64, 40, 255), width=2)
    return c.done()


def arrow():
    c = Canvas(30, 30)
    c.poly([(6, 4), (26, 15), (6, 26)], GOLD, width=1.5)
    return c.done()


def bubble():
    c = Canvas(150, 60)
    c.rect(2, 2, 148, 48, CREAM, outline=(150, 96, 20, 255), radius=14, width=2)
    c.poly([(60, 47), (75, 58), (90, 47)], CREAM, width=0)
    return c.done()


# --------------------------------------------------------------------------------------- shop icons

def item_icon(n):
    c = Canvas(80, 80)
    c.ellipse(3, 3, 77, 77, (70, 86, 140, 255), outline=GOLD, width=2.5)
    inner = {0: lambda: coin(48), 1: lambda: star(50), 2: lambda: heart(48)}.get(n)
    if inner:
        c.img.alpha_composite(inner().resize((200, 200)), (60, 60))
    elif n == 3:
        c.rect(30, 22, 50, 58, (255, 220, 120, 255), radius=6)
        c.rect(34, 16, 46, 22, (120, 90, 60, 255), radius=2)
    elif n == 4:
        c.text(40, 41, "+3", 34, CREAM, outline=(30, 90, 40, 255), stroke=2)
    elif n == 5:
        c.ellipse(22, 26, 58, 62, (60, 60, 70, 255), width=2)
        c.ellipse(36, 12, 52, 28, (200, 200, 210, 160), width=0)
    else:
        c.img.alpha_composite(icon({6: "undo", 7: "snow", 8: "hint"}[n]).resize((224, 224)), (48, 48))
    return c.done()


def role_portrait(name):
    c = Canvas(120, 120)
    c.ellipse(4, 4, 116, 116, (90, 110, 170, 255), outline=GOLD, width=3)
    figure = person(HEROES[name], facing="down", size=(80, 100))
    c.img.alpha_composite(figure.resize((320, 400)), (80, 40))
    return c.done()


def coming_soon():
    c = Canvas(150, 50)
    c.rect(2, 2, 148, 48, (90, 90, 100, 255), outline=(40, 40, 50, 255), radius=12, width=2)
    c.text(75, 25, "COMING SOON", 18, CREAM, stroke=1.5)
    return c.done()


def shop_icons():
    pictures = {f"item{n}.png": item_icon(n) for n in range(9)}  # every row of Info/ItemInfo.csv
    for i, name in enumerate(HEROES):
        pictures[f"role{i}.png"] = role_portrait(name)
    pictures["jqqd.png"] = coming_soon()
    sheet, frames = pack(pictures, max_width=512)
    save_png("Image/shopIcon.png", sheet)
    save_text("Image/shopIcon.plist", plist(frames, "shopIcon.png"))


# ------------------------------------------------------------------------------------------ layouts

def widget(kind, name, position, children=None, **keys):
    w = {"type": kind, "name": name, "position": list(position)}
    w.update(keys)
    if children:
        w["children"] = children
    return w


def image(name, position, picture=None, size=None, children=None, **keys):
    if picture:
        keys["picture"] = picture
    if size:
        keys["size"] = list(size)
    return widget("Image", name, position, children, **keys)


def labelled_button(name, position, text, colour_file, size=(170, 54), children=None, **keys):
    return widget("Button", name, position, children, normal=colour_file, size=list(size),
                  title={"text": text, "fontSize": 24, "color": [255, 244, 214]}, **keys)


def atlas(name, position, text="0", scale=2, **keys):
    return widget("AtlasLabel", name, position, text=text, scale=scale, **DIGITS, **keys)


def text(name, position, value, size, font_size=20, **keys):
    return widget("Text", name, position, text=value, size=list(size), fontSize=font_size,
                  textColor=[255, 244, 214], align="center", vAlign="center", **keys)


def pop(target, duration):
    return {"target": target, "property": "scale",
            "keys": [{"time": 0, "value": 0.6}, {"time": duration * 0.7, "value": 1.05},
                     {"time": duration, "value": 1}]}


def write_layout(folder, root, animations):
    body = {"root": root, "animations": animations}
    save_text(f"UI/{folder}/{folder}.json", json.dumps(body, indent=1) + "\n")


def prop_slot(n, x, item):
    return image(f"item{n}", (x, 160), "Image/ov_slot.png", children=[
        widget("Button", "button", (60, 82), normal={"frame": f"item{item}.png"}, size=[80, 80]),
        image("coin", (38, 20), "Image/coin.png", size=(20, 20)),
        atlas("num", (74, 20)),
        image("yeqian", (104, 124), "Image/ov_badge.png"),
        atlas("yeqian_n", (104, 124), scale=1.5),
        image("biaoji", (20, 124), "Image/ov_check.png", visible=False),
    ])


def volume_row(name, y, caption):
    return image(name, (240, y), "Image/ov_row.png", size=(420, 56), children=[
        text("caption", (70, 28), caption, (120, 40), 22),
        widget("Slider", "derNum", (260, 28), size=[240, 20], bar="Image/ov_slider_bar.png",
               progress="Image/ov_slider_fill.png", ball="Image/ov_slider_ball.png", percent=100),
        image("off", (398, 28), "Image/ov_muted.png", visible=False),
    ])


def record_row(i):
    y = 232 - 46 * i
    # The row's number is drawn at twice its size, and so is everything inside it.
    stars = [image(f"pingxing_{k}", (120 + 17 * k, 6), "Image/star.png", size=(14, 14), visible=False)
             for k in (1, 2, 3)]
    return widget("AtlasLabel", f"shuzi_{i + 1}", (70, y), text=str(i + 1), scale=2, **DIGITS,
                  children=[text("haoshi", (70, 6), "", (60, 16), 12)] + stars)


def zanting_layout():
    result = image("jiesuan", (260, 160), size=(480, 280), children=[
        image("starBack1", (150, 210), "Image/ov_star_empty.png", size=(80, 80)),
        image("starBack2", (240, 228), "Image/ov_star_empty.png", size=(80, 80)),
        image("starBack3", (330, 210), "Image/ov_star_empty.png", size=(80, 80)),
        image("star1", (150, 210), "Image/ov_star.png", size=(80, 80)),
        image("star2", (240, 228), "Image/ov_star.png", size=(80, 80)),
        image("star3", (330, 210), "Image/ov_star.png", size=(80, 80)),
        # The rewards grow to the right of their pictures, so a reward of four digits stays clear of them.
        image("tili", (160, 148), "Image/xin_1.png", size=(34, 34),
              children=[atlas("num", (44, 17), anchor=[0, 0.5])]),
        image("jinqian", (300, 148), "Image/coin.png", size=(34, 34),
              children=[atlas("num", (44, 17), anchor=[0, 0.5])]),
        labelled_button("next", (350, 40), "NEXT", "Image/ov_btn_green.png"),
        widget("Button", "again", (130, 40), normal="Image/ov_btn_blue.png", size=[170, 54], children=[
            image("imgAgain", (85, 28), "Image/ov_word_map.png"),
            image("xuanyao", (85, 28), "Image/ov_word_share.png", visible=False),
            widget("Panel", "reword", (10, 56), size=[150, 60], visible=False, children=[
                image("xuanyao_ye", (75, 30), "Image/ov_bubble.png"),
                image("daoju_1", (40, 34), {"frame": "item6.png"}, size=(34, 34)),
                image("daoju_2", (40, 34), {"frame": "item4.png"}, size=(34, 34)),
                image("daoju_3", (40, 34), {"frame": "item7.png"}, size=(34, 34)),
                atlas("AtlasLabel_107", (100, 34)),
                image("coin", (40, 34), "Image/coin.png", size=(30, 30), visible=False),
                atlas("jinqian_1", (100, 34)),
            ]),
        ]),
        labelled_button("loserAgain", (240, 40), "TRY AGAIN", "Image/ov_btn_green.png", size=(200, 54)),
        image("juese", (240, 138), size=(100, 110)),  # the hero's defeat stands clear of the stars
    ])
    start = image("kaishi", (260, 160), size=(480, 280), children=[
        prop_slot(1, 90, 4), prop_slot(2, 240, 6), prop_slot(3, 390, 7),
        labelled_button("startButton", (240, 40), "START", "Image/ov_btn_green.png", size=(200, 56)),
    ])
    pause = image("zanting", (260, 160), size=(480, 280), children=[
        volume_row("music", 220, "Music"), volume_row("sound", 150, "Effects"),
        labelled_button("back", (130, 50), "MAP", "Image/ov_btn_blue.png"),
        labelled_button("again", (350, 50), "RESTART", "Image/ov_btn_green.png"),
    ])
    record = image("jilu", (260, 160), size=(480, 280), children=[record_row(i) for i in range(5)] + [
        text("xinxi_wu", (240, 140), "No result yet: win this level to set a record.", (420, 80), 24,
             visible=False)])
    title = image("title", (260, 338), "Image/ov_ribbon.png", children=[
        image("imgGuanka", (150, 32), "Image/ov_word_level.png", children=[atlas("num", (150, 18))]),
        image("imgZanting", (170, 32), "Image/ov_word_pause.png"),
        image("imgPlayer", (170, 32), "Image/ov_word_record.png"),
    ])
    frame1 = image("tongyong1", (480, 280), "Image/ov_frame.png", children=[
        title, start, pause, result, record,
        widget("Button", "close", (500, 322), normal="Image/ov_close.png")])
    lower = image("tongyong2", (480, 62), "Image/ov_lower.png", children=[
        labelled_button("button1", (300, 36), "RECORDS", "Image/ov_btn_blue.png"),
        labelled_button("button2", (300, 36), "BACK", "Image/ov_btn_blue.png"),
        image("sanjiao1", (190, 36), "Image/ov_arrow.png"),
    ])
    root = widget("Panel", "root", (0, 0), size=[960, 540], touchEnabled=True, backgroundColor=[0, 0, 0, 140],
                  children=[image("chilun", (190, 130), "Image/ov_gear.png"), frame1, lower,
                            image("win", (480, 505), "Image/ov_banner_win.png"),
                            image("loser", (480, 505), "Image/ov_banner_lose.png")])
    drop = lambda target: {"target": target, "property": "position",  # noqa: E731
                           "keys": [{"time": 0, "value": [480, 600]}, {"time": 0.4, "value": [480, 505]}]}
    write_layout("zanting_1", root, [
        {"name": "Animation0", "duration": 0.4, "tracks": [pop("tongyong1", 0.4)]},
        {"name": "Animation1", "duration": 0.4, "tracks": [drop("win"), drop("loser"), pop("tongyong2", 0.4)]},
        {"name": "Animation2", "duration": 2.0, "tracks": [
            {"target": "chilun", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 2.0, "value": 360}]}]},
    ])


def shop_layout():
    buy = widget("Button", "buttonOk", (100, 34), normal="Image/ov_btn_green.png", size=[160, 50], children=[
        image("YXB", (36, 27), "Image/coin.png", size=(26, 26)),
        atlas("money", (96, 27)),
        image("chuzhanOn", (80, 27), "Image/ov_word_inplay.png", visible=False),
        image("chuzhanOff", (80, 27), "Image/ov_word_choose.png", visible=False),
    ])
    template = image("mianban", (0, 0), "Image/ov_card.png", size=(200, 300), visible=False, anchor=[0, 0],
                     children=[
                         image("xuanzhong", (100, 150), "Image/ov_selected.png", size=(200, 300)),
                         image("yezi_11", (176, 276), "Image/ov_badge.png"),
                         image("img_item", (100, 210), size=(110, 110)),
                         image("img_role", (100, 205), size=(120, 120)),
                         image("imgName", (100, 136), "Image/ov_name_plate.png"),
                         # "Three More Moves" on one line, inside the plate's body (between its tails)
                         text("name", (100, 136), "", (150, 30), 16),
                         text("info", (100, 94), "", (180, 56), 15),
                         # How many of the item an article sells ("×5"): only the shop shows it.
                         text("count", (150, 170), "", (80, 30), 24, visible=False),
                         buy,
                         image("weikaiqi", (100, 34), size=(150, 50)),
                     ])
    # The counters stand in the frame's top band, clear of the world map's own bar above it.
    counter = lambda name, x, picture: image(name, (x, 432), "Image/ov_counter.png", children=[  # noqa: E731
        image("icon", (22, 20), picture, size=(28, 28)),
        atlas("num", (90, 20)),
        widget("Button", "addNum", (146, 20), normal="Image/ov_plus.png")])
    root = widget("Panel", "root", (0, 0), size=[960, 540], touchEnabled=True, backgroundColor=[0, 0, 0, 140],
                  children=[
                      image("bg", (480, 260), "Image/ov_shop_frame.png", children=[
                          widget("ScrollView", "scrollView", (20, 40), size=[860, 320], innerSize=[860, 320],
                                 bounce=True),
                          template,
                      ]),
                      image("title0", (220, 492), "Image/ov_title_shop.png"),
                      image("title1", (220, 492), "Image/ov_title_roles.png", visible=False),
                      counter("moneyTitle", 620, "Image/coin.png"),
                      counter("starTitle", 800, "Image/star.png"),
                      image("imgClose", (912, 450), size=(56, 56), children=[
                          widget("Button", "close", (28, 28), normal="Image/ov_close.png")]),
                  ])
    write_layout("ShopLayer", root, [{"name": "Animation0", "duration": 0.3, "tracks": [pop("bg", 0.3)]}])


def pictures():
    save_png("Image/ov_frame.png", frame(520, 340))
    save_png("Image/ov_lower.png", frame(520, 72, radius=16))
    save_png("Image/ov_shop_frame.png", frame(900, 400))
    save_png("Image/ov_card.png", frame(200, 300, fill=(58, 70, 116, 250), radius=18))
    save_png("Image/ov_selected.png", frame(200, 300, fill=(0, 0, 0, 0), edge=(120, 230, 120, 255), radius=18))
    save_png("Image/ov_counter.png", frame(170, 40, fill=(20, 26, 48, 230), radius=18))
    save_png("Image/ov_row.png", frame(420, 56, fill=(58, 70, 116, 250), radius=16))
    save_png("Image/ov_name_plate.png", ribbon(180, 34, "", (150, 96, 40, 255)))
    save_png("Image/ov_ribbon.png", ribbon(340, 64, "", (190, 70, 60, 255)))
    for name, word_text in (("level", "LEVEL"), ("pause", "PAUSED"), ("record", "RECORDS"), ("map", "MAP"),
                            ("share", "SHARE"), ("inplay", "IN PLAY"), ("choose", "CHOOSE")):
        save_png(f"Image/ov_word_{name}.png", word(len(word_text) * 22 + 20, 36, word_text))
    save_png("Image/ov_title_shop.png", ribbon(260, 56, "SHOP", (190, 70, 60, 255)))
    save_png("Image/ov_title_roles.png", ribbon(260, 56, "ROLES", (70, 120, 200, 255)))
    save_png("Image/ov_banner_win.png", banner("YOU WIN!", (70, 170, 80, 255)))
    save_png("Image/ov_banner_lose.png", banner("YOU LOSE!", (190, 70, 60, 255)))
    save_png("Image/ov_btn_green.png", button(170, 54, (76, 170, 80, 255)))
    save_png("Image/ov_btn_blue.png", button(170, 54, (70, 120, 200, 255)))
    save_png("Image/ov_close.png", close_button())
    save_png("Image/ov_plus.png", word(28, 28, "+", (120, 230, 120, 255)))
    save_png("Image/ov_slot.png", slot())
    save_png("Image/ov_check.png", check_mark())
    save_png("Image/ov_badge.png", badge())
    save_png("Image/ov_slider_bar.png", slider_bar((30, 36, 60, 255)))
    save_png("Image/ov_slider_fill.png", slider_bar((250, 196, 50, 255)))
    save_png("Image/ov_slider_ball.png", slider_ball())
    save_png("Image/ov_muted.png", muted())
    save_png("Image/ov_star.png", star(80))
    save_png("Image/ov_star_empty.png", empty_star(80))
    save_png("Image/ov_gear.png", gear())
    save_png("Image/ov_arrow.png", arrow())
    save_png("Image/ov_bubble.png", bubble())
    save_png("Image/xin_1.png", heart(40))


def fade_out(duration):
    """Full for the first two thirds of the animation, then gone by its end (no key may lie past it)."""
    return [{"time": 0, "opacity": 255}, {"time": round(duration * 2 / 3, 3), "opacity": 255},
            {"time": duration, "opacity": 0}]


def effects():
    simple("effect/pingxingTX", "pingxingTX.atlas", {"action1": (0.6, [
        ((r,), lambda r=r: burst(r, 255, (255, 230, 120))) for r in (12, 24, 34, 40)], fade_out(0.6))})
    simple("effect/hongxinbaozhaTX", "hongxinbaozhaTX.atlas", {"animation": (0.5, [
        ((r,), lambda r=r: burst(r, 255, (250, 110, 140), hearts=True)) for r in (8, 18, 28, 36)],
        fade_out(0.5))})


def main():
    pictures()
    shop_icons()
    effects()
    zanting_layout()
    shop_layout()


if __name__ == "__main__":
    main()
