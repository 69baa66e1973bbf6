#!/usr/bin/env python3
"""Draws the level popups' atlas, Content/Resources/Prefabs/popups/Art/Popups.png,
and writes its texture and sprites, Content/Resources/Prefabs/popups/Art/Popups.json.

The art lives beside the popup prefabs so that a bundle holding the popups
folder alone holds their pictures too. Each sprite is a 60 by 60 tile (origin
bottom left, y up) in a colour of its own, with a mark that tells its kind:
goal pictures a disc, captions a pale plate framed in the goal's colour (the
goal is written on it in text), badges a star-like cross, switches a
dot on the left (off) or the right (on); the failed mark a bar, the achieved
mark a dot, the level-end pictures a large disc, the promotion a square, the
pause button two bars; the buttons that carry a label (retry, map and the
plain button) are wide bars in the lower part of their tile; the panel is
opaque; "Blank" is plain white, for tinted fills such as the
cover behind a popup. Deterministic: run it again after a
change and commit both files.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_classroom_art import Canvas  # noqa: E402

WIDTH, HEIGHT = 512, 512
TILE = 64

# Buttons that carry a text label are wide bars, the lower part of their tile.
WIDE = {"Retry", "ToMap", "Button"}
WIDE_HEIGHT = 28

# name: (column, row, colour)
SPRITES = {
    "GradeC": (0, 0, (230, 170, 40)), "GradeB": (1, 0, (80, 170, 230)),
    "GradeCText": (2, 0, (230, 170, 40)), "GradeBText": (3, 0, (80, 170, 230)),
    "ModeAnger": (4, 0, (220, 60, 50)), "ModeFirst": (5, 0, (60, 190, 90)),
    "ModeAngel": (6, 0, (240, 240, 250)), "ModeChair": (7, 0, (150, 100, 60)),
    "ModeAngerText": (0, 1, (220, 60, 50)), "ModeFirstText": (1, 1, (60, 190, 90)),
    "ModeAngelText": (2, 1, (240, 240, 250)), "ModeChairText": (3, 1, (150, 100, 60)),
    "MarkerAnger": (4, 1, (220, 60, 50)), "MarkerFirst": (5, 1, (60, 190, 90)),
    "MarkerAngel": (6, 1, (240, 240, 250)), "MarkerChair": (7, 1, (150, 100, 60)),
    "MusicOn": (0, 2, (90, 200, 120)), "MusicOff": (1, 2, (120, 120, 120)),
    "SoundOn": (2, 2, (90, 160, 220)), "SoundOff": (3, 2, (120, 120, 120)),
    "HowToPlayStep1": (4, 2, (250, 220, 120)), "HowToPlayStep2": (5, 2, (250, 160, 120)),
    "Button": (6, 2, (70, 150, 70)), "ButtonPanel": (7, 2, (255, 255, 255)),
    "TimerBack": (0, 3, (60, 60, 90)), "TimerFill": (1, 3, (240, 200, 40)),
    "Excuse": (2, 3, (200, 120, 220)), "Video": (3, 3, (230, 90, 90)),
    "Spotlight": (4, 3, (255, 250, 200)), "Darkness": (5, 3, (0, 0, 0)),
    "MarkFailed": (6, 3, (220, 60, 50)), "MarkAchieved": (7, 3, (60, 190, 90)),
    "Busted": (0, 4, (200, 40, 40)), "TimesUp": (1, 4, (240, 150, 30)),
    "Retry": (2, 4, (70, 150, 70)), "ToMap": (3, 4, (70, 110, 200)),
    "Coins": (4, 4, (250, 210, 40)), "Promotion": (5, 4, (150, 80, 200)),
    "GoalBox": (6, 4, (255, 255, 255)), "NoMates": (7, 4, (120, 120, 160)),
    "Blank": (0, 5, (255, 255, 255)), "Pause": (1, 5, (60, 60, 90)),
}


def mark(c, name, x, y):
    white = (255, 255, 255, 255)
    if name.startswith("Grade") and not name.endswith("Text") or name.startswith("Mode") and not name.endswith("Text"):
        c.disc(x + 30, y + 30, 16, white)
    elif name.startswith("Marker"):
        c.rect(x + 26, y + 8, 8, 44, white)
        c.rect(x + 8, y + 26, 44, 8, white)
    elif name == "MarkFailed":
        c.rect(x + 10, y + 26, 40, 8, white)
    elif name == "MarkAchieved":
        c.disc(x + 30, y + 30, 12, white)
    elif name in ("Busted", "TimesUp", "NoMates", "Coins"):
        c.disc(x + 30, y + 30, 20, white)
    elif name == "Promotion":
        c.rect(x + 14, y + 14, 32, 32, white)
    elif name == "Pause":
        c.rect(x + 18, y + 14, 8, 32, white)
        c.rect(x + 34, y + 14, 8, 32, white)
    elif name.endswith("On") or name.endswith("Off"):
        c.disc(x + (42 if name.endswith("On") else 18), y + 30, 10, white)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    for name, (col, row, colour) in SPRITES.items():
        x, y = col * TILE, row * TILE
        if name == "ButtonPanel":
            # Opaque, so that the room behind never shows through the texts.
            c.rect(x, y, 60, 60, (60, 60, 90, 255))
            c.rect(x + 1, y + 1, 58, 58, (250, 248, 240, 255))
            continue
        if name == "Spotlight":
            # A pool of warm light, brightest in the middle, clear at the corners.
            for radius, alpha in ((29, 40), (24, 60), (18, 80)):
                c.disc(x + 30, y + 30, radius, colour + (alpha,))
            continue
        if name.endswith("Text"):
            c.rect(x, y, 60, 60, colour + (255,))
            c.rect(x + 3, y + 6, 54, 48, (252, 250, 244, 255))
            continue
        if name in WIDE:
            c.rect(x + 1, y, 58, WIDE_HEIGHT, colour + (255,))
            c.rect(x, y + 1, 60, WIDE_HEIGHT - 2, colour + (255,))
            continue
        c.rect(x, y, 60, 60, colour + (255 if name != "Darkness" else 175,))
        mark(c, name, x, y)
    return c


def assets():
    objects = [{"class": "Texture2D", "id": "popupsAtlas", "image": "Popups.png",
                "fields": {"m_Name": "Popups", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, (col, row, _) in SPRITES.items():
        objects.append({"class": "Sprite", "id": "popups" + name + "Sprite",
                        "sprite": {"texture": "popupsAtlas",
                                   "rect": [col * TILE, row * TILE, 60, WIDE_HEIGHT if name in WIDE else 60],
                                   "pixelsToUnits": 0.25},
                        "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    folder = os.path.join(content, "Resources", "Prefabs", "popups", "Art")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Popups.png"), "wb") as f:
        f.write(draw().png())
    with open(os.path.join(folder, "Popups.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
