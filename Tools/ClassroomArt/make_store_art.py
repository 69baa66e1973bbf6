#!/usr/bin/env python3
"""Draws the stores' atlas, Content/Images/StoreArt.png, and writes its
texture and sprites, Content/Resources/Store/StoreArt.json: the coin store's
frame, tabs, packs and buttons, the upgrade store's panel, bars, buy buttons
and the five power-up icons (each also greyed, for a locked power-up), the
tutorial arrow and the new power-up popup's frame.

Sprites are cut at a pixel per unit for the interface canvas. Drawing helpers
come from the classroom's art tool; the output is deterministic.
"""
import json
import os
import sys

from make_classroom_art import Canvas

WIDTH, HEIGHT = 512, 512

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "StoreFrame": (0, 0, 240, 200),
    "Dim": (250, 0, 16, 16),
    "TabFrame": (0, 210, 220, 150),
    "CoinPack": (250, 30, 48, 48),
    "BigCoinPack": (310, 30, 64, 64),
    "ExcusePack": (380, 30, 48, 48),
    "BigExcusePack": (440, 30, 64, 64),
    "FreeCoins": (250, 100, 96, 40),
    "Close": (360, 100, 40, 40),
    "UpgradePanel": (230, 150, 200, 60),
    "BarOn": (440, 150, 12, 20),
    "BarOff": (460, 150, 12, 20),
    "BuyUnlocked": (230, 220, 64, 32),
    "BuyLocked": (300, 220, 64, 32),
    "Arrow": (370, 220, 32, 40),
    "PopupFrame": (0, 370, 200, 140),
}
POWER_UPS = {
    "Teleport": (70, 180, 230, 255),
    "FreezeTime": (120, 200, 250, 255),
    "Ghost": (235, 235, 245, 255),
    "Abduction": (110, 210, 90, 255),
    "Candy": (240, 110, 170, 255),
}
ICON = 40
for i, name in enumerate(POWER_UPS):
    SPRITES[name + "Icon"] = (230 + i * 48, 270, ICON, ICON)
    SPRITES[name + "LockedIcon"] = (230 + i * 48, 320, ICON, ICON)

OUTLINE = (50, 40, 70, 255)
GOLD = (245, 195, 50, 255)
GREY = (120, 120, 120, 255)


def framed(c, x, y, w, h, fill, border=3):
    c.rect(x, y, w, h, OUTLINE)
    c.rect(x + border, y + border, w - 2 * border, h - 2 * border, fill)


def coins(c, x, y, w, h, count):
    for k in range(count):
        c.disc(x + w // 2 + (k - count // 2) * 8, y + h // 2 - k * 3, w // 4, GOLD)


def excuse_note(c, x, y, w, h, count):
    for k in range(count):
        framed(c, x + 6 + k * 6, y + 6 + k * 4, w - 20, h - 20, (250, 250, 235, 255), 2)


def icon(c, x, y, w, h, color):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, OUTLINE)
    c.disc(x + w // 2, y + h // 2, w // 2 - 4, color)


def greyed(color):
    level = (color[0] + color[1] + color[2]) // 6 + 40
    return (level, level, level, 255)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    framed(c, *SPRITES["StoreFrame"], (250, 235, 200, 255), 6)
    c.rect(*SPRITES["Dim"], (0, 0, 0, 160))
    framed(c, *SPRITES["TabFrame"], (255, 248, 225, 255), 4)
    coins(c, *SPRITES["CoinPack"], 1)
    coins(c, *SPRITES["BigCoinPack"], 3)
    excuse_note(c, *SPRITES["ExcusePack"], 1)
    excuse_note(c, *SPRITES["BigExcusePack"], 3)
    framed(c, *SPRITES["FreeCoins"], (90, 170, 80, 255))
    x, y, w, h = SPRITES["Close"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (200, 40, 40, 255))
    c.rect(x + 10, y + h // 2 - 3, w - 20, 6, (255, 255, 255, 255))
    framed(c, *SPRITES["UpgradePanel"], (230, 225, 250, 255))
    c.rect(*SPRITES["BarOn"], (80, 200, 90, 255))
    framed(c, *SPRITES["BarOff"], (200, 200, 200, 255), 2)
    framed(c, *SPRITES["BuyUnlocked"], (240, 160, 40, 255))
    framed(c, *SPRITES["BuyLocked"], GREY)
    x, y, w, h = SPRITES["Arrow"]
    c.rect(x + 10, y + 16, 12, h - 16, (230, 50, 50, 255))
    for row in range(16):  # the head, its tip at the bottom
        c.rect(x + 16 - row, y + row, 2 * row, 1, (230, 50, 50, 255))
    framed(c, *SPRITES["PopupFrame"], (250, 240, 215, 255), 6)
    for name, color in POWER_UPS.items():
        icon(c, *SPRITES[name + "Icon"], color)
        icon(c, *SPRITES[name + "LockedIcon"], greyed(color))
    return c


def assets():
    objects = [{"class": "Texture2D", "id": "storeArtAtlas", "image": "../../Images/StoreArt.png",
                "fields": {"m_Name": "StoreArt", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        cut = {"texture": "storeArtAtlas", "rect": list(rect), "pixelsToUnits": 1}
        objects.append({"class": "Sprite", "id": "store" + name + "Sprite", "sprite": cut, "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "StoreArt.png"), "wb") as f:
        f.write(draw().png())
    os.makedirs(os.path.join(content, "Resources", "Store"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Store", "StoreArt.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
