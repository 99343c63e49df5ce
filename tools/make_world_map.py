#!/usr/bin/python3
"""Draws the world map (needs Debian's python3-pil and fonts-liberation):

    /usr/bin/python3 tools/make_world_map.py

  UI/cityMap    the map: the scroll view "mapScrollView" holding "map", with one button
                "btnMap<i>" per row of Info/MapInfo.csv at the row's mapX, mapY (so a level added
                to the table gets its button when this runs again), the dotted road between them
                and the avatar "touxiang"; over it the top bar "title" with the coins
                ("moneyKuang"), the stamina ("tiliKuang": number, bar with the maximum, the plus
                button "Button_37"), the heart "xin", the countdown "time" ("whenNum" minutes,
                "secondNum" seconds) and the buttons "btn_role" and "btn_item"
  Image/mapStar the star frames "mapStar1.png" (earned) and "mapStar0.png" (not yet)
  effect/Open   the opening effect of a newly opened level ("animation")
"""
import csv
import math
import os

from screen_kit import (CREAM, GOLD, HEROES, INK, Canvas, Skeleton, button, image, number, pack, paste_picture,
                        person, plist, save_png, save_text, screen, shade, widget, write_common, write_layout)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
W, H = 960, 540
BUTTON = 72
DOT_SPACING = 24
MARGIN = 200  # room right of the last level


def levels():
    with open(os.path.join(ROOT, "Info", "MapInfo.csv"), newline="") as f:
        return [(int(row["mapX"]), int(row["mapY"])) for row in csv.DictReader(f)]


# ------------------------------------------------------------------------------------ pictures

def tile(index):
    """One screen's width of countryside; tiles side by side make the whole map."""
    c = Canvas(W, H)
    c.rect(0, 0, W, H, (120, 186, 104, 255), width=0)
    for y in range(0, H, 6):  # soft bands of light
        c.rect(0, y, W, y + 3, (126, 192, 110, 255), width=0)
    trees = [(80, 90), (300, 60), (520, 110), (760, 70), (900, 180), (170, 470), (430, 500), (690, 460),
             (860, 420), (40, 300)]
    for n, (x, y) in enumerate(trees):
        x = (x + index * 137) % W
        r = 22 + (n * 7 + index * 5) % 14
        c.ellipse(x - r * 0.5, y + r * 0.6, x + r * 0.5, y + r * 0.9, (0, 0, 0, 50), width=0)
        c.rect(x - 4, y, x + 4, y + r * 0.8, (110, 76, 46, 255), width=1)
        c.ellipse(x - r, y - r * 1.3, x + r, y + r * 0.3, (60, 132, 70, 255), width=1.4)
        c.ellipse(x - r * 0.6, y - r * 1.1, x - r * 0.1, y - r * 0.6, (96, 170, 96, 255), width=0)
    pond_x = (620 + index * 290) % (W - 160) + 80
    c.ellipse(pond_x - 70, 250, pond_x + 70, 310, (90, 160, 220, 255), outline=(60, 110, 160, 255), width=2)
    return c.done()


def road_dot():
    c = Canvas(14, 14)
    c.ellipse(1, 1, 13, 13, (240, 222, 170, 255), outline=(150, 120, 80, 255), width=1.2)
    return c.done()


def level_plate(locked):
    c = Canvas(BUTTON, BUTTON)
    fill = (150, 150, 160, 255) if locked else (236, 128, 52, 255)
    c.ellipse(4, 8, BUTTON - 4, BUTTON - 1, shade(fill, 0.55), width=0)
    c.ellipse(4, 3, BUTTON - 4, BUTTON - 6, fill, width=2)
    c.ellipse(14, 8, BUTTON - 14, 30, shade(fill, 1.25), width=0)
    if locked:  # a padlock low on the plate, under the number
        c.arc(27, 42, 45, 60, 180, 360, (70, 70, 80, 255), width=3)
        c.rect(24, 51, 48, 66, (90, 90, 100, 255), radius=3, width=1.4)
    return c.done()


def star(earned):
    c = Canvas(30, 30)
    points = []
    for i in range(10):
        r = 14 if i % 2 == 0 else 6
        a = math.radians(-90 + i * 36)
        points.append((15 + r * math.cos(a), 16 + r * math.sin(a)))
    c.poly(points, GOLD if earned else (120, 120, 130, 255), width=1.6)
    if earned:
        c.ellipse(10, 8, 15, 13, (255, 250, 210, 255), width=0)
    return c.done()


def avatar(role="titi"):
    """A role's face on a badge with a point below, standing over the newest level."""
    c = Canvas(60, 72)
    c.poly([(20, 48), (40, 48), (30, 70)], CREAM, width=1.6)
    c.ellipse(3, 3, 57, 57, CREAM, width=2)
    face = person(HEROES[role], "down").crop((8, 2, 56, 40))
    paste_picture(c, face, 6, 12, 1.0)
    return c.done()


def box(w, h):
    c = Canvas(w, h)
    c.rect(1, 1, w - 1, h - 1, (40, 34, 60, 210), outline=(250, 230, 180, 255), radius=h / 2 - 1, width=2)
    return c.done()


def bar(fill):
    c = Canvas(170, 22)
    c.rect(1, 1, 169, 21, fill, radius=9, width=1.4)
    if fill[0] > 200:
        c.rect(6, 4, 164, 9, shade(fill, 1.25), radius=3, width=0)
    return c.done()


def countdown_panel():
    c = Canvas(150, 36)
    c.rect(1, 1, 149, 35, (40, 34, 60, 210), outline=(250, 230, 180, 255), radius=17, width=2)
    c.ellipse(8, 6, 32, 30, (245, 245, 255, 255), width=1.5)
    c.line([(20, 18), (20, 10)], width=2)
    c.line([(20, 18), (26, 21)], width=2)
    c.text(92, 17, ":", 22, CREAM, stroke=2)
    return c.done()


def plus():
    c = Canvas(40, 40)
    c.ellipse(2, 2, 38, 38, (90, 190, 90, 255), width=2)
    c.rect(17, 9, 23, 31, CREAM, width=0, radius=2)
    c.rect(9, 17, 31, 23, CREAM, width=0, radius=2)
    return c.done()


def round_button(label, draw_icon):
    c = Canvas(100, 100)
    c.ellipse(4, 8, 96, 99, (40, 30, 60, 160), width=0)
    c.ellipse(4, 2, 96, 93, (70, 120, 210, 255), width=2.4)
    draw_icon(c)
    c.text(50, 78, label, 15, CREAM, stroke=1.8)
    return c.done()


def hero_icon(c):
    paste_picture(c, person(HEROES["kiki"], "down").crop((8, 2, 56, 44)), 26, 12, 1.0)


def bag_icon(c):
    c.rect(30, 28, 70, 66, (200, 140, 70, 255), radius=6, width=1.8)
    c.arc(38, 16, 62, 40, 180, 360, INK, width=3)
    c.ellipse(44, 40, 56, 52, GOLD, width=1.2)


def open_effect(stage):
    """A padlock that shakes, springs open and bursts into light."""
    c = Canvas(160, 160)
    if stage >= 3:
        glow = (stage - 2) * 22
        c.glow(80, 80, 30 + glow, (255, 236, 150), 150)
        for i in range(12):
            a = math.radians(i * 30 + stage * 8)
            r0, r1 = 20 + glow * 0.6, 34 + glow
            c.line([(80 + r0 * math.cos(a), 80 + r0 * math.sin(a)), (80 + r1 * math.cos(a), 80 + r1 * math.sin(a))],
                   (255, 230, 120, 255), width=3)
    if stage <= 4:
        shake = (-3, 3, 0, 0, 0)[stage]
        lift = (0, 0, 0, 10, 18)[stage]
        c.arc(64 + shake, 50 - lift, 96 + shake, 82 - lift, 180, 360, (80, 80, 90, 255), width=6)
        c.rect(58 + shake, 66, 102 + shake, 104, GOLD, radius=6, width=2)
        c.ellipse(75 + shake, 78, 85 + shake, 88, INK, width=0)
    return c.done()


# ------------------------------------------------------------------------------------- layout

def map_layout(spots):
    width = max(W, max((x for x, _ in spots), default=0) + MARGIN)
    tiles = [image(f"tile{i}", f"Image/map_tile{i % 2}.png", (i * W, 0), (W, H), anchor=[0, 0])
             for i in range(math.ceil(width / W))]
    dots = []
    for (x0, y0), (x1, y1) in zip(spots, spots[1:]):
        steps = max(1, int(math.hypot(x1 - x0, y1 - y0) // DOT_SPACING))
        for s in range(1, steps):
            t = s / steps
            dots.append(image("road", "Image/map_dot.png", (round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t))))
    buttons = [button(f"btnMap{i}", (x, y), "Image/map_btn.png", (BUTTON, BUTTON), str(i + 1), 28,
                      disabled="Image/map_btn_lock.png") for i, (x, y) in enumerate(spots)]
    first = spots[0] if spots else (W / 2, H / 2)
    avatar_widget = image("touxiang", "Image/touxiang.png", (first[0], first[1] + 98), zOrder=5)  # clear of the top star
    the_map = widget("Image", "map", (0, 0), size=[width, H], anchor=[0, 0],
                     children=tiles + dots + buttons + [avatar_widget])
    scroll = widget("ScrollView", "mapScrollView", (0, 0), size=[W, H], innerSize=[width, H], children=[the_map])

    money = image("moneyKuang", "Image/map_box.png", (140, 32), (190, 46), children=[
        image("coin", "Image/ui_coin.png", (26, 23), (34, 34)),
        number("AtlasLabel_34", (110, 23))])
    stamina = image("tiliKuang", "Image/map_box_wide.png", (540, 32), (350, 46), children=[
        number("AtlasLabel_31", (52, 23)),
        image("barBack", "Image/map_bar_back.png", (180, 23), (170, 22)),
        widget("LoadingBar", "ProgressBar_30", (180, 23), size=[170, 22], picture="Image/map_bar.png", percent=100,
               children=[number("AtlasLabel_33", (142, 11), scale=0.75)]),
        button("Button_37", (318, 23), "Image/map_plus.png", (40, 40))])
    title = image("title", "Image/map_topbar.png", (W / 2, H - 32), (W, 64), children=[money, stamina])
    countdown = image("time", "Image/map_time.png", (560, H - 84), (150, 36), children=[
        number("whenNum", (85, 18), "5", anchor=(1, 0.5)),
        number("secondNum", (99, 18), "00", anchor=(0, 0.5))])
    heart = image("xin", "Image/ui_heart.png", (372, H - 32), (40, 40))
    role = button("btn_role", (70, 66), "Image/btn_role.png", (100, 100))
    shop = button("btn_item", (W - 70, 66), "Image/btn_item.png", (100, 100))
    return screen([scroll, title, heart, countdown, role, shop], colour=(120, 186, 104))


def write_pictures():
    for i in range(2):
        save_png(f"Image/map_tile{i}.png", tile(i))
    save_png("Image/map_dot.png", road_dot())
    save_png("Image/map_btn.png", level_plate(False))
    save_png("Image/map_btn_lock.png", level_plate(True))
    save_png("Image/touxiang.png", avatar())
    # The other roles' badges, by role number (the game shows the chosen role's).
    for number, role in ((1, "kiki"), (2, "mina")):
        save_png(f"Image/touxiang_{number}.png", avatar(role))
    save_png("Image/map_box.png", box(190, 46))
    save_png("Image/map_box_wide.png", box(350, 46))
    save_png("Image/map_bar.png", bar((236, 70, 90, 255)))
    save_png("Image/map_bar_back.png", bar((60, 50, 70, 255)))
    save_png("Image/map_time.png", countdown_panel())
    save_png("Image/map_plus.png", plus())
    save_png("Image/btn_role.png", round_button("ROLES", hero_icon))
    save_png("Image/btn_item.png", round_button("SHOP", bag_icon))
    topbar = Canvas(W, 64)
    topbar.rect(0, 0, W, 64, (20, 16, 40, 150), width=0)
    save_png("Image/map_topbar.png", topbar.done())

    sheet, frames = pack({"mapStar1.png": star(True), "mapStar0.png": star(False)})
    save_png("Image/mapStar.png", sheet)
    save_text("Image/mapStar.plist", plist(frames, "mapStar.png"))

    effect = Skeleton()
    pictures = [effect.picture(("open", s), lambda s=s: open_effect(s)) for s in range(7)]
    effect.animation("animation", 1.0, pictures, [{"time": 0, "scaleX": 1, "scaleY": 1, "opacity": 255},
                                                  {"time": 0.7, "scaleX": 1.2, "scaleY": 1.2, "opacity": 255},
                                                  {"time": 1.0, "scaleX": 1.4, "scaleY": 1.4, "opacity": 0}])
    effect.write("effect/Open", "open.atlas")


def main():
    write_common()
    write_pictures()
    write_layout("cityMap", map_layout(levels()))


if __name__ == "__main__":
    main()
