#!/usr/bin/env python3
"""Lays out the walking teacher's room and the third room,
Content/Scenes/TeacherWalkingClass.json and Content/Scenes/Classroom3.json.

Each is the first room's scene (make_classroom_scene.py: services, camera,
level controller, scene builder, score, timer, power-ups, the walking
pieces, the progress bar and the flying copy) with its own drawing, its
teacher's spot, the principal's door and the room's attributes: the spots of
tables 1 to 9 and the turn of the view beam toward each, worked out from
where the room's teacher looks. The third room also has the teacher's book on
her desk. Run it again after changing a room or the copied prefabs; with
--check it exits 1 when a committed scene is not what it makes.
"""
import json
import math
import os
import sys

from make_classroom_scene import game_object, room, script, transform
from make_rooms_art import (ROOM3_DOOR_NICHE, WALKER_BOARD, WALKER_LOOK, WALKING_DOOR_NICHE, door_niche_centre)
from make_watcher_art import sprite_id
from make_teacher_art import sprite_renderer

# The spots of tables 1 to 9, front row first (the row nearest the teacher),
# left to right: the layout the rooms' way points are laid along.
TABLE_COLUMNS = (248, 768, 1288)
TABLE_ROWS = ((1081, 150), (651, 52), (231, 10))
TABLE_SPOTS = [(x, y, z) for y, z in TABLE_ROWS for x in TABLE_COLUMNS]
# The beam hangs this far below the teacher's middle.
BEAM_DROP = 60
DOOR_SCALE = 2


def beam_turns(looking_from):
    """Degrees the downward beam turns toward each table (positive turns it
    left, as the beam turns), and the side its sweep starts to."""
    bx, by = looking_from[0], looking_from[1] - BEAM_DROP
    angles, directions = [], []
    for x, y, _ in TABLE_SPOTS:
        angles.append(round(math.degrees(math.atan2(bx - x, by - y)), 1))
        directions.append(-1 if x < bx - 1 else 1)
    return angles, directions


def room_attributes(looking_from):
    angles, directions = beam_turns(looking_from)
    return game_object("RscScnAttr", [transform(), script("RscScnAttrSc", {
        "tableLocation": [{"x": x, "y": y, "z": z} for x, y, z in TABLE_SPOTS],
        "beamTableRotationAngle": angles, "beamTableRotationDirection": directions})], tag="RscScnAttr")


def principal_door(prefix, niche):
    """The door the principal comes out of, with its alarm light, in the room's door frame."""
    x, y = door_niche_centre(niche)

    def part(name, ident, sprite, at_y, order):
        renderer = dict(sprite_renderer(sprite, order), id=prefix + ident)
        return game_object(name, [transform(0, at_y, 0), renderer])
    keeper = script("PrincipalDoorKeeper", {
        "ClosedDoorSprite": {"ref": sprite_id("DoorClosed")}, "MidWayDoorSprite": {"ref": sprite_id("DoorMidWay")},
        "OpenDoorSprite": {"ref": sprite_id("DoorOpen")}, "AlarmOffSprite": {"ref": sprite_id("AlarmOff")},
        "AlarmOnSprite": {"ref": sprite_id("AlarmOn")},
        "ClosedDoorLocation": {"ref": prefix + "DoorRenderer"}, "AlarmLocation": {"ref": prefix + "AlarmRenderer"},
        # He stands in the doorway, his feet on its sill.
        "PrincipalOffset": {"x": 0, "y": -10}})
    keeper["id"] = prefix + "DoorKeeper"
    return game_object("PrincipalDoor", [transform(x, y, 100, DOOR_SCALE), keeper], children=[
        part("Door", "DoorRenderer", sprite_id("DoorClosed"), 0, 2),
        part("Alarm", "AlarmRenderer", sprite_id("AlarmOff"), 50, 3)])


def teacher_book(x, y):
    return game_object("TeacherBook", [
        transform(x, y, 150, 3),
        sprite_renderer(sprite_id("BookShut"), 5),
        {"class": "Animator", "fields": {"m_Controller": {"ref": "bookController"}}},
        script("BookSc", {"paperFoldAC": {"ref": "effects_paperClip"}}),
        script("ClipEventRelay")], tag="TeacherBook")


def furnished(content, background, music, teacher_at, looking_from, door, extra=()):
    objects = room(content)
    for thing in objects:
        if thing["name"] == "Background":
            thing["components"][1]["fields"]["m_Sprite"] = {"ref": background}
        if thing["name"] == "GameController":
            # Each room plays its own track.
            for component in thing["components"]:
                if component.get("script") == "GameController":
                    component["fields"] = dict(component["fields"], backgroundMusic=[{"ref": music}])
        if thing["name"] == "SceneBuilder":
            fields = thing["components"][1]["fields"]
            fields["teacherPosition"] = {"x": teacher_at[0], "y": teacher_at[1], "z": teacher_at[2]}
            fields["principalDoorKeeper"] = {"ref": door["components"][1]["id"]}
    return objects + [room_attributes(looking_from), door] + list(extra)


# The third room's teacher stands behind her desk; her book lies on it.
ROOM3_TEACHER = (752, 1440, 160)
ROOM3_BOOK = (900, 1372)


def scenes(content):
    return {
        "TeacherWalkingClass": furnished(content, "walkingRoomSprite", "music_classroom2Clip", WALKER_BOARD, WALKER_LOOK,
                                         principal_door("walkingRoom", WALKING_DOOR_NICHE)),
        "Classroom3": furnished(content, "room3Sprite", "music_classroom3Clip", ROOM3_TEACHER, ROOM3_TEACHER,
                                principal_door("room3", ROOM3_DOOR_NICHE), [teacher_book(*ROOM3_BOOK)]),
    }


def scene_text(objects):
    return '{"objects": [\n' + ",\n".join(json.dumps(o) for o in objects) + "\n]}\n"


def main():
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    stale = []
    for name, objects in scenes(content).items():
        path = os.path.join(content, "Scenes", name + ".json")
        text = scene_text(objects)
        if check:
            with open(path) as f:
                if f.read() != text:
                    stale.append(path)
            continue
        with open(path, "w") as f:
            f.write(text)
    if stale:
        sys.exit(" ".join(stale) + " out of date: run Tools/ClassroomArt/make_rooms_scenes.py")


if __name__ == "__main__":
    main()
