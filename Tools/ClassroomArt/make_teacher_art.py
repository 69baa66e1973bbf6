#!/usr/bin/env python3
"""Draws the teacher's atlas, Content/Images/TeacherView.png (the view beam's
cone, the warning mark and a plain teacher), writes its sprites to
Content/Resources/Art/TeacherView.json, and writes the prefabs made of them
under Content/Resources/Prefabs/Teachers: the view beam, the warning mark
and a plain teacher that carries both as children.

The beam's cone and its 2D trigger share one outline in world units, the
apex at the beam's origin and the cone pointing down, so what is drawn is
what catches. Deterministic: run it again after changing a drawing and
commit the files.
"""
import json
import os
import sys

from make_classroom_art import Canvas

WIDTH, HEIGHT = 256, 256

# The cone's far outline below its apex at (0, 0), in world units.
CONE_OUTLINE = [(715, -1400), (200, -1500), (-200, -1500), (-715, -1400)]
CONE_UNITS_PER_PIXEL = 10
CONE_WIDTH, CONE_HEIGHT = 1430 // CONE_UNITS_PER_PIXEL, 1500 // CONE_UNITS_PER_PIXEL

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "Beam": (0, 0, CONE_WIDTH, CONE_HEIGHT),
    "Mark": (150, 0, 24, 64),
    "Teacher": (180, 0, 70, 130),
}
# name: (pivot, pixels to units)
CUTS = {
    "Beam": ([0.5, 1], 1 / CONE_UNITS_PER_PIXEL),
    "Mark": ([0.5, 0.5], 1),
    "Teacher": ([0.5, 0.5], 1),
}
BEAM_SORTING_ORDER = 3


def cone_half_width(depth):
    """Half the cone's width `depth` world units below its apex."""
    (x1, y1), (x2, y2) = CONE_OUTLINE[0], CONE_OUTLINE[1]
    if depth <= -y1:
        return x1 * depth / -y1
    return x1 + (x2 - x1) * (depth + y1) / (y1 - y2)


def beam(c, x, y, w, h):
    # Light, so the sprite's tint shows as the beam's colour.
    for row in range(h):
        depth = (h - 1 - row + 0.5) * CONE_UNITS_PER_PIXEL  # row h - 1 is the apex
        half = cone_half_width(depth) / CONE_UNITS_PER_PIXEL
        for col in range(w):
            if abs(col + 0.5 - w / 2) <= half:
                c.rect(x + col, y + row, 1, 1, (255, 250, 215, 110))


def mark(c, x, y, w, h):
    c.rect(x + 6, y + 20, w - 12, h - 22, (220, 30, 30, 255))   # the bar
    c.disc(x + w // 2, y + 8, 6, (220, 30, 30, 255))              # and its dot


def teacher(c, x, y, w, h):
    head = w // 3
    c.rect(x + w // 6, y, w * 2 // 3, h - 2 * head, (120, 60, 150, 255))           # body
    c.disc(x + w // 2, y + h - head - 1, head, (240, 200, 160, 255))                # head
    c.rect(x + w // 2 - head, y + h - head // 2 - 2, 2 * head + 1, head // 2 + 2, (150, 150, 150, 255))


def draw():
    c = Canvas(WIDTH, HEIGHT)
    beam(c, *SPRITES["Beam"])
    mark(c, *SPRITES["Mark"])
    teacher(c, *SPRITES["Teacher"])
    return c


def art():
    objects = [{"class": "Texture2D", "id": "teacherViewAtlas", "image": "../../Images/TeacherView.png",
                "fields": {"m_Name": "TeacherView", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        pivot, pixels_to_units = CUTS[name]
        cut = {"texture": "teacherViewAtlas", "rect": list(rect), "pivot": pivot, "pixelsToUnits": pixels_to_units}
        objects.append({"class": "Sprite", "id": "teacher" + name + "Sprite", "sprite": cut, "fields": {"m_Name": name}})
    return {"objects": objects}


def sprite_renderer(sprite, order):
    return {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": sprite},
                                                  "m_Materials": [{"ref": "spritesDefaultMaterial"}],
                                                  "m_SortingOrder": order}}


def beam_object(at_y=0):
    outline = [{"x": 0, "y": 0}] + [{"x": x, "y": y} for x, y in CONE_OUTLINE]
    return {"class": "GameObject", "name": "TeacherView", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": at_y, "z": 0}}},
        sprite_renderer("teacherBeamSprite", BEAM_SORTING_ORDER),
        {"class": "PolygonCollider2D", "fields": {"m_IsTrigger": True, "m_Poly": {"m_Paths": [outline]}}},
        {"class": "AudioSource", "fields": {"m_PlayOnAwake": False, "Loop": True, "m_audioClip": {"ref": "effects_beamClip"}}},
        {"class": "MonoBehaviour", "script": "TeacherViewSc"}]}


def mark_object():
    return {"class": "GameObject", "name": "ExclamationMark", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 110, "z": 0}}},
        sprite_renderer("teacherMarkSprite", 7),
        {"class": "AudioSource", "fields": {"m_PlayOnAwake": False, "m_audioClip": {"ref": "effects_exclamationClip"}}},
        {"class": "MonoBehaviour", "script": "ExclamationMarkSc"}]}


def with_id(obj, ident):
    return dict(obj, id=ident)


def plain_teacher():
    return {"class": "GameObject", "id": "plainTeacherPrefab", "name": "PlainTeacher", "tag": "Teacher",
            "components": [
                {"class": "Transform"},
                sprite_renderer("teacherTeacherSprite", 4),
                {"class": "Animator"},
                {"class": "AudioSource", "fields": {"m_PlayOnAwake": False}},
                {"class": "MonoBehaviour", "script": "Teacher"}],
            # The beam starts at the teacher's feet.
            "children": [beam_object(-60), mark_object()]}


def write_json(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(json.dumps(document, indent=2) + "\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "TeacherView.png"), "wb") as f:
        f.write(draw().png())
    write_json(os.path.join(content, "Resources", "Art", "TeacherView.json"), art())
    prefabs = os.path.join(content, "Resources", "Prefabs", "Teachers")
    write_json(os.path.join(prefabs, "TeacherView.json"), {"objects": [with_id(beam_object(), "teacherViewPrefab")]})
    write_json(os.path.join(prefabs, "ExclamationMark.json"),
               {"objects": [with_id(mark_object(), "exclamationMarkPrefab")]})
    write_json(os.path.join(prefabs, "PlainTeacher.json"), {"objects": [plain_teacher()]})


if __name__ == "__main__":
    main()
