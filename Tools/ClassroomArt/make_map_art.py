#!/usr/bin/env python3
"""Draws the world map's gate popups' atlas, Content/Images/MapGatePopups.png,
and writes its texture and sprites, Content/Resources/Map/Art/GatePopupArt.json.

The popups are laid out at a pixel per unit: the credit bars are 736 units
long, the length the bar's sliding picture travels. Drawing helpers come from
the classroom's art tool; the output is deterministic.
"""
import json
import os
import sys

from make_classroom_art import Canvas, person

WIDTH, HEIGHT = 1024, 1024

# name: (x, y, width, height) in texture pixels, y from the bottom; pivot when not centred.
SPRITES = {
    "GatePopupBackdrop": (0, 0, 900, 600),
    "CreditBarFrame": (0, 610, 744, 40),
    "PlayerCreditFill": (0, 660, 736, 32),
    "GateCreditFill": (0, 700, 736, 32),
    "JoryFace": (750, 610, 64, 64),
    "DuvurFace": (820, 610, 64, 64),
    "ClassmateFace": (890, 610, 64, 64),
    "GatePassIcon": (750, 680, 64, 64),
    "WideButton": (0, 740, 240, 80),
    "CloseButton": (250, 740, 64, 64),
    "OpenGate": (330, 740, 200, 200),
}
PIVOTS = {"PlayerCreditFill": [0, 0.5], "GateCreditFill": [0, 0.5]}

OUTLINE = (60, 60, 90, 255)


def framed(c, x, y, w, h, fill, border=4):
    c.rect(x, y, w, h, OUTLINE)
    c.rect(x + border, y + border, w - 2 * border, h - 2 * border, fill)


def face(c, x, y, w, h, shirt, hair):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (255, 255, 255, 255))
    person(c, x + 12, y + 4, w - 24, h - 8, shirt, hair)


def gate(c, x, y, w, h):
    post = (110, 110, 120, 255)
    c.rect(x, y, 20, h, post)
    c.rect(x + w - 20, y, 20, h, post)
    c.rect(x, y + h - 20, w, 20, post)
    for bar in range(x + 10, x + 60, 16):          # the wings swung open
        c.rect(bar, y + 10, 6, h - 40, (70, 70, 80, 255))
    for bar in range(x + w - 60, x + w - 10, 16):
        c.rect(bar, y + 10, 6, h - 40, (70, 70, 80, 255))


def draw():
    c = Canvas(WIDTH, HEIGHT)
    framed(c, *SPRITES["GatePopupBackdrop"], (250, 240, 215, 255), 8)
    framed(c, *SPRITES["CreditBarFrame"], (235, 235, 235, 255))
    c.rect(*SPRITES["PlayerCreditFill"], (70, 170, 80, 255))
    c.rect(*SPRITES["GateCreditFill"], (220, 120, 40, 255))
    face(c, *SPRITES["JoryFace"], (210, 50, 50, 255), (30, 20, 10, 255))
    face(c, *SPRITES["DuvurFace"], (200, 80, 160, 255), (150, 90, 30, 255))
    face(c, *SPRITES["ClassmateFace"], (60, 110, 200, 255), (70, 45, 25, 255))
    x, y, w, h = SPRITES["GatePassIcon"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (240, 190, 40, 255))
    c.rect(x + 16, y + h // 2 - 4, w - 32, 8, (255, 255, 255, 255))
    framed(c, *SPRITES["WideButton"], (80, 140, 220, 255))
    x, y, w, h = SPRITES["CloseButton"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (200, 40, 40, 255))
    c.rect(x + 16, y + h // 2 - 4, w - 32, 8, (255, 255, 255, 255))
    gate(c, *SPRITES["OpenGate"])
    return c


def assets():
    objects = [{"class": "Texture2D", "id": "mapGatePopupsAtlas", "image": "../../../Images/MapGatePopups.png",
                "fields": {"m_Name": "MapGatePopups", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        cut = {"texture": "mapGatePopupsAtlas", "rect": list(rect), "pixelsToUnits": 1}
        if name in PIVOTS:
            cut["pivot"] = PIVOTS[name]
        objects.append({"class": "Sprite", "id": "map" + name + "Sprite", "sprite": cut, "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "MapGatePopups.png"), "wb") as f:
        f.write(draw().png())
    os.makedirs(os.path.join(content, "Resources", "Map", "Art"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Map", "Art", "GatePopupArt.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
