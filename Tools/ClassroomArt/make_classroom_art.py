#!/usr/bin/env python3
"""Draws the classroom sprite atlas, Content/Images/Classroom.png, and writes
the texture and the sprites cut out of it, Content/Assets/Classroom.json; and
the atlas of a built class's seats, Content/Images/ClassroomSeats.png, with
its sprites in Content/Resources/Art/ClassroomSeats.json; and the power-ups and the special
classmates, Content/Images/SpecialSeats.png, with their sprites in
Content/Resources/Art/SpecialSeats.json.

Every sprite is drawn in texture space (origin bottom left, y up, the way the
engine addresses texture pixels); SPRITES lists their rectangles. The output
is deterministic: run it again after changing a drawing and commit both files.
"""
import json
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 512, 512

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "Background": (0, 0, 192, 256),
    "Table": (200, 0, 64, 40),
    "Classmate": (272, 0, 32, 48),
    "Hero": (312, 0, 32, 48),
    "Teacher": (352, 0, 40, 64),
    "Panel": (400, 0, 64, 64),
    # The teacher's idle loop sinks by a pixel as it breathes out, and the
    # catch pose raises both arms; the teacher's animator plays both.
    "TeacherBreath": (200, 72, 40, 64),
    "TeacherCatch": (248, 72, 56, 64),
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]

    def rect(self, x, y, w, h, color):
        for row in range(max(0, y), min(self.height, y + h)):
            line = self.pixels[row]
            for col in range(max(0, x), min(self.width, x + w)):
                line[col] = color

    def disc(self, cx, cy, r, color):
        for row in range(cy - r, cy + r + 1):
            for col in range(cx - r, cx + r + 1):
                if (col - cx) ** 2 + (row - cy) ** 2 <= r * r and 0 <= row < self.height and 0 <= col < self.width:
                    self.pixels[row][col] = color

    def png(self):
        raw = bytearray()
        for row in reversed(self.pixels):  # PNG rows run top down
            raw.append(0)
            for r, g, b, a in row:
                raw += bytes((r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def background(c, x, y, w, h):
    c.rect(x, y, w, h, (214, 200, 160, 255))                # wall
    c.rect(x, y, w, h * 2 // 5, (150, 100, 60, 255))        # floor
    for stripe in range(y + 8, y + h * 2 // 5, 12):         # floor boards
        c.rect(x, stripe, w, 2, (125, 82, 48, 255))
    c.rect(x + 36, y + h - 70, w - 72, 48, (40, 80, 55, 255))     # chalkboard
    c.rect(x + 32, y + h - 74, w - 64, 4, (110, 70, 40, 255))     # its ledge
    c.rect(x + 50, y + h - 40, 40, 2, (230, 230, 230, 255))       # chalk lines
    c.rect(x + 50, y + h - 50, 60, 2, (230, 230, 230, 255))


def table(c, x, y, w, h):
    c.rect(x, y + h - 12, w, 12, (170, 115, 65, 255))       # top
    c.rect(x + 4, y, 6, h - 12, (120, 78, 45, 255))         # legs
    c.rect(x + w - 10, y, 6, h - 12, (120, 78, 45, 255))


def person(c, x, y, w, h, shirt, hair):
    head = w // 3
    c.rect(x + w // 6, y, w * 2 // 3, h - 2 * head, shirt)  # body
    c.disc(x + w // 2, y + h - head - 1, head, (240, 200, 160, 255))
    c.rect(x + w // 2 - head, y + h - head // 2 - 2, 2 * head + 1, head // 2 + 2, hair)


def teacher_catch(c, x, y, w, h, shirt, hair):
    arms = 8
    person(c, x + arms, y, w - 2 * arms, h, shirt, hair)
    skin = (240, 200, 160, 255)
    c.rect(x + arms - 2, y + h // 2 - 4, 6, h // 2 - 4, shirt)           # arms up
    c.rect(x + w - arms - 4, y + h // 2 - 4, 6, h // 2 - 4, shirt)
    c.disc(x + arms + 1, y + h - 6, 3, skin)                              # hands
    c.disc(x + w - arms - 1, y + h - 6, 3, skin)


def panel(c, x, y, w, h):
    c.rect(x, y, w, h, (255, 255, 255, 200))
    c.rect(x, y, w, 3, (60, 60, 90, 255))
    c.rect(x, y + h - 3, w, 3, (60, 60, 90, 255))
    c.rect(x, y, 3, h, (60, 60, 90, 255))
    c.rect(x + w - 3, y, 3, h, (60, 60, 90, 255))


def draw():
    c = Canvas(WIDTH, HEIGHT)
    background(c, *SPRITES["Background"])
    table(c, *SPRITES["Table"])
    person(c, *SPRITES["Classmate"], (60, 110, 200, 255), (70, 45, 25, 255))
    person(c, *SPRITES["Hero"], (210, 50, 50, 255), (30, 20, 10, 255))
    person(c, *SPRITES["Teacher"], (120, 60, 150, 255), (150, 150, 150, 255))
    bx, by, bw, bh = SPRITES["TeacherBreath"]
    person(c, bx, by, bw, bh - 1, (120, 60, 150, 255), (150, 150, 150, 255))
    teacher_catch(c, *SPRITES["TeacherCatch"], (120, 60, 150, 255), (150, 150, 150, 255))
    panel(c, *SPRITES["Panel"])
    return c


# The seats of a built class: the four table looks, the chair, the classmate
# and the stop sign, drawn at their world size (a pixel per world unit, the
# unit the table spots are given in). Same layout as SPRITES.
SEAT_WIDTH, SEAT_HEIGHT = 512, 512
SEAT_SPRITES = {
    "Table1": (0, 0, 240, 110),
    "Table2": (256, 0, 240, 110),
    "Table3": (0, 128, 240, 110),
    "Table4": (256, 128, 240, 110),
    "Geek": (0, 256, 90, 130),
    "Chair": (100, 256, 100, 60),
    "StopSign": (210, 256, 40, 40),
    # A classmate's anger meter: the back, its candy look, the chunk fill in
    # its three colours and the candy look, and the "x2" mark.
    "MeterBack": (0, 400, 200, 24),
    "MeterBackCandy": (210, 400, 200, 24),
    "MeterGreen": (0, 430, 200, 16),
    "MeterYellow": (210, 430, 200, 16),
    "MeterRed": (0, 450, 200, 16),
    "MeterCandy": (210, 450, 200, 16),
    "X2": (260, 256, 30, 20),
    # Steam and tears beside an angry classmate, and the mode marks.
    "Steam": (300, 256, 40, 40),
    "Tears": (350, 256, 40, 40),
    "AngryFace": (400, 256, 40, 40),
    "FirstX": (450, 256, 40, 40),
    # The progress bar: its back, its fill (drawn at half the bar's world
    # width, the bar being scaled twice in x) and a grade mark.
    "BarBack": (0, 470, 457, 20),
    "BarFill": (0, 492, 457, 16),
    "GradeMark": (470, 470, 8, 36),
    # The hero, the mark under his table and a way-point marker (seen only
    # while the scene is edited).
    "Hero": (300, 300, 60, 90),
    "TableMark": (370, 300, 130, 16),
    "WayPoint": (370, 320, 8, 8),
    # The game modes: the anger counter's board and the three mode badges;
    # the chain of the chain power-up and a puff of smoke.
    "AngryCounter": (100, 330, 90, 40),
    "ModeAngel": (200, 330, 40, 40),
    "ModeChair": (250, 330, 40, 40),
    "ModeFirst": (380, 340, 40, 40),
    "Chain": (430, 340, 60, 20),
    "Smoke": (430, 365, 60, 30),
}
# Fills that grow to the right from their left end.
LEFT_PIVOT = {"MeterGreen", "MeterYellow", "MeterRed", "MeterCandy", "BarFill"}
TABLE_TOPS = {
    "Table1": (170, 115, 65, 255),
    "Table2": (150, 95, 55, 255),
    "Table3": (190, 140, 85, 255),
    "Table4": (130, 85, 60, 255),
}


def chair(c, x, y, w, h):
    c.rect(x, y + h // 2, w, h // 2, (90, 90, 110, 255))     # seat and back
    c.rect(x + 6, y, 8, h // 2, (60, 60, 70, 255))          # legs
    c.rect(x + w - 14, y, 8, h // 2, (60, 60, 70, 255))


def stop_sign(c, x, y, w, h):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (200, 30, 30, 255))
    c.rect(x + 8, y + h // 2 - 3, w - 16, 6, (255, 255, 255, 255))


def meter(c, x, y, w, h, color):
    c.rect(x, y, w, h, (30, 30, 30, 255))
    c.rect(x + 2, y + 2, w - 4, h - 4, color)


def puff(c, x, y, w, h, color):
    c.disc(x + w // 3, y + h // 2, w // 4, color)
    c.disc(x + 2 * w // 3, y + h // 2, w // 4, color)


def draw_seats():
    c = Canvas(SEAT_WIDTH, SEAT_HEIGHT)
    for name, top in TABLE_TOPS.items():
        x, y, w, h = SEAT_SPRITES[name]
        c.rect(x, y + h - 24, w, 24, top)                                   # top
        c.rect(x + 10, y, 12, h - 24, (120, 78, 45, 255))                   # legs
        c.rect(x + w - 22, y, 12, h - 24, (120, 78, 45, 255))
    person(c, *SEAT_SPRITES["Geek"], (60, 150, 90, 255), (40, 30, 20, 255))
    gx, gy, gw, gh = SEAT_SPRITES["Geek"]
    c.rect(gx + 30, gy + gh - 40, 30, 4, (20, 20, 20, 255))                 # glasses
    chair(c, *SEAT_SPRITES["Chair"])
    stop_sign(c, *SEAT_SPRITES["StopSign"])
    meter(c, *SEAT_SPRITES["MeterBack"], (70, 70, 70, 255))
    meter(c, *SEAT_SPRITES["MeterBackCandy"], (240, 150, 200, 255))
    c.rect(*SEAT_SPRITES["MeterGreen"], (60, 190, 70, 255))
    c.rect(*SEAT_SPRITES["MeterYellow"], (230, 210, 40, 255))
    c.rect(*SEAT_SPRITES["MeterRed"], (210, 40, 40, 255))
    c.rect(*SEAT_SPRITES["MeterCandy"], (250, 110, 190, 255))
    x, y, w, h = SEAT_SPRITES["X2"]
    c.rect(x, y, w, h, (250, 250, 250, 255))
    c.rect(x + 4, y + 4, w - 8, h - 8, (200, 30, 30, 255))
    puff(c, *SEAT_SPRITES["Steam"], (235, 235, 235, 255))
    puff(c, *SEAT_SPRITES["Tears"], (80, 150, 240, 255))
    x, y, w, h = SEAT_SPRITES["AngryFace"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (220, 60, 40, 255))
    c.rect(x + 10, y + 10, w - 20, 4, (20, 20, 20, 255))
    x, y, w, h = SEAT_SPRITES["FirstX"]
    c.rect(x + w // 2 - 3, y, 6, h, (200, 30, 30, 255))
    c.rect(x, y + h // 2 - 3, w, 6, (200, 30, 30, 255))
    meter(c, *SEAT_SPRITES["BarBack"], (90, 90, 120, 255))
    c.rect(*SEAT_SPRITES["BarFill"], (70, 160, 230, 255))
    c.rect(*SEAT_SPRITES["GradeMark"], (250, 250, 250, 255))
    person(c, *SEAT_SPRITES["Hero"], (210, 50, 50, 255), (30, 20, 10, 255))
    x, y, w, h = SEAT_SPRITES["TableMark"]
    c.rect(x, y, w, h, (250, 220, 60, 255))
    c.rect(x + 3, y + 3, w - 6, h - 6, (255, 245, 150, 255))
    c.disc(SEAT_SPRITES["WayPoint"][0] + 4, SEAT_SPRITES["WayPoint"][1] + 4, 3, (40, 200, 240, 255))
    panel(c, *SEAT_SPRITES["AngryCounter"])
    x, y, w, h = SEAT_SPRITES["ModeAngel"]
    c.disc(x + w // 2, y + h // 2 - 4, w // 2 - 6, (250, 250, 250, 255))        # face
    c.rect(x + 6, y + h - 8, w - 12, 4, (250, 215, 60, 255))                     # halo
    x, y, w, h = SEAT_SPRITES["ModeChair"]
    chair(c, x + 4, y + 4, w - 8, h - 8)
    x, y, w, h = SEAT_SPRITES["ModeFirst"]
    c.rect(x + w // 2 - 4, y + 4, 8, h - 8, (250, 215, 60, 255))                 # a "1"
    c.rect(x + w // 2 - 10, y + 4, 20, 6, (250, 215, 60, 255))
    x, y, w, h = SEAT_SPRITES["Chain"]
    for link in range(0, w, 12):
        c.rect(x + link, y + 6, 10, 8, (150, 150, 160, 255))
    puff(c, *SEAT_SPRITES["Smoke"], (200, 200, 200, 255))
    return c


# The ten power-ups as round badges with a mark of their own, the teleport's
# flash, the special classmates (the clown also in its loud act) and the
# sleeper's ZZZ.
SPECIAL_WIDTH, SPECIAL_HEIGHT = 512, 256
POWER_UP_COLOURS = {
    "magnet": (200, 40, 40, 255), "ghost": (235, 235, 245, 255), "candy": (250, 110, 190, 255),
    "electric": (250, 220, 40, 255), "chain": (150, 150, 160, 255), "teleport": (120, 80, 220, 255),
    "skates": (60, 170, 230, 255), "time": (80, 210, 230, 255), "abduction": (60, 200, 90, 255),
    "excuse": (245, 240, 200, 255),
}
SPECIAL_SPRITES = {"PowerUp" + kind[0].upper() + kind[1:]: (i * 50, 0, 44, 44)
                   for i, kind in enumerate(POWER_UP_COLOURS)}
SPECIAL_SPRITES.update({
    "TeleportEffect": (0, 50, 60, 60),
    "Alien": (70, 50, 90, 130),
    "Clown": (170, 50, 90, 130),
    "ClownAct": (270, 50, 90, 130),
    "Magician": (370, 50, 90, 130),
    "Cheater": (0, 120, 60, 130),
    "Sleepy": (400, 190, 90, 60),
    "ZZZ": (470, 50, 30, 30),
})


def power_up(c, x, y, w, h, colour):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (30, 30, 30, 255))
    c.disc(x + w // 2, y + h // 2, w // 2 - 4, colour)
    c.rect(x + w // 2 - 3, y + h // 2 - 3, 6, 6, (255, 255, 255, 255))


def draw_special_seats():
    c = Canvas(SPECIAL_WIDTH, SPECIAL_HEIGHT)
    for kind, colour in POWER_UP_COLOURS.items():
        power_up(c, *SPECIAL_SPRITES["PowerUp" + kind[0].upper() + kind[1:]], colour)
    x, y, w, h = SPECIAL_SPRITES["TeleportEffect"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (180, 140, 250, 255))
    c.disc(x + w // 2, y + h // 2, w // 4, (250, 250, 255, 255))
    person(c, *SPECIAL_SPRITES["Alien"], (60, 200, 90, 255), (40, 160, 70, 255))
    person(c, *SPECIAL_SPRITES["Clown"], (230, 60, 160, 255), (250, 140, 30, 255))
    x, y, w, h = SPECIAL_SPRITES["ClownAct"]
    person(c, x, y, w, h, (230, 60, 160, 255), (250, 140, 30, 255))
    c.rect(x, y + h // 2, 12, 8, (240, 200, 160, 255))                      # arms up
    c.rect(x + w - 12, y + h // 2, 12, 8, (240, 200, 160, 255))
    c.disc(x + w // 2, y + h - w // 3 - 8, 6, (220, 30, 30, 255))            # the red nose
    person(c, *SPECIAL_SPRITES["Magician"], (40, 40, 60, 255), (20, 20, 20, 255))
    x, y, w, h = SPECIAL_SPRITES["Magician"]
    c.rect(x + w // 4, y + h - 12, w // 2, 12, (20, 20, 20, 255))            # the hat
    person(c, *SPECIAL_SPRITES["Cheater"], (200, 170, 60, 255), (90, 50, 20, 255))
    x, y, w, h = SPECIAL_SPRITES["Sleepy"]
    c.rect(x, y, w, h // 2, (90, 120, 200, 255))                             # slumped on the desk
    c.disc(x + w // 2, y + h // 2, h // 3, (240, 200, 160, 255))
    x, y, w, h = SPECIAL_SPRITES["ZZZ"]
    for row in range(3):
        c.rect(x + 4, y + 4 + row * 9, w - 8, 3, (250, 250, 250, 255))
    return c


def atlas_assets(texture_id, image, name, sprites, sprite_id):
    objects = [{"class": "Texture2D", "id": texture_id, "image": image,
                "fields": {"m_Name": name, "m_TextureSettings": {"m_FilterMode": 0}}}]
    for sprite_name, rect in sprites.items():
        cut = {"texture": texture_id, "rect": list(rect), "pixelsToUnits": 1}
        if sprite_name in LEFT_PIVOT:
            cut["pivot"] = [0, 0.5]
        objects.append({"class": "Sprite", "id": sprite_id(sprite_name), "sprite": cut,
                        "fields": {"m_Name": sprite_name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def seat_assets():
    return atlas_assets("classroomSeatsAtlas", "../../Images/ClassroomSeats.png", "ClassroomSeats", SEAT_SPRITES,
                        lambda name: "seat" + name + "Sprite")



def special_seat_assets():
    return atlas_assets("specialSeatsAtlas", "../../Images/SpecialSeats.png", "SpecialSeats", SPECIAL_SPRITES,
                        lambda name: "special" + name + "Sprite")

def assets():
    objects = [{"class": "Texture2D", "id": "classroomAtlas", "image": "../Images/Classroom.png",
                "fields": {"m_Name": "Classroom",
                           # Point sampling: the drawings are magnified without blurring into their neighbours.
                           "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        objects.append({"class": "Sprite", "id": name[0].lower() + name[1:] + "Sprite",
                        "sprite": {"texture": "classroomAtlas", "rect": list(rect)},
                        "fields": {"m_Name": name}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Classroom.png"), "wb") as f:
        f.write(draw().png())
    with open(os.path.join(content, "Assets", "Classroom.json"), "w") as f:
        f.write(assets())
    with open(os.path.join(content, "Images", "ClassroomSeats.png"), "wb") as f:
        f.write(draw_seats().png())
    os.makedirs(os.path.join(content, "Resources", "Art"), exist_ok=True)
    with open(os.path.join(content, "Resources", "Art", "ClassroomSeats.json"), "w") as f:
        f.write(seat_assets())
    with open(os.path.join(content, "Images", "SpecialSeats.png"), "wb") as f:
        f.write(draw_special_seats().png())
    with open(os.path.join(content, "Resources", "Art", "SpecialSeats.json"), "w") as f:
        f.write(special_seat_assets())


if __name__ == "__main__":
    main()
