#!/usr/bin/env python3
"""Draws the atlas of the game's opening screens, Content/Images/Screens.png
(the loading screen's bar and start button, the story slides, the two heroes
of the character select with their cheering poses, the yearbook's faces, the
story's speech bubble and the loading overlay), and writes its texture and
sprites, Content/Resources/Screens/Art/ScreensArt.json.

The screens are laid out at 32 pixels a unit (a camera of orthographic size
5 shows 10 units from top to bottom). Drawing helpers come from the
classroom's art tool; the output is deterministic.
"""
import json
import os
import sys

from make_classroom_art import Canvas, person, teacher_catch
from make_hero_art import DUVUR as DUVUR_LOOK, hair_down

WIDTH, HEIGHT = 1024, 512
PIXELS_PER_UNIT = 32

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "Backdrop": (0, 0, 240, 320),
    "SlideIntro1": (248, 0, 120, 90),
    "SlideIntro2": (376, 0, 120, 90),
    "SlideIntro3": (248, 96, 120, 90),
    "SlideIntro4": (376, 96, 120, 90),
    "SlideOutro1": (248, 192, 120, 90),
    "SlideOutro2": (376, 192, 120, 90),
    "SlideOutro3": (512, 0, 120, 90),
    "SpeechBubble": (640, 0, 128, 48),
    "Jory": (0, 328, 64, 96),
    "JoryPassed": (72, 328, 64, 96),
    "Duvur": (144, 328, 64, 96),
    "DuvurPassed": (216, 328, 64, 96),
    "OptionFrame": (512, 96, 80, 112),
    "LockBadge": (600, 96, 24, 24),
    "Plain": (632, 96, 8, 8),
    "LoadingBarFrame": (0, 432, 200, 24),
    "LoadingBarFill": (0, 460, 192, 16),
    "StartButton": (208, 432, 128, 48),
    "SkipButton": (0, 480, 96, 32),
    "PrincipalFace": (104, 480, 32, 32),
    "RuzFace": (140, 480, 32, 32),
    "Silhouette": (176, 480, 32, 32),
}
# The bar fills from its left end: its x scale is the progress.
PIVOTS = {"LoadingBarFill": [0, 0.5]}
# The speech bubble is shown on the interface canvas at its native size: at 50
# pixels a unit it spans 256 by 96 canvas units.
UNITS = {"SpeechBubble": 50}

OUTLINE = (60, 60, 90, 255)
WHITE = (255, 255, 255, 255)
JORY = ((210, 50, 50, 255), (30, 20, 10, 255))
DUVUR = ((200, 80, 160, 255), (150, 90, 30, 255))


def framed(c, x, y, w, h, fill, border=3):
    c.rect(x, y, w, h, OUTLINE)
    c.rect(x + border, y + border, w - 2 * border, h - 2 * border, fill)


def backdrop(c, x, y, w, h):
    c.rect(x, y, w, h, (120, 170, 220, 255))              # sky
    c.rect(x, y, w, h // 3, (90, 160, 80, 255))           # lawn
    c.rect(x + 40, y + h // 3, w - 80, h // 3, (200, 120, 80, 255))   # the school
    c.rect(x + 30, y + 2 * h // 3, w - 60, 12, (150, 70, 50, 255))    # its roof
    for window in range(x + 56, x + w - 56, 36):
        c.rect(window, y + h // 3 + 50, 20, 24, (240, 230, 150, 255))
    c.rect(x + w // 2 - 14, y + h // 3, 28, 40, (110, 70, 40, 255))   # the door


def slide(c, x, y, w, h, sky, shirt, hair, pose):
    framed(c, x, y, w, h, sky)
    c.rect(x + 3, y + 3, w - 6, h // 3, (150, 100, 60, 255))
    hero(c, x + w // 2 - 16, y + 8, 32, 56, (shirt, hair), pose)


def bubble(c, x, y, w, h):
    c.rect(x, y + 8, w, h - 8, OUTLINE)
    c.rect(x + 2, y + 10, w - 4, h - 12, WHITE)
    c.rect(x + 16, y, 10, 10, OUTLINE)                    # the tail
    c.rect(x + 18, y + 2, 6, 10, WHITE)


def hero(c, x, y, w, h, colours, cheering):
    shirt, hair = colours
    (teacher_catch if cheering else person)(c, x, y, w, h, shirt, hair)
    if colours == DUVUR:
        arms = 8 if cheering else 0
        hair_down(c, DUVUR_LOOK, x + arms, y, w - 2 * arms, h)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    backdrop(c, *SPRITES["Backdrop"])
    slide(c, *SPRITES["SlideIntro1"], (170, 200, 240, 255), *JORY, False)
    slide(c, *SPRITES["SlideIntro2"], (170, 200, 240, 255), *DUVUR, False)
    slide(c, *SPRITES["SlideIntro3"], (240, 210, 160, 255), (90, 90, 90, 255), (60, 60, 60, 255), True)
    slide(c, *SPRITES["SlideIntro4"], (240, 210, 160, 255), *JORY, True)
    slide(c, *SPRITES["SlideOutro1"], (250, 190, 120, 255), *JORY, True)
    slide(c, *SPRITES["SlideOutro2"], (250, 190, 120, 255), *DUVUR, True)
    slide(c, *SPRITES["SlideOutro3"], (60, 40, 90, 255), (240, 190, 40, 255), (30, 20, 10, 255), True)
    bubble(c, *SPRITES["SpeechBubble"])
    hero(c, *SPRITES["Jory"], JORY, False)
    hero(c, *SPRITES["JoryPassed"], JORY, True)
    hero(c, *SPRITES["Duvur"], DUVUR, False)
    hero(c, *SPRITES["DuvurPassed"], DUVUR, True)
    x, y, w, h = SPRITES["OptionFrame"]
    c.rect(x, y, w, h, (240, 190, 40, 255))
    c.rect(x + 6, y + 6, w - 12, h - 12, (0, 0, 0, 0))   # a ring: the hero shows through
    x, y, w, h = SPRITES["LockBadge"]
    c.rect(x + 4, y, w - 8, h - 8, (110, 110, 120, 255))
    c.rect(x + 7, y + h - 10, w - 14, 10, (70, 70, 80, 255))
    c.rect(*SPRITES["Plain"], WHITE)
    framed(c, *SPRITES["LoadingBarFrame"], (235, 235, 235, 255))
    c.rect(*SPRITES["LoadingBarFill"], (70, 170, 80, 255))
    framed(c, *SPRITES["StartButton"], (80, 140, 220, 255))
    x, y, w, h = SPRITES["StartButton"]
    for step in range(12):                                # a play arrow
        c.rect(x + w // 2 - 8 + step, y + 12 + step // 2, 2, h - 24 - step, WHITE)
    framed(c, *SPRITES["SkipButton"], (230, 120, 40, 255))
    person(c, *SPRITES["PrincipalFace"], (60, 60, 110, 255), (200, 200, 200, 255))
    person(c, *SPRITES["RuzFace"], (60, 150, 90, 255), (200, 60, 30, 255))
    x, y, w, h = SPRITES["Silhouette"]                    # a locked entry: the figure's shadow, face and all
    shadow = (40, 40, 40, 255)
    person(c, x, y, w, h, shadow, shadow)
    c.disc(x + w // 2, y + h - w // 3 - 1, w // 3, shadow)
    return c


def assets():
    objects = [{"class": "Texture2D", "id": "screensAtlas", "image": "../../../Images/Screens.png",
                "fields": {"m_Name": "Screens", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        cut = {"texture": "screensAtlas", "rect": list(rect), "pixelsToUnits": UNITS.get(name, PIXELS_PER_UNIT)}
        if name in PIVOTS:
            cut["pivot"] = PIVOTS[name]
        objects.append({"class": "Sprite", "id": "screens" + name + "Sprite", "sprite": cut, "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Screens.png"), "wb") as f:
        f.write(draw().png())
    os.makedirs(os.path.join(content, "Resources", "Screens", "Art"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Screens", "Art", "ScreensArt.json"), "w") as f:
        f.write(assets())


if __name__ == "__main__":
    main()
