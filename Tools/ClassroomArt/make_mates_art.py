#!/usr/bin/env python3
"""Draws the plain classmates the level data seats beside the geek (three
girls, the bully and the teacher's pet) into Content/Images/Mates.png and
writes the texture and its sprites, Content/Resources/Art/Mates.json.

Each fills a cell of the geek's size with the classmates' figure, and is
told apart by shirt, hair and a mark of its own. The output is
deterministic: run it again after changing a drawing and commit both files.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_classroom_art import Canvas, person  # noqa: E402

WIDTH, HEIGHT = 512, 256
MATE_SIZE = (90, 130)
# name: (x, y) of each classmate's cell, texture pixels from the bottom left.
MATE_CELLS = {"Girl01": (0, 0), "Girl02": (100, 0), "Girl03": (200, 0), "Bully": (300, 0), "Pet": (400, 0)}
SKIN = (240, 200, 160, 255)
DARK = (20, 20, 20, 255)


def rect_of(name):
    return MATE_CELLS[name] + MATE_SIZE


# The figure is narrower than its cell so that its head, the classmates'
# head on a smaller figure, clears the top of the table it sits behind
# (rows 76 to 100 of the cell); its shirt shows under the table.
FIGURE_WIDTH = 60


def figure(c, x, y, w, h, shirt, hair):
    """Draws the seated figure; returns the centre of its head."""
    left = x + (w - FIGURE_WIDTH) // 2
    person(c, left, y, FIGURE_WIDTH, h, shirt, hair)
    return left + FIGURE_WIDTH // 2, y + h - FIGURE_WIDTH // 3 - 1


def eyes(c, cx, cy):
    c.rect(cx - 8, cy + 1, 4, 4, DARK)
    c.rect(cx + 4, cy + 1, 4, 4, DARK)


def girl01(c, x, y, w, h):
    # Blonde pigtails with pink ties and a pink dress.
    hair = (245, 210, 90, 255)
    cx, cy = figure(c, x, y, w, h, (240, 120, 170, 255), hair)
    for side in (-1, 1):
        c.disc(cx + side * 23, cy, 8, hair)
        c.rect(cx + side * 23 - 3, cy + 7, 6, 5, (230, 60, 120, 255))
    eyes(c, cx, cy)


def girl02(c, x, y, w, h):
    # Long black hair past the shoulders and a purple sweater.
    hair = (35, 25, 30, 255)
    cx, cy = figure(c, x, y, w, h, (130, 80, 190, 255), hair)
    c.rect(cx - 22, cy - 34, 8, 46, hair)
    c.rect(cx + 14, cy - 34, 8, 46, hair)
    eyes(c, cx, cy)


def girl03(c, x, y, w, h):
    # A red ponytail, a yellow headband and a teal shirt.
    hair = (200, 80, 40, 255)
    cx, cy = figure(c, x, y, w, h, (40, 170, 170, 255), hair)
    c.rect(cx + 18, cy - 24, 8, 34, hair)                               # the ponytail
    c.rect(cx - 20, y + h - 16, 41, 4, (250, 215, 60, 255))             # headband
    eyes(c, cx, cy)


def bully(c, x, y, w, h):
    # Broad, a buzz cut, a scowl and a torn black shirt.
    shirt = (50, 50, 55, 255)
    cx, cy = figure(c, x, y, w, h, shirt, (90, 60, 35, 255))
    c.rect(x + 4, y, w - 8, h - 42, shirt)                              # wide shoulders
    c.rect(x + 4, y + 40, 10, 14, SKIN)                                 # bare fists
    c.rect(x + w - 14, y + 40, 10, 14, SKIN)
    c.rect(cx - 11, cy + 7, 8, 3, DARK)                                 # frowning brows
    c.rect(cx + 3, cy + 7, 8, 3, DARK)
    eyes(c, cx, cy)
    c.rect(cx - 6, cy - 9, 12, 3, (150, 40, 40, 255))                   # the scowl
    c.rect(x + 22, y + 18, 10, 4, (200, 200, 200, 255))                 # the tear in the shirt


def pet(c, x, y, w, h):
    # The teacher's pet: parted hair, round glasses, a white shirt and an
    # apple for the teacher.
    cx, cy = figure(c, x, y, w, h, (245, 245, 240, 255), (120, 80, 40, 255))
    c.rect(cx + 2, y + h - 12, 2, 12, (90, 60, 30, 255))                # the parting
    for side in (-1, 1):
        c.disc(cx + side * 9, cy + 3, 6, DARK)
        c.disc(cx + side * 9, cy + 3, 4, (200, 230, 250, 255))
    c.disc(cx + 12, y + 24, 9, (220, 30, 30, 255))                      # the apple
    c.rect(cx + 11, y + 33, 3, 6, (90, 60, 30, 255))


DRAWINGS = {"Girl01": girl01, "Girl02": girl02, "Girl03": girl03, "Bully": bully, "Pet": pet}


def draw():
    c = Canvas(WIDTH, HEIGHT)
    for name, drawing in DRAWINGS.items():
        drawing(c, *rect_of(name))
    return c


def assets():
    objects = [{"class": "Texture2D", "id": "matesAtlas", "image": "../../Images/Mates.png",
                "fields": {"m_Name": "Mates", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name in MATE_CELLS:
        objects.append({"class": "Sprite", "id": "mate" + name + "Sprite",
                        "sprite": {"texture": "matesAtlas", "rect": list(rect_of(name)), "pixelsToUnits": 1},
                        "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Mates.png"), "wb") as f:
        f.write(draw().png())
    with open(os.path.join(content, "Resources", "Art", "Mates.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
