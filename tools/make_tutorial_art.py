#!/usr/bin/python3
"""Draws the in-level tutorial's pictures into assets/Image/ (needs Debian's python3-pil and
fonts-liberation; the drawing helpers are make_art.py's).

    /usr/bin/python3 tools/make_tutorial_art.py

  GuideBox.png       the text box of a tutorial step (the game writes the step's text into it at
                     (40, 5), 250 x 130 units, in the box's own space)
  GuideHand.png      the pointing hand, finger up, its tip at the centre; GuideHand2.png pressing
  GuideDian.png      one cell's length of the dotted trail under a dragging finger (56 units:
                     a shipped cell), GuideJianTou.png the arrow head that leads the trail
  touMing.png        a transparent unit square: the blocking buttons are scaled to what they cover
  GuideImage.plist   the sheet of the item tutorials' pictures, one frame "<resName>.png" for each
                     row of Info/GuideItemInfo.csv that this file knows how to draw
"""
from PIL import Image

from make_art import SS, Canvas, icon, pack, plist, save_png, save_text

INK = (89, 73, 13, 255)  # the text colour the game uses in the box
PAPER = (255, 244, 208, 255)


def guide_box():
    c = Canvas(330, 150)
    c.rect(3, 3, 327, 147, PAPER, outline=(170, 120, 40, 255), radius=18, width=4)
    # a small lantern in the corner, so the box reads as the game speaking
    c.glow(306, 128, 12, (255, 210, 90), 160)
    c.ellipse(298, 120, 314, 136, (255, 214, 90, 255), outline=(150, 96, 20, 255), width=1.5)
    return c.done()


def hand(pressing):
    """A white-gloved hand pointing up. The fingertip is at the picture's centre (the lower half
    holds the hand), so the finger touches the point where the game puts the hand, at any turn."""
    c = Canvas(64, 160)
    glove, edge = (255, 255, 255, 255), (60, 50, 60, 255)
    if pressing:
        c.ellipse(18, 74, 46, 92, None, outline=(255, 220, 80, 255), width=3)  # the press ring
        finger_top = 84
    else:
        finger_top = 78
    c.rect(26, finger_top, 38, 122, glove, outline=edge, radius=6, width=2)  # the pointing finger
    for i, x in enumerate((36, 44, 50)):  # the folded fingers
        c.rect(x - 6, 112 + i * 2, x + 6, 130 + i * 2, glove, outline=edge, radius=6, width=2)
    c.rect(14, 118, 52, 148, glove, outline=edge, radius=12, width=2)  # the palm
    c.rect(10, 122, 22, 140, glove, outline=edge, radius=6, width=2)  # the thumb
    c.rect(18, 146, 48, 156, (90, 140, 220, 255), outline=edge, radius=4, width=2)  # the cuff
    return c.done()


def trail_dot():
    c = Canvas(56, 16)
    for x in (10, 28, 46):
        c.ellipse(x - 5, 3, x + 5, 13, (255, 236, 110, 255), outline=(150, 100, 20, 255), width=1.5)
    return c.done()


def trail_arrow():
    c = Canvas(28, 28)
    c.poly([(4, 3), (26, 14), (4, 25), (10, 14)], (255, 220, 80, 255), outline=(150, 100, 20, 255), width=1.5)
    return c.done()


def item_card(title, lines, kind):
    c = Canvas(560, 300)
    c.rect(4, 4, 556, 296, PAPER, outline=(170, 120, 40, 255), radius=26, width=5)
    c.rect(28, 60, 148, 180, (34, 44, 78, 255), outline=(236, 196, 90, 255), radius=18, width=3)
    c.paste(_canvas_of(icon(kind), 2), 48, 80)
    c.text(360, 44, title, 32, (170, 90, 20, 255), outline=(255, 255, 255, 255), stroke=2)
    for i, line in enumerate(lines):
        c.text(176, 96 + i * 40, line, 24, INK, outline=None, anchor="lm")
    c.text(280, 262, "New prop!", 22, (120, 150, 60, 255), outline=None)
    return c.done()


def _canvas_of(picture, scale):
    """A picture enlarged into a canvas, for pasting into a bigger drawing."""
    wrapper = Canvas(picture.width * scale, picture.height * scale)
    wrapper.img = picture.resize((picture.width * scale * SS, picture.height * scale * SS), Image.LANCZOS)
    return wrapper


# resName (Info/GuideItemInfo.csv) -> the card that introduces the prop
ITEM_CARDS = {
    "guideItem4": ("Three More Moves", ["Short of moves? Tap the +3", "button at the bottom right:",
                                        "three more moves, this level."], "steps"),
    "guideItem7": ("Blizzard", ["Tap the snowflake button:", "every guard freezes on the", "spot for three moves."],
                   "snow"),
    "guideItem6": ("Undo", ["Tap the arrow: the grid goes", "back one move. The move", "still counts for the stars."], "undo"),
}


def main():
    save_png("Image/GuideBox.png", guide_box())
    save_png("Image/GuideHand.png", hand(False))
    save_png("Image/GuideHand2.png", hand(True))
    save_png("Image/GuideDian.png", trail_dot())
    save_png("Image/GuideJianTou.png", trail_arrow())
    save_png("Image/touMing.png", Image.new("RGBA", (1, 1), (0, 0, 0, 0)))
    cards = {f"{name}.png": item_card(title, lines, kind) for name, (title, lines, kind) in ITEM_CARDS.items()}
    sheet, frames = pack(cards, max_width=1200)
    save_png("Image/GuideImage.png", sheet)
    save_text("Image/GuideImage.plist", plist(frames, "GuideImage.png"))


if __name__ == "__main__":
    main()
