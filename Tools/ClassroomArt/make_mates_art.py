#!/usr/bin/env python3
"""Draws the plain classmates the level data seats beside the geek (three
girls, the bully and the teacher's pet) into Content/Images/Mates.png and
writes the texture and its sprites, Content/Resources/Art/Mates.json.

Each is drawn at the geek's size with the same figure as the other
classmates, and told apart by shirt, hair and one mark of its own. The
output is deterministic: run it again after changing a drawing and commit
both files.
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


def eyes(c, x, y, w, h, color=DARK):
    c.rect(x + w // 2 - 12, y + h - 36, 5, 5, color)
    c.rect(x + w // 2 + 7, y + h - 36, 5, 5, color)


def girl01(c, x, y, w, h):
    # Blonde pigtails and a pink dress.
    hair = (245, 210, 90, 255)
    person(c, x, y, w, h, (240, 120, 170, 255), hair)
    c.disc(x + 10, y + h - 38, 10, hair)
    c.disc(x + w - 10, y + h - 38, 10, hair)
    c.rect(x + 6, y + h - 26, 8, 6, (230, 60, 120, 255))               # hair ties
    c.rect(x + w - 14, y + h - 26, 8, 6, (230, 60, 120, 255))
    eyes(c, x, y, w, h)


def girl02(c, x, y, w, h):
    # Long black hair to the shoulders and a purple sweater with a collar.
    hair = (35, 25, 30, 255)
    person(c, x, y, w, h, (130, 80, 190, 255), hair)
    c.rect(x + w // 2 - 32, y + h - 80, 12, 60, hair)
    c.rect(x + w // 2 + 20, y + h - 80, 12, 60, hair)
    c.rect(x + w // 2 - 14, y + h - 66, 28, 6, (245, 245, 245, 255))   # collar
    eyes(c, x, y, w, h)


def girl03(c, x, y, w, h):
    # A red ponytail, a yellow headband and a teal shirt.
    hair = (200, 80, 40, 255)
    person(c, x, y, w, h, (40, 170, 170, 255), hair)
    c.rect(x + w - 14, y + h - 70, 12, 46, hair)                        # the ponytail
    c.rect(x + w // 2 - 30, y + h - 20, 61, 5, (250, 215, 60, 255))     # headband
    eyes(c, x, y, w, h)


def bully(c, x, y, w, h):
    # Broad, a buzz cut, a scowl and a torn black shirt.
    shirt = (50, 50, 55, 255)
    person(c, x, y, w, h, shirt, (90, 60, 35, 255))
    c.rect(x + 2, y, w - 4, h - 64, shirt)                              # wide shoulders
    c.rect(x + 2, y + h - 80, 12, 16, SKIN)                             # bare arms
    c.rect(x + w - 14, y + h - 80, 12, 16, SKIN)
    c.rect(x + w // 2 - 16, y + h - 30, 12, 3, DARK)                    # frowning brows
    c.rect(x + w // 2 + 4, y + h - 30, 12, 3, DARK)
    eyes(c, x, y, w, h)
    c.rect(x + w // 2 - 8, y + h - 52, 16, 3, (150, 40, 40, 255))       # the scowl
    c.rect(x + 20, y + 20, 10, 4, (200, 200, 200, 255))                 # the tear in the shirt


def pet(c, x, y, w, h):
    # The teacher's pet: parted hair, round glasses, a white shirt with a red
    # bow tie and an apple for the teacher.
    person(c, x, y, w, h, (245, 245, 240, 255), (120, 80, 40, 255))
    c.rect(x + w // 2 + 2, y + h - 14, 2, 14, (90, 60, 30, 255))        # the parting
    for cx in (x + w // 2 - 10, x + w // 2 + 10):
        c.disc(cx, y + h - 34, 7, DARK)
        c.disc(cx, y + h - 34, 5, (200, 230, 250, 255))
    c.rect(x + w // 2 - 10, y + h - 70, 20, 8, (210, 40, 40, 255))      # bow tie
    c.disc(x + w // 2 + 18, y + 24, 9, (220, 30, 30, 255))              # the apple
    c.rect(x + w // 2 + 17, y + 33, 3, 6, (90, 60, 30, 255))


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
