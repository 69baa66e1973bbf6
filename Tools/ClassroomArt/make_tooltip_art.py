#!/usr/bin/env python3
"""Draws the tutorial tooltips' atlas, Content/Images/Tooltips.png, with its
sprites in Content/Resources/Art/Tooltips.json, and writes the tooltip
prefabs the level's tooltip placer instantiates, one JSON document each under
Content/Resources/Prefabs/Tooltips/, with the full-screen tooltip whose cover
uses the hole shader of Content/Resources/Art/TooltipCover.json; and the yearbook's sample photos (a
coloured and a black-and-white student) under
Content/Resources/Sprites/YearBook/.

Drawings are plain speech bubbles in the colour of their lesson; the output is
deterministic: run it again after changing a drawing and commit the files.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_classroom_art import Canvas  # noqa: E402

WIDTH, HEIGHT = 512, 512

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "You": (0, 0, 160, 80),
    "HoldToCheat": (168, 0, 160, 80),
    "Angry": (336, 0, 160, 80),
    "ArrowLeft": (0, 88, 40, 40),
    "ArrowRight": (48, 88, 40, 40),
    "TapBeforeHeLeaves": (96, 88, 160, 80),
    "TapAboutToLeave": (264, 88, 160, 80),
    "PowerupL": (0, 176, 160, 80),
    "PowerupR": (168, 176, 160, 80),
    "TimedTest": (336, 176, 160, 80),
    "Principal": (0, 264, 240, 100),
    "Cover": (248, 264, 64, 64),
    "Note": (320, 264, 160, 80),
    "XButton": (488, 264, 24, 24),
    "StudentPhoto": (0, 372, 64, 64),
    "StudentPhotoBw": (72, 372, 64, 64),
}

INK = (30, 30, 30, 255)
PAPER = (250, 250, 240, 255)
COLOURS = {
    "You": (70, 160, 230, 255),
    "HoldToCheat": (60, 190, 70, 255),
    "Angry": (220, 60, 40, 255),
    "TapBeforeHeLeaves": (240, 170, 40, 255),
    "TapAboutToLeave": (240, 200, 60, 255),
    "PowerupL": (180, 90, 220, 255),
    "PowerupR": (180, 90, 220, 255),
    "TimedTest": (230, 120, 40, 255),
    "Principal": (120, 120, 200, 255),
    "Note": (250, 230, 120, 255),
}


def bubble(c, x, y, w, h, colour):
    c.rect(x, y, w, h, INK)
    c.rect(x + 3, y + 3, w - 6, h - 6, PAPER)
    c.rect(x + 8, y + h - 20, w - 16, 10, colour)           # headline
    for row in range(y + 12, y + h - 28, 10):                # text lines
        c.rect(x + 8, row, w - 30, 4, (120, 120, 120, 255))


def arrow(c, x, y, w, h, pointing_left):
    for col in range(w):
        reach = col if pointing_left else w - 1 - col
        half = reach * h // (2 * w)
        c.rect(x + col, y + h // 2 - half, 1, 2 * half + 1, INK)


def photo(c, x, y, w, h, shirt):
    c.rect(x, y, w, h, (200, 190, 170, 255))
    c.disc(x + w // 2, y + h - 22, 12, (240, 200, 160, 255) if shirt[0] != shirt[1] else (200, 200, 200, 255))
    c.rect(x + 12, y, w - 24, 26, shirt)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    for name, colour in COLOURS.items():
        bubble(c, *SPRITES[name], colour)
    arrow(c, *SPRITES["ArrowLeft"], True)
    arrow(c, *SPRITES["ArrowRight"], False)
    c.rect(*SPRITES["Cover"], (0, 0, 0, 160))
    x, y, w, h = SPRITES["XButton"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (200, 40, 40, 255))
    c.rect(x + 5, y + h // 2 - 2, w - 10, 4, PAPER)
    photo(c, *SPRITES["StudentPhoto"], (60, 150, 90, 255))
    photo(c, *SPRITES["StudentPhotoBw"], (110, 110, 110, 255))
    return c


def sprite(name, rect):
    return {"class": "Sprite", "id": "tooltip" + name + "Sprite",
            "sprite": {"texture": "tooltipsAtlas", "rect": list(rect), "pixelsToUnits": 1},
            "fields": {"m_Name": name}}


def assets():
    objects = [{"class": "Texture2D", "id": "tooltipsAtlas", "image": "../../Images/Tooltips.png",
                "fields": {"m_Name": "Tooltips", "m_TextureSettings": {"m_FilterMode": 0}}}]
    objects += [sprite(name, rect) for name, rect in SPRITES.items()
                if name not in ("StudentPhoto", "StudentPhotoBw")]
    return {"objects": objects}


def renderer(sprite_name, order):
    return {"class": "SpriteRenderer", "fields": {
        "m_Sprite": {"ref": "tooltip" + sprite_name + "Sprite"},
        "m_Materials": [{"ref": "spritesDefaultMaterial"}], "m_SortingOrder": order}}


def transform(x=0, y=0, z=-5):
    return {"class": "Transform", "fields": {"m_LocalPosition": {"x": x, "y": y, "z": z}}}


def plain_tooltip(prefab_id, name, sprite_name):
    return {"objects": [{"class": "GameObject", "id": prefab_id, "name": name,
                         "components": [transform(), renderer(sprite_name, 60)]}]}


def angry_tooltip():
    return {"objects": [{
        "class": "GameObject", "id": "angryTooltipPrefab", "name": "AngryTooltip",
        "components": [transform(), renderer("Angry", 60),
                       {"class": "MonoBehaviour", "script": "AngryTooltipController",
                        "fields": {"isLeft": True, "leftArrow": {"ref": "angryTooltipArrowLeft"},
                                   "rightArrow": {"ref": "angryTooltipArrowRight"}}}],
        "children": [
            {"class": "GameObject", "name": "arrowLeft",
             "components": [transform(-100, 0, -0.1), dict(renderer("ArrowLeft", 61), id="angryTooltipArrowLeft")]},
            {"class": "GameObject", "name": "arrowRight",
             "components": [transform(100, 0, -0.1), dict(renderer("ArrowRight", 61), id="angryTooltipArrowRight")]},
        ]}]}


PLAIN = [
    ("youTooltipPrefab", "YouTooltip", "You"),
    ("holdToCheatTooltipPrefab", "HoldToCheatTooltip", "HoldToCheat"),
    ("tapBeforeHeLeavesTooltipPrefab", "TapBeforeHeLeavesTooltip", "TapBeforeHeLeaves"),
    ("tapAboutToLeavePrefab", "TapAboutToLeave", "TapAboutToLeave"),
    ("powerupTooltipLPrefab", "PowerupTooltipL", "PowerupL"),
    ("powerupTooltipRPrefab", "PowerupTooltipR", "PowerupR"),
    ("timedTestTooltipPrefab", "TimedTestTooltip", "TimedTest"),
    ("principalTooltipPrefab", "PrincipalTooltip", "Principal"),
]


NOTES = ["HoldToCheatNote", "WatchOutNote", "TapToStayNote", "PowerupNote", "TimeLimitNote"]


def full_screen_tooltip():
    """The full-screen form: a cover over the whole room with the hole shader,
    the notes (hidden until shown) and the close button."""
    cover = {"class": "GameObject", "name": "Cover", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -1},
                                          "m_LocalScale": {"x": 24, "y": 32, "z": 1}}},
        dict({"class": "SpriteRenderer", "fields": {
            "m_Sprite": {"ref": "tooltipCoverSprite"}, "m_Materials": [{"ref": "tooltipCoverMaterial"}],
            "m_SortingOrder": 70}}, id="fullScreenTooltipCover")]}
    cover_object = dict(cover, id="fullScreenTooltipCoverObject")
    cover_object["components"][1].pop("id")
    notes = [{"class": "GameObject", "name": name, "components": [
        transform(0, -80, -2),
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "tooltipNoteSprite"},
                                               "m_Materials": [{"ref": "spritesDefaultMaterial"}],
                                               "m_SortingOrder": 71}}]} for name in NOTES]
    close = {"class": "GameObject", "name": "xButton", "components": [
        transform(70, 30, -3),
        {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "tooltipXButtonSprite"},
                                               "m_Materials": [{"ref": "spritesDefaultMaterial"}],
                                               "m_SortingOrder": 72}}]}
    return {"objects": [{
        "class": "GameObject", "id": "fullScreenTooltipPrefab", "name": "FullScreenTooltip",
        "components": [transform(), {"class": "AudioSource"},
                       {"class": "MonoBehaviour", "script": "TooltipController",
                        "fields": {"cover": {"ref": "fullScreenTooltipCoverObject"}}}],
        "children": [cover_object] + notes + [close]}]}


def yearbook_sprite(sprite_id, name, rect):
    return {"objects": [{"class": "Sprite", "id": sprite_id,
                         "sprite": {"texture": "tooltipsAtlas", "rect": list(rect), "pixelsToUnits": 1},
                         "fields": {"m_Name": name}}]}


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(document, indent=2) + "\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Tooltips.png"), "wb") as f:
        f.write(draw().png())
    write_json(os.path.join(content, "Resources", "Art", "Tooltips.json"), assets())
    prefabs = os.path.join(content, "Resources", "Prefabs", "Tooltips")
    for prefab_id, name, sprite_name in PLAIN:
        write_json(os.path.join(prefabs, name + ".json"), plain_tooltip(prefab_id, name, sprite_name))
    write_json(os.path.join(prefabs, "AngryTooltip.json"), angry_tooltip())
    write_json(os.path.join(prefabs, "FullScreenTooltip.json"), full_screen_tooltip())
    students = os.path.join(content, "Resources", "Sprites", "YearBook", "students")
    write_json(os.path.join(students, "YearBook_geek.json"),
               yearbook_sprite("yearBookGeekSprite", "YearBook_geek", SPRITES["StudentPhoto"]))
    write_json(os.path.join(students, "YearBook_geek_bw.json"),
               yearbook_sprite("yearBookGeekBwSprite", "YearBook_geek_bw", SPRITES["StudentPhotoBw"]))


if __name__ == "__main__":
    main()
