#!/usr/bin/python3
"""Draws the prompt overlay's pictures and writes its layout (needs Debian's python3-pil and
fonts-liberation; the drawing helpers are make_art.py's).

    /usr/bin/python3 tools/make_prompt_layout.py

  UI/erjitanchuang_1/erjitanchuang_1.json   the prompt: a small message panel "tankuang_11"
      (message area "tankuang_12" with the not-enough-coins message "tankuang_13" and the
      not-enough-stamina message "mai_tili"; buttons close "tankuang_guan1", OK "tankuang_shi1"
      and shop "tankuang_fou1") and a large information panel "tankuang_1" (text "ceng_4", close
      button "tankuang_guan"). The game shows one panel and one message by the prompt's kind.
  Image/prompt_*.png                        the panels, messages and buttons
The layout itself is built by prompt_layout.py (plain Python: the test fixtures use it too).
"""
from make_art import Canvas, coin, save_png, save_text
from prompt_layout import layout

INK = (60, 44, 30, 255)
PAPER = (255, 244, 208, 255)
GOLD = (170, 120, 40, 255)


def panel(w, h):
    c = Canvas(w, h)
    c.rect(3, 3, w - 3, h - 3, (34, 44, 78, 255), outline=(236, 196, 90, 255), radius=24, width=5)
    c.rect(14, 12, w - 14, 34, (52, 64, 104, 255), width=0, radius=10)
    return c.done()


def message(w, h, lines, size=26, icon=None):
    c = Canvas(w, h)
    c.rect(2, 2, w - 2, h - 2, PAPER, outline=GOLD, radius=16, width=3)
    left = 20
    if icon is not None:
        c.paste(icon, 18, h / 2 - 24)
        left = 84
    top = h / 2 - (len(lines) - 1) * size * 0.65
    for i, line in enumerate(lines):
        c.text(left, top + i * size * 1.3, line, size, INK, outline=None, anchor="lm")
    return c.done()


def big_coin():
    c = Canvas(48, 48)
    pic = coin(48)
    c.img = pic.resize((pic.width * 4, pic.height * 4))  # Canvas keeps its drawing at 4 times
    return c


def heart():
    c = Canvas(48, 48)
    c.ellipse(4, 8, 26, 30, (230, 70, 90, 255), width=0)
    c.ellipse(22, 8, 44, 30, (230, 70, 90, 255), width=0)
    c.poly([(6, 24), (24, 44), (42, 24)], (230, 70, 90, 255), width=0)
    c.ellipse(10, 12, 18, 20, (255, 190, 200, 255), width=0)
    return c


def button(w, h, label, rgb):
    c = Canvas(w, h)
    c.rect(2, 2, w - 2, h - 2, rgb + (255,), outline=(40, 30, 20, 255), radius=h / 2 - 2, width=2.5)
    c.rect(10, 6, w - 10, h / 2 - 2, tuple(min(255, v + 40) for v in rgb) + (255,), width=0, radius=h / 4)
    c.text(w / 2, h / 2 + 1, label, h * 0.46, (255, 255, 255, 255), outline=(40, 30, 20, 255), stroke=1.5)
    return c.done()


def close_button():
    c = Canvas(48, 48)
    c.ellipse(2, 2, 46, 46, (214, 70, 70, 255), outline=(40, 30, 20, 255), width=2.5)
    c.line([(15, 15), (33, 33)], (255, 255, 255, 255), width=5)
    c.line([(33, 15), (15, 33)], (255, 255, 255, 255), width=5)
    return c.done()


INFO = ["Cagebreak", "",
        "Press on the hero and drag a path from cell to cell;",
        "let go, and the hero walks it. Each path is one move.",
        "Open every cage, then end a move on the exit door.",
        "Guards see the cells ahead of them and chase you:",
        "push boxes into their way, or freeze them with a blizzard.",
        "The fewer moves you take, the more stars you earn."]


def info_text(w, h):
    c = Canvas(w, h)
    c.rect(2, 2, w - 2, h - 2, PAPER, outline=GOLD, radius=16, width=3)
    c.text(w / 2, 36, INFO[0], 34, (170, 90, 20, 255), outline=(255, 255, 255, 255), stroke=2)
    for i, line in enumerate(INFO[2:]):
        c.text(24, 92 + i * 36, line, 21, INK, outline=None, anchor="lm")
    return c.done()


def main():
    save_png("Image/prompt_panel.png", panel(480, 280))
    save_png("Image/prompt_infopanel.png", panel(680, 420))
    area = Canvas(420, 140)
    save_png("Image/prompt_area.png", area.done())
    save_png("Image/prompt_coins.png", message(400, 120, ["Not enough coins", "for this prop."], 28, big_coin()))
    save_png("Image/prompt_stamina.png",
             message(400, 120, ["Not enough stamina:", "a level takes 5. Get more", "in the shop."], 24, heart()))
    save_png("Image/prompt_info.png", info_text(620, 340))
    save_png("Image/prompt_close.png", close_button())
    save_png("Image/prompt_ok.png", button(150, 56, "OK", (90, 170, 90)))
    save_png("Image/prompt_shop.png", button(150, 56, "Shop", (230, 150, 40)))
    save_text("UI/erjitanchuang_1/erjitanchuang_1.json", layout())


if __name__ == "__main__":
    main()
