#!/usr/bin/env python3
"""Draws the two heroes' postures, each in its own atlas, and writes their
sprites: Jory's in Content/Images/HeroPostures.png with
Content/Resources/Art/HeroPostures.json, Duvur's in
Content/Images/HeroFemalePostures.png with
Content/Resources/Art/HeroFemalePostures.json.

Duvur also gets her clips and animator controllers,
Content/Resources/Art/HeroFemaleAnimation.json: Jory's hand-written ones
(HeroAnimation.json) with every sprite, clip and controller replaced by
hers, so that both heroes have the same states and timings and no frame of
hers shows his art. Jory's seated look stays in the classroom seats' atlas;
hers is drawn here beside her other postures.

The output is deterministic: run it again after changing a drawing or
Jory's clips and commit the files.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_classroom_art import Canvas, person  # noqa: E402

WIDTH, HEIGHT = 512, 256
# Two walking steps, the skates, the magnet held up, caught (arms up, red
# face), out of time (head down), passed (a thumb up), the win (arms wide),
# two dance steps and, for Duvur, the seated look.
POSTURES = {
    "StepLeft": (0, 0, 60, 90),
    "StepRight": (64, 0, 60, 90),
    "Skates": (128, 0, 60, 90),
    "Magnet": (192, 0, 60, 90),
    "Busted": (256, 0, 60, 90),
    "TimesUp": (320, 0, 60, 90),
    "Passed": (384, 0, 60, 90),
    "Win": (448, 0, 60, 90),
    "DanceLeft": (0, 96, 60, 90),
    "DanceRight": (64, 96, 60, 90),
    "Seated": (128, 96, 60, 90),
}
# The dance child of the hero is drawn at a local scale of 100 (the scale a
# resumed dance is restored to), so its sprites take 100 pixels a unit and
# show at the hero's own size.
DANCE_SCALE = 100
SPRITE_SCALES = {"DanceLeft": DANCE_SCALE, "DanceRight": DANCE_SCALE}
SKIN = (240, 200, 160, 255)
GOLD = (250, 215, 60, 255)
SHOE = (40, 40, 60, 255)


class Hero:
    def __init__(self, name, prefix, shirt, hair, slumped, long_hair, postures):
        self.name, self.prefix = name, prefix
        self.shirt, self.hair, self.slumped = shirt, hair, slumped
        self.long_hair = long_hair
        self.postures = postures

    def sprite_id(self, posture):
        return self.prefix[0].lower() + self.prefix[1:] + posture + "Sprite"


JORY = Hero("Jory", "Hero", (210, 50, 50, 255), (30, 20, 10, 255), (150, 60, 60, 255), False,
            [p for p in POSTURES if p != "Seated"])
DUVUR = Hero("Duvur", "HeroFemale", (200, 80, 160, 255), (150, 90, 30, 255), (140, 70, 120, 255), True,
             list(POSTURES))
HEROES = (JORY, DUVUR)
BOW = (250, 215, 60, 255)


def figure(c, hero, x, y, w, h, shirt=None):
    """The hero standing in the cell: Duvur's hair falls to her shoulders and
    carries a bow, so she reads apart from Jory at a glance."""
    person(c, x, y, w, h, shirt or hero.shirt, hero.hair)
    hair_down(c, hero, x, y, w, h)


def hair_down(c, hero, x, y, w, h):
    """Duvur's long hair and bow over a figure drawn by person() in the box."""
    if not hero.long_hair:
        return
    head = w // 3
    top = y + h - 2
    side = max(2, w // 10)
    c.rect(x + w // 2 - head - side // 3, top - 2 * head - 4, side, 2 * head + 4, hero.hair)
    c.rect(x + w // 2 + head - side // 2, top - 2 * head - 4, side, 2 * head + 4, hero.hair)
    c.rect(x + w // 2 + head - side - 2, top - max(3, h // 15), side + 4, max(3, h // 15), BOW)


def arms_up(c, hero, x, y, w, h, hand_color, shirt=None):
    shirt = shirt or hero.shirt
    c.rect(x, y + h // 2 - 10, 8, h // 2 - 6, shirt)
    c.rect(x + w - 8, y + h // 2 - 10, 8, h // 2 - 6, shirt)
    c.disc(x + 4, y + h - 8, 4, hand_color)
    c.disc(x + w - 4, y + h - 8, 4, hand_color)


def draw(hero):
    c = Canvas(WIDTH, HEIGHT)
    cell = {name: POSTURES[name] for name in hero.postures}
    for name in ("StepLeft", "StepRight", "Skates", "Magnet", "Passed", "Win"):
        figure(c, hero, *cell[name])
    x, y, w, h = cell["StepLeft"]
    c.rect(x + 10, y, 10, 8, SHOE)                                          # a foot forward
    x, y, w, h = cell["StepRight"]
    c.rect(x + w - 20, y, 10, 8, SHOE)
    x, y, w, h = cell["Skates"]
    c.rect(x + 4, y, w - 8, 6, (60, 200, 230, 255))                         # the skates
    x, y, w, h = cell["Magnet"]
    c.rect(x + w - 14, y + h // 2, 10, 20, (200, 30, 30, 255))              # the magnet held up
    c.rect(x + w - 14, y + h // 2 + 20, 4, 6, (220, 220, 220, 255))
    c.rect(x + w - 8, y + h // 2 + 20, 4, 6, (220, 220, 220, 255))
    x, y, w, h = cell["Busted"]
    figure(c, hero, x + 8, y, w - 16, h)
    c.disc(x + w // 2, y + h - 15, 9, (235, 110, 95, 255))                   # a red face
    arms_up(c, hero, x, y, w, h, SKIN)
    x, y, w, h = cell["TimesUp"]
    figure(c, hero, x, y, w, h - 12, hero.slumped)                          # slumped, greyer shirt
    x, y, w, h = cell["Passed"]
    c.rect(x + w - 10, y + h // 2 - 4, 8, 18, SKIN)                          # a thumb up
    x, y, w, h = cell["Win"]
    arms_up(c, hero, x, y, w, h, GOLD)
    for name, arm in (("DanceLeft", 0), ("DanceRight", 52)):
        x, y, w, h = cell[name]
        figure(c, hero, x + 8, y, w - 16, h, GOLD)                           # the dance shirt
        c.rect(x + arm, y + h // 2 - 10, 8, h // 2 - 6, GOLD)               # one arm up
        c.disc(x + arm + 4, y + h - 8, 4, SKIN)
    if "Seated" in cell:
        figure(c, hero, *cell["Seated"])
    return c


def atlas_name(hero):
    return hero.prefix + "Postures"


def sprites(hero):
    texture = hero.prefix[0].lower() + hero.prefix[1:] + "PosturesAtlas"
    objects = [{"class": "Texture2D", "id": texture, "image": "../../Images/" + atlas_name(hero) + ".png",
                "fields": {"m_Name": atlas_name(hero), "m_TextureSettings": {"m_FilterMode": 0}}}]
    for posture in hero.postures:
        cut = {"texture": texture, "rect": list(POSTURES[posture]), "pixelsToUnits": SPRITE_SCALES.get(posture, 1)}
        objects.append({"class": "Sprite", "id": hero.sprite_id(posture), "sprite": cut,
                        "fields": {"m_Name": hero.prefix + posture}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def her_id(jory_id):
    """Duvur's id for one of Jory's clips, controllers or sprites."""
    if jory_id == "seatHeroSprite":
        return DUVUR.sprite_id("Seated")
    assert jory_id.startswith("hero"), jory_id
    return "heroFemale" + jory_id[len("hero"):]


def her_animation(jory):
    """Duvur's clips and controllers: Jory's, each reference made hers."""
    objects = json.loads(json.dumps(jory["objects"]))
    for thing in objects:
        thing["id"] = her_id(thing["id"])
        thing["fields"]["m_Name"] = "HeroFemale" + thing["fields"]["m_Name"][len("Hero"):]
        for curve in thing.get("clip", {}).get("curves", []):
            curve["sprites"] = [[time, her_id(sprite)] for time, sprite in curve["sprites"]]
        for layer in thing.get("controller", {}).get("layers", []):
            for state in layer["states"]:
                state["clip"] = her_id(state["clip"])
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    art = os.path.join(content, "Resources", "Art")
    for hero in HEROES:
        with open(os.path.join(content, "Images", atlas_name(hero) + ".png"), "wb") as f:
            f.write(draw(hero).png())
        with open(os.path.join(art, atlas_name(hero) + ".json"), "w") as f:
            f.write(sprites(hero))
    with open(os.path.join(art, "HeroAnimation.json")) as f:
        jory = json.load(f)
    with open(os.path.join(art, "HeroFemaleAnimation.json"), "w") as f:
        f.write(her_animation(jory))


if __name__ == "__main__":
    main()
