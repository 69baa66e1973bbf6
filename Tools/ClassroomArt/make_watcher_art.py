#!/usr/bin/env python3
"""Draws the atlas of the classroom's watchers and props,
Content/Images/ClassroomProps.png (the door in three positions, the alarm
light off and on, the principal, the book shut and open, the pupils, a paper
ball and three puffs of smoke), writes its sprites to
Content/Resources/Art/ClassroomProps.json, the clips and animator
controllers that play them to Content/Resources/Art/ClassroomPropsAnimation.json,
and the prefabs made of them: the first classroom's teacher and the reading
teacher under Resources/Prefabs/Teachers (with the teacher's book), the
principal's door under Resources/Prefabs/Principal (make_rooms_art.py makes
the principal himself, at the size of the rooms' doors), the smoke puff and
the paper ball under Resources/Prefabs/fx, and the smoke sounds under
Resources/Audio/SmokeSounds.

Clip events of the teachers and the book go through the clip-event relay
("RelayAnimationEvent"): the event's object is the clip whose name the
handlers test, its int the frame. The reading teacher's "stoplooking" state
is replaced by "leaveglass" in the same frame, so the leave clip carries the
"stoplooking" event at its start. Deterministic: run it again after changing
a drawing and commit the files.
"""
import json
import os
import sys

from make_classroom_art import Canvas
from make_teacher_art import beam_object, mark_object, sprite_renderer, write_json

WIDTH, HEIGHT = 256, 128
SAMPLE_RATE = 30

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "DoorClosed": (0, 0, 40, 80),
    "DoorMidWay": (44, 0, 40, 80),
    "DoorOpen": (88, 0, 40, 80),
    "AlarmOff": (132, 0, 16, 16),
    "AlarmOn": (132, 20, 16, 16),
    "Principal": (152, 0, 40, 72),
    "BookShut": (196, 0, 24, 16),
    "BookOpen": (196, 20, 32, 16),
    "Pupils": (232, 0, 16, 6),
    "PaperBall": (232, 10, 10, 10),
    "Smoke1": (0, 84, 32, 32),
    "Smoke2": (36, 84, 32, 32),
    "Smoke3": (72, 84, 32, 32),
}
WOOD, DARK, FRAME = (150, 95, 50, 255), (40, 30, 25, 255), (90, 60, 35, 255)


def door(c, x, y, w, h, opening):
    c.rect(x, y, w, h, FRAME)
    c.rect(x + 3, y, w - 6, h - 3, DARK)                            # the doorway
    leaf = (w - 6) * (3 - opening) // 3
    c.rect(x + 3, y, leaf, h - 3, WOOD)                              # the door leaf
    if leaf > 6:
        c.disc(x + 3 + leaf - 5, y + h // 2, 2, (230, 200, 60, 255))  # its knob


def principal(c, x, y, w, h):
    head = w // 4
    c.rect(x + w // 6, y, w * 2 // 3, h - 2 * head, (40, 50, 90, 255))           # dark suit
    c.rect(x + w // 2 - 2, y + h - 2 * head - 14, 4, 12, (200, 30, 30, 255))      # tie
    c.disc(x + w // 2, y + h - head - 1, head, (235, 195, 155, 255))              # head


def book(c, x, y, w, h, open_):
    c.rect(x, y, w, h, (160, 30, 40, 255))
    if open_:
        c.rect(x + 2, y + 2, w // 2 - 3, h - 4, (245, 245, 235, 255))
        c.rect(x + w // 2 + 1, y + 2, w // 2 - 3, h - 4, (245, 245, 235, 255))


def smoke(c, x, y, w, h, size):
    grey = (225, 225, 225, 220)
    r = w * size // 8
    for dx, dy in ((-r // 2, 0), (r // 2, 0), (0, r // 2)):
        c.disc(x + w // 2 + dx, y + h // 2 + dy, r, grey)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    for opening, name in enumerate(("DoorClosed", "DoorMidWay", "DoorOpen")):
        door(c, *SPRITES[name], opening)
    x, y, w, h = SPRITES["AlarmOff"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (90, 20, 20, 255))
    x, y, w, h = SPRITES["AlarmOn"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (255, 40, 40, 255))
    principal(c, *SPRITES["Principal"])
    book(c, *SPRITES["BookShut"], False)
    book(c, *SPRITES["BookOpen"], True)
    x, y, w, h = SPRITES["Pupils"]
    c.disc(x + 3, y + 3, 2, DARK)
    c.disc(x + w - 4, y + 3, 2, DARK)
    x, y, w, h = SPRITES["PaperBall"]
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (250, 250, 250, 255))
    for size, name in enumerate(("Smoke1", "Smoke2", "Smoke3"), start=1):
        smoke(c, *SPRITES[name], size + 1)
    return c


def sprite_id(name):
    return "props" + name + "Sprite"


def art():
    objects = [{"class": "Texture2D", "id": "classroomPropsAtlas", "image": "../../Images/ClassroomProps.png",
                "fields": {"m_Name": "ClassroomProps", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        cut = {"texture": "classroomPropsAtlas", "rect": list(rect), "pivot": [0.5, 0.5], "pixelsToUnits": 1}
        objects.append({"class": "Sprite", "id": sprite_id(name), "sprite": cut, "fields": {"m_Name": name}})
    return {"objects": objects}


# --- clips and controllers ---

def relayed(clip_id, time):
    """An event that hands clip_id's clip, at time's frame, to the relay."""
    return {"time": time, "function": "RelayAnimationEvent", "object": clip_id, "int": round(time * SAMPLE_RATE)}


def clip(ident, name, length, sprites, events=(), loop=False):
    keys = [[t, sprite] for t, sprite in sprites] + [[length, sprites[-1][1]]]
    body = {"kind": "generic", "sampleRate": SAMPLE_RATE, "loop": loop,
            "curves": [{"path": "", "component": "SpriteRenderer", "property": "m_Sprite", "sprites": keys}]}
    if events:
        body["events"] = list(events)
    return {"class": "AnimationClip", "id": ident, "fields": {"m_Name": name}, "clip": body}


def controller(ident, name, default, states, parameters=(), transitions=None):
    transitions = transitions or {}
    layer_states = []
    for state, clip_id in states:
        entry = {"name": state, "clip": clip_id}
        if state in transitions:
            entry["transitions"] = transitions[state]
        layer_states.append(entry)
    return {"class": "AnimatorController", "id": ident, "fields": {"m_Name": name},
            "controller": {"parameters": list(parameters),
                           "layers": [{"name": "Base Layer", "defaultState": default, "states": layer_states}]}}


# The teachers' frames: the plain teacher's drawing throughout (the
# classroom's own poses live with the scene's assets, not the resources).
TEACHER = TEACHER_BREATH = TEACHER_CATCH = "teacherTeacherSprite"


def classroom_teacher_animation():
    ids = {"Idle": "c1TeacherIdleClip", "lookingAnim": "c1TeacherLookingClip",
           "stopLookingAnim": "c1TeacherStopLookingClip", "readingAnim": "c1TeacherReadingClip",
           "backToIdle": "c1TeacherBackToIdleClip", "catchAnim": "c1TeacherCatchClip"}
    clips = [
        clip(ids["Idle"], "Idle", 1, [[0, TEACHER], [0.5, TEACHER_BREATH]], loop=True),
        clip(ids["lookingAnim"], "lookingAnim", 1, [[0, TEACHER]], loop=True),
        # She coughs as she turns back to the board.
        clip(ids["stopLookingAnim"], "coughing", 0.5, [[0, TEACHER_BREATH]], [relayed(ids["stopLookingAnim"], 0.1)]),
        clip(ids["readingAnim"], "readingAnim", 3, [[0, TEACHER_BREATH]]),
        clip(ids["backToIdle"], "backToIdle", 0.3, [[0, TEACHER]]),
        clip(ids["catchAnim"], "catchAnim", 0.6, [[0, TEACHER_CATCH]]),
    ]
    back = [{"to": "Idle", "duration": 0, "exitTime": 1}]
    return clips + [controller("c1TeacherController", "Classroom1Teacher", "Idle", list(ids.items()),
                               transitions={"stopLookingAnim": back, "backToIdle": back, "readingAnim": back})]


def reading_teacher_animation():
    ids = {"Idle": "readingTeacherIdleClip", "touchglass": "readingTeacherTouchGlassClip",
           "looking": "readingTeacherLookingClip", "stoplooking": "readingTeacherStopLookingClip",
           "leaveglass": "readingTeacherLeaveGlassClip", "reading": "readingTeacherReadingClip",
           "coughing": "readingTeacherCoughingClip", "catchAnim": "readingTeacherCatchClip"}
    clips = [
        clip(ids["Idle"], "Idle", 1, [[0, TEACHER], [0.5, TEACHER_BREATH]], loop=True),
        clip(ids["touchglass"], "touchglass", 1.1, [[0, TEACHER_BREATH]]),
        clip(ids["looking"], "looking", 3, [[0, TEACHER]], [relayed(ids["looking"], 0.05)]),
        clip(ids["stoplooking"], "stoplooking", 0.5, [[0, TEACHER]], [relayed(ids["stoplooking"], 0.05)]),
        clip(ids["leaveglass"], "leaveglass", 1, [[0, TEACHER_BREATH]], [relayed(ids["stoplooking"], 0.02)]),
        clip(ids["reading"], "reading", 3, [[0, TEACHER_BREATH]]),
        clip(ids["coughing"], "coughing", 1, [[0, TEACHER]], [relayed(ids["coughing"], 0.1)]),
        clip(ids["catchAnim"], "catchAnim", 0.6, [[0, TEACHER_CATCH]]),
    ]
    back = [{"to": "Idle", "duration": 0, "exitTime": 1}]
    return clips + [controller("readingTeacherController", "ReadingTeacher", "Idle", list(ids.items()),
                               transitions={"leaveglass": back, "stoplooking": back, "coughing": back})]


def book_animation():
    clips = [clip("bookIdleClip", "Idle", 1, [[0, sprite_id("BookShut")]], loop=True),
             clip("bookStartClip", "book start", 2, [[0, sprite_id("BookOpen")]], [relayed("bookStartClip", 0.2)])]
    back = [{"to": "Idle", "duration": 0, "exitTime": 1}]
    return clips + [controller("bookController", "TeacherBook", "Idle",
                               [("Idle", "bookIdleClip"), ("book start", "bookStartClip")],
                               transitions={"book start": back})]


def principal_animation():
    clips = [clip("principalLookClip", "Look", 1, [[0, sprite_id("Principal")]], loop=True),
             clip("principalExitClip", "Exit", 0.75, [[0, sprite_id("Principal")]]),
             clip("principalCatchClip", "catchAnim", 0.6, [[0, sprite_id("Principal")]])]
    return clips + [controller("principalController", "Principal", "Look",
                               [("Look", "principalLookClip"), ("Exit", "principalExitClip"),
                                ("catchAnim", "principalCatchClip")],
                               parameters=[{"name": "ExitTrigger", "type": "trigger"}],
                               transitions={"Look": [{"to": "Exit", "duration": 0, "conditions": [
                                   {"mode": "if", "parameter": "ExitTrigger"}]}]})]


SMOKE_TIME = 0.5


def smoke_animation():
    frames = [[0, sprite_id("Smoke1")], [SMOKE_TIME / 3, sprite_id("Smoke2")], [2 * SMOKE_TIME / 3, sprite_id("Smoke3")]]
    clips = [clip("smokeIdleClip", "Idle", 1, [[0, sprite_id("Smoke1")]], loop=True),
             # The puff removes itself from the event at its last frame.
             clip("smokePuffClip", "smoke", SMOKE_TIME, frames,
                  [{"time": SMOKE_TIME - 1 / SAMPLE_RATE, "function": "OnSmokeAnimComplete"}])]
    return clips + [controller("smokeController", "Smoke", "Idle", [("Idle", "smokeIdleClip"), ("Puff", "smokePuffClip")],
                               parameters=[{"name": "smoke", "type": "bool"}],
                               transitions={"Idle": [{"to": "Puff", "duration": 0, "conditions": [
                                   {"mode": "if", "parameter": "smoke"}]}]})]


def animation():
    return {"objects": classroom_teacher_animation() + reading_teacher_animation() + book_animation() +
            principal_animation() + smoke_animation()}


# --- prefabs ---

def animator(controller_id, enabled=True):
    fields = {"m_Controller": {"ref": controller_id}}
    if not enabled:
        fields["m_Enabled"] = False
    return {"class": "Animator", "fields": fields}


def quiet_source(clip_ref=None):
    fields = {"m_PlayOnAwake": False}
    if clip_ref:
        fields["m_audioClip"] = {"ref": clip_ref}
    return {"class": "AudioSource", "fields": fields}


def behaviour(script, fields=None, enabled=True):
    fields = dict(fields or {})
    if not enabled:
        fields["m_Enabled"] = False
    entry = {"class": "MonoBehaviour", "script": script}
    if fields:
        entry["fields"] = fields
    return entry


def pupils_object():
    return {"class": "GameObject", "name": "pupils", "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 40, "z": -1}}},
        sprite_renderer(sprite_id("Pupils"), 5)]}


def teacher_collider():
    return {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 70, "y": 130}}}


def classroom1_teacher():
    mark = dict(mark_object(), name="exclamation mark")
    return {"class": "GameObject", "name": "Classroom1Teacher", "tag": "Teacher", "components": [
        {"class": "Transform"},
        sprite_renderer(TEACHER, 4),
        teacher_collider(),
        animator("c1TeacherController"),
        quiet_source(),
        behaviour("Classroom1TeacherSc", {"coughingAC": {"ref": "effects_teacher_coughClip"}}),
        behaviour("ClipEventRelay")],
        "children": [beam_object(-60), mark, pupils_object()]}


def reading_teacher():
    mark = dict(mark_object(), tag="ExclamationMark")
    return {"class": "GameObject", "name": "Teacher", "tag": "Teacher", "components": [
        {"class": "Transform"},
        sprite_renderer(TEACHER, 4),
        teacher_collider(),
        animator("readingTeacherController"),
        quiet_source(),
        behaviour("ReadingTeacherSc", {"coughingAC": {"ref": "effects_teacher_coughClip"}}),
        behaviour("ClipEventRelay")],
        "children": [beam_object(-60), mark]}


def teacher_book():
    return {"class": "GameObject", "name": "TeacherBook", "tag": "TeacherBook", "components": [
        {"class": "Transform"},
        sprite_renderer(sprite_id("BookShut"), 5),
        animator("bookController"),
        behaviour("BookSc", {"paperFoldAC": {"ref": "clickButtonClip"}}),
        behaviour("ClipEventRelay")]}


def principal_prefab():
    figure = {"class": "GameObject", "name": "PrincipalFigure", "active": False, "components": [
        {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": 0, "z": -1}}},
        sprite_renderer(sprite_id("Principal"), 6),
        animator("principalController", enabled=False)]}
    sounds = {"AlarmSounds": [{"ref": "effects_alarmClip"}] * 3,
              "OpenDoorClip": {"ref": "clickButtonClip"},
              "PrincipalEnterSounds": [{"ref": "whistleClip"}, {"ref": "effects_teacher_coughClip"}],
              "CloseDoorClip": {"ref": "clickButtonClip"}}
    return {"class": "GameObject", "name": "Principal", "components": [
        {"class": "Transform"},
        quiet_source(),
        # The level builder hands the handler and the animator their data, then enables them.
        behaviour("PrincipalHandler", enabled=False),
        behaviour("PrincipalAnimator", enabled=False),
        behaviour("PrincipalAudioHandler", sounds, enabled=False)],
        "children": [figure, beam_object(-40)]}


def principal_door():
    def renderer_child(name, ident, sprite, at_y, order):
        renderer = dict(sprite_renderer(sprite, order), id=ident)
        return {"class": "GameObject", "name": name, "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": {"x": 0, "y": at_y, "z": 0}}}, renderer]}
    fields = {"ClosedDoorSprite": {"ref": sprite_id("DoorClosed")}, "MidWayDoorSprite": {"ref": sprite_id("DoorMidWay")},
              "OpenDoorSprite": {"ref": sprite_id("DoorOpen")}, "AlarmOffSprite": {"ref": sprite_id("AlarmOff")},
              "AlarmOnSprite": {"ref": sprite_id("AlarmOn")},
              "ClosedDoorLocation": {"ref": "principalDoorRenderer"}, "AlarmLocation": {"ref": "principalAlarmRenderer"},
              "PrincipalOffset": {"x": 0, "y": -10}}
    return {"class": "GameObject", "name": "PrincipalDoor", "components": [
        {"class": "Transform"}, behaviour("PrincipalDoorKeeper", fields)],
        "children": [renderer_child("Door", "principalDoorRenderer", sprite_id("DoorClosed"), 0, 2),
                     renderer_child("Alarm", "principalAlarmRenderer", sprite_id("AlarmOff"), 50, 3)]}


def smoke_prefab():
    return {"class": "GameObject", "name": "SmokePrefab", "components": [
        {"class": "Transform"},
        dict(sprite_renderer(sprite_id("Smoke1"), 14), fields=dict(sprite_renderer(sprite_id("Smoke1"), 14)["fields"],
                                                                    m_Enabled=False)),
        animator("smokeController"),
        quiet_source(),
        behaviour("SmokeSc")]}


def paper_ball():
    return {"class": "GameObject", "name": "ThrownPaper", "components": [
        {"class": "Transform"},
        sprite_renderer(sprite_id("PaperBall"), 12),
        quiet_source("clickButtonClip"),
        behaviour("thrownPapaerSc")],
        # Where the throw ends.
        "children": [{"class": "GameObject", "name": "Target", "components": [
            {"class": "Transform", "fields": {"m_LocalPosition": {"x": 300, "y": 200, "z": 0}}}]}]}


# The smoke's puff; the alien's arrival and leaving are the sound tool's.
SMOKE_SOUNDS = {"poof": "Effects/poof"}


def smoke_sound(name, wav):
    return {"objects": [{"class": "AudioClip", "id": "smokeSound" + name[0].upper() + name[1:],
                         "audio": "../../../Sounds/" + wav + ".wav",
                         "fields": {"m_Name": name, "m_3D": False, "m_Stream": 0}}]}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "ClassroomProps.png"), "wb") as f:
        f.write(draw().png())
    resources = os.path.join(content, "Resources")
    write_json(os.path.join(resources, "Art", "ClassroomProps.json"), art())
    write_json(os.path.join(resources, "Art", "ClassroomPropsAnimation.json"), animation())
    prefabs = os.path.join(resources, "Prefabs")
    write_json(os.path.join(prefabs, "Teachers", "Classroom1Teacher.json"), {"objects": [classroom1_teacher()]})
    write_json(os.path.join(prefabs, "Teachers", "Teacher.json"), {"objects": [reading_teacher()]})
    write_json(os.path.join(prefabs, "Teachers", "TeacherBook.json"), {"objects": [teacher_book()]})
    write_json(os.path.join(prefabs, "Principal", "PrincipalDoor.json"), {"objects": [principal_door()]})
    write_json(os.path.join(prefabs, "fx", "SmokePrefab.json"), {"objects": [smoke_prefab()]})
    write_json(os.path.join(prefabs, "fx", "ThrownPaper.json"), {"objects": [paper_ball()]})
    for name, wav in SMOKE_SOUNDS.items():
        write_json(os.path.join(resources, "Audio", "SmokeSounds", name + ".json"), smoke_sound(name, wav))


if __name__ == "__main__":
    main()
