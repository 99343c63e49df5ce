"""The prompt overlay's layout, UI/erjitanchuang_1/erjitanchuang_1.json (plain Python 3). The
shipped pictures are drawn by make_prompt_layout.py; the test fixtures pass plain ones."""
import json


def image(name, x, y, size, picture, children=None, visible=True):
    widget = {"type": "Image", "name": name, "picture": picture, "position": [x, y], "size": size}
    if children:
        widget["children"] = children
    if not visible:
        widget["visible"] = False
    return widget


def button_widget(name, x, y, size, picture):
    return {"type": "Button", "name": name, "position": [x, y], "size": size, "normal": picture}


def layout(picture=lambda name: f"Image/prompt_{name}.png"):
    """The prompt's layout; `picture` names the picture of each part ("panel", "coins", ...)."""
    small = image("tankuang_11", 480, 270, [480, 280], picture("panel"), visible=False, children=[
        image("tankuang_12", 240, 160, [420, 140], picture("area"), children=[
            image("tankuang_13", 210, 70, [400, 120], picture("coins"), visible=False),
            image("mai_tili", 210, 70, [400, 120], picture("stamina"), visible=False)]),
        button_widget("tankuang_guan1", 456, 256, [48, 48], picture("close")),
        button_widget("tankuang_shi1", 150, 48, [150, 56], picture("ok")),
        button_widget("tankuang_fou1", 330, 48, [150, 56], picture("shop"))])
    big = image("tankuang_1", 480, 270, [680, 420], picture("infopanel"), visible=False, children=[
        image("ceng_4", 340, 200, [620, 340], picture("info"), visible=False),
        button_widget("tankuang_guan", 656, 396, [48, 48], picture("close"))])
    root = {"type": "Panel", "name": "root", "size": [960, 540], "anchor": [0, 0], "touchEnabled": True,
            "children": [small, big]}
    return json.dumps({"root": root}, indent=1) + "\n"
