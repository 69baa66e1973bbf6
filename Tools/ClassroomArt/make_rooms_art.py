#!/usr/bin/env python3
"""Draws the art of the walking teacher's room and of the third room.

Writes the two room drawings, Content/Images/Rooms.png, with their sprites in
Content/Assets/Rooms.json; the two teachers, Content/Images/RoomTeachers.png,
with their sprites in Content/Resources/Art/RoomTeachers.json, the clips and
animator controllers that play them in
Content/Resources/Art/RoomTeachersAnimation.json, and their prefabs,
Resources/Prefabs/Teachers/Classroom2Teacher.json and Classroom3Teacher.json; and the principal's prefab,
Resources/Prefabs/Principal/Principal.json, at the size of the rooms' doors.

The walking teacher writes at the board, walks forward to look into the room
and walks back: her clips move her between the two spots of her room
(WALKER_BOARD and WALKER_LOOK, world units). The room's scene places her at
the board spot, so a state without a position curve keeps her there. The
third room's teacher reads at her desk between looks; her reading clip opens
the book on the desk. Both clear their throats through the "coughing" event.
The look cycle of these teachers opens and closes the beam itself, so no clip
of theirs carries a "looking" or "stoplooking" event (a second opening would
count the beam twice). Deterministic: run it again after changing a drawing
and commit the files.
"""
import os
import sys

from make_classroom_art import Canvas
from make_teacher_art import beam_object, mark_object, sprite_renderer, write_json
from make_watcher_art import (animator, behaviour, clip, controller, principal_prefab, pupils_object, quiet_source,
                              relayed, teacher_collider)

# --- the rooms ---

ROOM_W, ROOM_H = 192, 256
ROOM_SPRITES = {"WalkingRoom": (0, 0, ROOM_W, ROOM_H), "Room3": (200, 0, ROOM_W, ROOM_H)}
# World units per drawing pixel: the drawing fills the 1536 x 2048 view.
ROOM_SCALE = 1536 // ROOM_W


def floor_tiles(c, x, y, w, h, light, dark, size):
    for row in range(0, h, size):
        for col in range(0, w, size):
            c.rect(x + col, y + row, size, size, light if (row // size + col // size) % 2 == 0 else dark)


def window(c, x, y, w, h):
    c.rect(x, y, w, h, (235, 235, 235, 255))                          # frame
    c.rect(x + 2, y + 2, w - 4, h - 4, (150, 200, 235, 255))          # sky
    c.rect(x + w // 2 - 1, y, 2, h, (235, 235, 235, 255))             # bars
    c.rect(x, y + h // 2 - 1, w, 2, (235, 235, 235, 255))


# The principal's door frames, drawing pixels (x, y, width, height) in each
# room's own drawing; the scenes place the door in them.
WALKING_DOOR_NICHE = (168, 166, 12, 22)
ROOM3_DOOR_NICHE = (14, 166, 12, 22)


def door_niche_centre(niche):
    """The world position of a door frame's middle."""
    x, y, w, h = niche
    return ((x + w / 2) * ROOM_SCALE, (y + h / 2) * ROOM_SCALE)


def door_niche(c, x, y, w, h):
    """The frame the principal's door sits in."""
    c.rect(x - 2, y, w + 4, h + 2, (95, 70, 50, 255))
    c.rect(x, y, w, h, (60, 45, 35, 255))


# Drawing rows of floor: the tables stand on it, up to the front row.
FLOOR_H = 150


def walking_room(c, x, y, w, h):
    wall_top = y + FLOOR_H
    c.rect(x, y, w, h, (176, 200, 214, 255))                          # pale blue wall
    floor_tiles(c, x, y, w, FLOOR_H, (190, 190, 175, 255), (160, 162, 150, 255), 8)
    c.rect(x, wall_top - 3, w, 3, (110, 125, 140, 255))              # skirting
    c.rect(x + 20, y + h - 74, 128, 52, (35, 70, 60, 255))           # the long board
    c.rect(x + 16, y + h - 78, 136, 4, (120, 90, 60, 255))           # its ledge
    for i, length in enumerate((70, 44, 90, 30)):                     # writing on it
        c.rect(x + 28, y + h - 34 - 8 * i, length, 2, (235, 235, 235, 255))
    window(c, x + 2, y + 202, 14, 36)                                # windows on the left
    window(c, x + 2, y + 160, 14, 36)
    door_niche(c, *WALKING_DOOR_NICHE)                               # the principal's door
    c.rect(x + 60, y + 160, 72, 10, (140, 95, 60, 255))              # the teacher's desk
    c.rect(x + 64, y + 150, 6, 10, (110, 75, 45, 255))
    c.rect(x + 122, y + 150, 6, 10, (110, 75, 45, 255))


def room3(c, x, y, w, h):
    wall_top = y + FLOOR_H
    c.rect(x, y, w, h, (222, 206, 170, 255))                          # warm wall
    c.rect(x, y, w, FLOOR_H, (120, 130, 95, 255))                    # green linoleum
    for stripe in range(y + 6, y + FLOOR_H, 16):
        c.rect(x, stripe, w, 1, (105, 115, 85, 255))
    c.rect(x, wall_top - 3, w, 3, (150, 120, 80, 255))               # skirting
    c.rect(x + 56, y + h - 70, 96, 46, (45, 55, 70, 255))            # the board, right of centre
    c.rect(x + 52, y + h - 74, 104, 4, (110, 70, 40, 255))
    for i, length in enumerate((50, 64, 36)):
        c.rect(x + 64, y + h - 34 - 9 * i, length, 2, (230, 230, 230, 255))
    door_niche(c, x + ROOM3_DOOR_NICHE[0], y + ROOM3_DOOR_NICHE[1], *ROOM3_DOOR_NICHE[2:])  # the principal's door
    c.rect(x + 160, y + 150, 26, 58, (120, 80, 45, 255))             # a bookshelf on the floor
    for shelf, colours in enumerate(((200, 60, 50), (60, 110, 190), (230, 180, 60))):
        sy = y + 154 + shelf * 18
        c.rect(x + 160, sy + 14, 26, 2, (90, 60, 35, 255))
        for book in range(5):
            r, g, b = colours
            c.rect(x + 162 + book * 5, sy, 4, 13 - book % 3, (r - book * 12, g, b, 255))
    c.disc(x + 26, y + 215, 9, (245, 245, 240, 255))                 # a clock over the door, below the bar
    c.rect(x + 26, y + 214, 6, 2, (30, 30, 30, 255))
    c.rect(x + 25, y + 215, 2, 7, (30, 30, 30, 255))
    c.rect(x + 58, y + 160, 72, 10, (150, 100, 60, 255))             # the teacher's desk
    c.rect(x + 62, y + 150, 6, 10, (115, 75, 45, 255))
    c.rect(x + 120, y + 150, 6, 10, (115, 75, 45, 255))


def draw_rooms():
    c = Canvas(512, 256)
    walking_room(c, *ROOM_SPRITES["WalkingRoom"])
    room3(c, *ROOM_SPRITES["Room3"])
    return c


def room_assets():
    objects = [{"class": "Texture2D", "id": "roomsAtlas", "image": "../Images/Rooms.png",
                "fields": {"m_Name": "Rooms", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in ROOM_SPRITES.items():
        objects.append({"class": "Sprite", "id": name[0].lower() + name[1:] + "Sprite",
                        "sprite": {"texture": "roomsAtlas", "rect": list(rect)}, "fields": {"m_Name": name}})
    return {"objects": objects}


# --- the teachers ---

SKIN = (240, 200, 160, 255)
# name: (x, y, width, height) in texture pixels, y from the bottom; a pixel per world unit.
TEACHER_SPRITES = {
    "Walker": (0, 0, 70, 130),
    "WalkerStep": (80, 0, 70, 130),
    "WalkerBoard": (160, 0, 70, 130),
    "WalkerCatch": (0, 140, 90, 130),
    "Reader": (100, 140, 70, 130),
    "ReaderBook": (180, 140, 70, 130),
    "ReaderCatch": (260, 140, 90, 130),
    "ReaderLook": (260, 0, 70, 130),
}
WALKER = ((40, 120, 80, 255), (110, 60, 30, 255))    # green jacket, brown hair
READER = ((200, 110, 50, 255), (190, 190, 195, 255))  # orange cardigan, grey hair


def figure(c, x, y, w, h, clothes, facing=True, legs_apart=False):
    shirt, hair = clothes
    head = w // 3
    leg_h = h // 5
    body_y = y + leg_h
    c.rect(x + w // 6, body_y, w * 2 // 3, h - 2 * head - leg_h, shirt)
    for i, lx in enumerate((x + w // 4, x + w * 3 // 4 - 8)):          # legs
        shift = (-4 if i == 0 else 4) if legs_apart else 0
        c.rect(lx + shift, y, 8, leg_h, (50, 50, 60, 255))
    c.disc(x + w // 2, y + h - head - 1, head, hair if not facing else SKIN)
    c.rect(x + w // 2 - head, y + h - head // 2 - 2, 2 * head + 1, head // 2 + 2, hair)
    return head


def eyes(c, x, y, w, h):
    cy = y + h - w // 3 - 2
    c.rect(x + w // 2 - 9, cy, 4, 4, (30, 30, 30, 255))
    c.rect(x + w // 2 + 5, cy, 4, 4, (30, 30, 30, 255))


def glasses(c, x, y, w, h):
    head = w // 3
    cy = y + h - head - 2
    c.rect(x + w // 2 - 12, cy, 9, 5, (30, 30, 30, 255))
    c.rect(x + w // 2 + 3, cy, 9, 5, (30, 30, 30, 255))
    c.rect(x + w // 2 - 3, cy + 2, 6, 1, (30, 30, 30, 255))


def arms_up(c, x, y, w, h, clothes):
    arms = 10
    figure(c, x + arms, y, w - 2 * arms, h, clothes)
    shirt = clothes[0]
    c.rect(x + arms - 2, y + h // 2 - 4, 7, h // 2 - 6, shirt)
    c.rect(x + w - arms - 5, y + h // 2 - 4, 7, h // 2 - 6, shirt)
    c.disc(x + arms + 1, y + h - 8, 4, SKIN)
    c.disc(x + w - arms - 2, y + h - 8, 4, SKIN)


def held_book(c, x, y, w, h):
    c.rect(x + w // 2 - 16, y + h // 2 - 6, 32, 20, (160, 30, 40, 255))
    c.rect(x + w // 2 - 14, y + h // 2 - 4, 13, 16, (245, 245, 235, 255))
    c.rect(x + w // 2 + 1, y + h // 2 - 4, 13, 16, (245, 245, 235, 255))


def draw_teachers():
    c = Canvas(512, 512)
    figure(c, *TEACHER_SPRITES["Walker"], WALKER)
    figure(c, *TEACHER_SPRITES["WalkerStep"], WALKER, legs_apart=True)
    for name in ("Walker", "WalkerStep"):
        eyes(c, *TEACHER_SPRITES[name])
    figure(c, *TEACHER_SPRITES["WalkerBoard"], WALKER, facing=False)   # her back to the room, writing
    x, y, w, h = TEACHER_SPRITES["WalkerBoard"]
    c.rect(x + w - 12, y + h // 2, 6, h // 4, WALKER[0])
    arms_up(c, *TEACHER_SPRITES["WalkerCatch"], WALKER)
    x, y, w, h = TEACHER_SPRITES["WalkerCatch"]
    eyes(c, x + 10, y, w - 20, h)
    for name in ("Reader", "ReaderBook", "ReaderLook"):
        figure(c, *TEACHER_SPRITES[name], READER)
        glasses(c, *TEACHER_SPRITES[name])
    held_book(c, *TEACHER_SPRITES["ReaderBook"])
    x, y, w, h = TEACHER_SPRITES["ReaderLook"]                          # glasses pushed up, eyebrows raised
    c.rect(x + w // 2 - 12, y + h - w // 3 + 4, 24, 2, (30, 30, 30, 255))
    arms_up(c, *TEACHER_SPRITES["ReaderCatch"], READER)
    glasses(c, TEACHER_SPRITES["ReaderCatch"][0] + 10, TEACHER_SPRITES["ReaderCatch"][1], 70,
            TEACHER_SPRITES["ReaderCatch"][3])
    return c


def teacher_sprite(name):
    return "room" + name + "Sprite"


def teacher_assets():
    objects = [{"class": "Texture2D", "id": "roomTeachersAtlas", "image": "../../Images/RoomTeachers.png",
                "fields": {"m_Name": "RoomTeachers", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in TEACHER_SPRITES.items():
        cut = {"texture": "roomTeachersAtlas", "rect": list(rect), "pivot": [0.5, 0.5], "pixelsToUnits": 1}
        objects.append({"class": "Sprite", "id": teacher_sprite(name), "sprite": cut, "fields": {"m_Name": name}})
    return {"objects": objects}


# The walking teacher's spots: at the board, and where she looks from.
WALKER_BOARD = (768, 1640, 160)
WALKER_LOOK = (768, 1440, 160)
WALKER_STEP_IN = 0.6     # seconds from the board to her looking spot
WALKER_STEP_OUT = 1.0    # and back; the shortest rest between looks is 1 s


def moving(clip_entry, keys):
    """clip_entry with a position curve of the teacher's own transform."""
    curve = {"path": "", "component": "Transform", "property": "m_LocalPosition",
             "keys": [[t, list(p)] for t, p in keys]}
    clip_entry["clip"]["curves"].append(curve)
    return clip_entry


def walk_frames(length, step=0.15):
    frames, t, i = [], 0.0, 0
    while t < length - 1e-6:
        frames.append([round(t, 3), teacher_sprite("WalkerStep" if i % 2 == 0 else "Walker")])
        t += step
        i += 1
    return frames


def abduction_clips(prefix, sprite):
    """The abduction power-up's two states: the teacher shrinks out of the room and back."""
    def shrinking(ident, name, scales):
        entry = clip(ident, name, 1.0, [[0, sprite]])
        entry["clip"]["curves"].append({"path": "", "component": "Transform", "property": "m_LocalScale",
                                        "keys": [[t, [s, s, 1]] for t, s in scales]})
        return entry
    return [shrinking(prefix + "BeamInClip", "beamIn", [(0, 1), (1.0, 0.01)]),
            shrinking(prefix + "BeamOutClip", "beamOut", [(0, 0.01), (1.0, 1)])]


def walking_teacher_animation():
    ids = {"Idle": "c2TeacherIdleClip", "lookingAnim": "c2TeacherLookingClip",
           "backToIdle": "c2TeacherBackToIdleClip", "catchAnim": "c2TeacherCatchClip",
           "beamIn": "c2TeacherBeamInClip", "beamOut": "c2TeacherBeamOutClip"}
    board, look = WALKER_BOARD, WALKER_LOOK
    clips = [
        # She writes at the board, where the scene places her and her walk
        # back ends: no position curve, so her transform is left alone.
        clip(ids["Idle"], "Idle", 1.2, [[0, teacher_sprite("WalkerBoard")], [0.6, teacher_sprite("Walker")]], loop=True),
        moving(clip(ids["lookingAnim"], "lookingAnim", 2.0,
                    walk_frames(WALKER_STEP_IN) + [[WALKER_STEP_IN, teacher_sprite("Walker")]]),
               [(0, board), (WALKER_STEP_IN, look), (2.0, look)]),
        # She clears her throat as she turns back to the board.
        moving(clip(ids["backToIdle"], "coughing", WALKER_STEP_OUT, walk_frames(WALKER_STEP_OUT),
                    [relayed(ids["backToIdle"], 0.1)]), [(0, look), (WALKER_STEP_OUT, board)]),
        moving(clip(ids["catchAnim"], "catchAnim", 0.6, [[0, teacher_sprite("WalkerCatch")]]),
               [(0, look), (0.6, look)]),
    ] + abduction_clips("c2Teacher", teacher_sprite("Walker"))
    back = [{"to": "Idle", "duration": 0, "exitTime": 1}]
    return clips + [controller("c2TeacherController", "Classroom2Teacher", "Idle", list(ids.items()),
                               transitions={"backToIdle": back, "beamOut": back})]


def reading_teacher3_animation():
    ids = {"Idle": "c3TeacherIdleClip", "lookingAnim": "c3TeacherLookingClip",
           "readingAnim": "c3TeacherReadingClip", "catchAnim": "c3TeacherCatchClip",
           "beamIn": "c3TeacherBeamInClip", "beamOut": "c3TeacherBeamOutClip"}
    clips = [
        clip(ids["Idle"], "Idle", 1, [[0, teacher_sprite("Reader")]], loop=True),
        # She looks up over her glasses with a cough.
        clip(ids["lookingAnim"], "coughing", 1, [[0, teacher_sprite("ReaderLook")]], [relayed(ids["lookingAnim"], 0.05)]),
        # She opens the book on her desk and reads.
        clip(ids["readingAnim"], "book start", 3, [[0, teacher_sprite("ReaderBook")]], [relayed(ids["readingAnim"], 0.1)]),
        clip(ids["catchAnim"], "catchAnim", 0.6, [[0, teacher_sprite("ReaderCatch")]]),
    ] + abduction_clips("c3Teacher", teacher_sprite("Reader"))
    back = [{"to": "Idle", "duration": 0, "exitTime": 1}]
    return clips + [controller("c3TeacherController", "Classroom3Teacher", "Idle", list(ids.items()),
                               transitions={"readingAnim": back, "beamOut": back})]


def teacher_prefab(name, script, sprite, controller_id, pupils=True):
    """pupils: the eyes that rise as she looks, drawn over her face; the
    walking teacher's back is to the room between looks, so she has none."""
    mark = dict(mark_object(), name="exclamation mark")
    return {"class": "GameObject", "name": name, "tag": "Teacher", "components": [
        {"class": "Transform"},
        sprite_renderer(sprite, 4),
        teacher_collider(),
        animator(controller_id),
        quiet_source(),
        behaviour(script, {"coughingAC": {"ref": "effects_teacher_coughClip"}}),
        behaviour("ClipEventRelay")],
        "children": [beam_object(-60), mark] + ([pupils_object()] if pupils else [])}


# The principal stands in the rooms' doors at their size: his drawing is
# half his height in world units.
PRINCIPAL_SCALE = 2


def principal():
    """The principal's prefab: the figure at the doors' size, his beam from
    his feet, and the rooms' alarm and door sounds."""
    prefab = principal_prefab()
    figure, beam = prefab["children"]
    figure["components"][0]["fields"]["m_LocalScale"] = {"x": PRINCIPAL_SCALE, "y": PRINCIPAL_SCALE, "z": 1}
    beam["components"][0]["fields"]["m_LocalPosition"]["y"] = -72
    audio = prefab["components"][-1]["fields"]
    audio["AlarmSounds"] = [{"ref": "effects_alarmClip"}] * 3
    audio["OpenDoorClip"] = {"ref": "effects_door_openClip"}
    audio["CloseDoorClip"] = {"ref": "effects_door_closeClip"}
    return prefab


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "Rooms.png"), "wb") as f:
        f.write(draw_rooms().png())
    write_json(os.path.join(content, "Assets", "Rooms.json"), room_assets())
    with open(os.path.join(content, "Images", "RoomTeachers.png"), "wb") as f:
        f.write(draw_teachers().png())
    resources = os.path.join(content, "Resources")
    write_json(os.path.join(resources, "Art", "RoomTeachers.json"), teacher_assets())
    write_json(os.path.join(resources, "Art", "RoomTeachersAnimation.json"),
               {"objects": walking_teacher_animation() + reading_teacher3_animation()})
    write_json(os.path.join(resources, "Prefabs", "Principal", "Principal.json"), {"objects": [principal()]})
    teachers = os.path.join(resources, "Prefabs", "Teachers")
    write_json(os.path.join(teachers, "Classroom2Teacher.json"),
               {"objects": [teacher_prefab("Classroom2Teacher", "Classroom2TeacherSc", teacher_sprite("WalkerBoard"),
                                           "c2TeacherController", pupils=False)]})
    write_json(os.path.join(teachers, "Classroom3Teacher.json"),
               {"objects": [teacher_prefab("Classroom3Teacher", "Classroom3TeacherSc", teacher_sprite("Reader"),
                                           "c3TeacherController")]})


if __name__ == "__main__":
    main()
