#!/usr/bin/env python3
"""Lays out the reading teacher's classroom, Content/Scenes/TeacherReadingClass.json.

The scene holds the room and its fixed objects, nothing of a level: the
scene builder makes the teacher, the tables, the classmates and the hero
from the level data when it wakes. The world is in game units, a pixel of
the 1536 x 2048 screen per unit: the main camera looks at (768, 1024) with
orthographic size 1024. The room's background is the classroom atlas's
192 x 256 drawing scaled to fill the view.

The walking pieces (way points, path graph, touch manager, dance spot), the
progress-bar frame and the flying copy are the project's own prefabs,
copied in as they are so that the scene and the prefabs never drift apart;
run this again after changing them. The output is deterministic.
"""
import copy
import json
import os
import sys

SCREEN_W, SCREEN_H = 1536, 2048
LETTERBOX = 2  # the camera fitting's mode
BACKGROUND_SCALE = SCREEN_W * 100 // 192  # the drawing is 192 pixels at 100 a unit
TEACHER_POSITION = {"x": 700, "y": 1500, "z": 160}
# The prefabs copied into the room, by resource path below Resources/.
COPIED_PREFABS = ["Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                  "Prefabs/Classroom2/CopyBarToBar"]


def transform(x=0, y=0, z=0, scale=None):
    fields = {"m_LocalPosition": {"x": x, "y": y, "z": z}}
    if scale is not None:
        fields["m_LocalScale"] = {"x": scale, "y": scale, "z": 1}
    return {"class": "Transform", "fields": fields}


def ref(object_id):
    return {"ref": object_id}


# The room's sounds (Tools/Sounds/make_music.py): its track, the popups'
# click, a classmate leaving, the clock's last ten seconds and time up; the
# score's coin is the score source's clip.
GAME_CONTROLLER_SOUNDS = {"backgroundMusic": [ref("music_classroom1Clip")], "buttonPressedAC": ref("clickButtonClip"),
                          "mateGoOutFromSceneAC": ref("effects_mate_outClip")}
# The HUD along the top edge, sized to be read on the smallest screen (a
# 384 x 512 view shows a quarter of a unit a pixel): the score line from the
# left edge above the progress bar, the grade at the bar's right end, the seconds left before the
# pause button. The timer's display swells by a fifth on each warning tick.
HUD_TEXT_SIZE, GRADE_TEXT_SIZE, TIMER_TEXT_SIZE = 11, 18, 20
SCORE_LINE_AT = (40, 1975)
GRADE_AT = (945, 1900)
TIMER_AT = (1300, 1965)
LEVEL_TIMER_SOUNDS = {"timeOutTikSnd": ref("effects_time_tickClip"), "timeOutSnd": ref("effects_time_outClip")}


def script(name, fields=None):
    behaviour = {"class": "MonoBehaviour", "script": name}
    if fields:
        behaviour["fields"] = fields
    return behaviour


def game_object(name, components, tag=None, children=None):
    thing = {"class": "GameObject", "name": name}
    if tag:
        thing["tag"] = tag
    thing["components"] = components
    if children:
        thing["children"] = children
    return thing


def text_mesh(text, size, order, colour=4294967295, anchor=4):
    return [{"class": "MeshRenderer", "fields": {"m_SortingOrder": order, "m_Materials": [{"ref": "builtinFontMaterial"}]}},
            {"class": "TextMesh", "fields": {"m_Text": text, "m_CharacterSize": size, "m_Anchor": anchor, "m_Alignment": 1,
                                             "m_FontSize": 64, "m_Color": {"rgba": colour}}}]


def copied_prefab(content, path):
    with open(os.path.join(content, "Resources", path + ".json")) as f:
        root = copy.deepcopy(json.load(f)["objects"][0])
    root.pop("id", None)  # ids are unique across the content: the prefab keeps its own
    return root


def room(content):
    objects = [
        # First, so that the SDK and the saved data are up before the scene builder wakes.
        game_object("Services", [transform(), script("ClassroomBoot")]),
        # The far plane reaches well past the background (z 500): the completed
        # popup pulls the camera 500 back, and the whole room must stay in view.
        game_object("Main Camera", [
            transform(SCREEN_W // 2, SCREEN_H // 2, -10),
            {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0.12, "g": 0.1, "b": 0.08, "a": 1},
                                           "orthographic": True, "orthographic size": SCREEN_H // 2,
                                           "far clip plane": 2000}},
            # The room is drawn for the 3:4 screen: other screens show all of it with bars.
            script("ZQUCameraAspectRatio", {"type": LETTERBOX}),
            {"class": "AudioListener"}], tag="MainCamera"),
        # Behind the room's camera: paints the bars the letterbox leaves black on every device.
        game_object("Letterbox Bars", [
            {"class": "Camera", "fields": {"m_ClearFlags": 2, "m_BackGroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
                                           "orthographic": True, "m_Depth": -1, "m_CullingMask": {"m_Bits": 0}}}]),
        game_object("Background", [
            transform(SCREEN_W // 2, SCREEN_H // 2, 500, BACKGROUND_SCALE),
            {"class": "SpriteRenderer", "fields": {"m_Sprite": {"ref": "backgroundSprite"},
                                                   "m_Materials": [{"ref": "spritesDefaultMaterial"}],
                                                   "m_SortingOrder": 0}},
            {"class": "AudioSource", "fields": {"m_PlayOnAwake": False, "Loop": True}}], tag="Background"),
        game_object("GameController", [transform(), {"class": "AudioSource", "fields": {"m_PlayOnAwake": False}},
                                       script("GameController", GAME_CONTROLLER_SOUNDS), script("TooltipNewController")],
                    tag="GameController"),
        game_object("SceneBuilder", [transform(), script("SceneBuilderSc", {
            "teacherPosition": TEACHER_POSITION,
            "PlayerTableMarkPrefab": {"ref": "playerTableMarkPrefab"},
            "MateTablePrefab1": {"ref": "mateTable1"}, "MateTablePrefab2": {"ref": "mateTable2"},
            "MateTablePrefab3": {"ref": "mateTable3"}, "MateTablePrefab4": {"ref": "mateTable4"}})], tag="SceneBuilder"),
        # The score keeper shows nothing itself: the score line beside it reads it every frame.
        game_object("Score", [transform(200, 1960, 0),
                              {"class": "AudioSource", "fields": {"m_PlayOnAwake": False, "m_audioClip": ref("effects_coinClip")}},
                              script("ScoreSc")], tag="Score"),
        game_object("ScoreLine", [transform(*SCORE_LINE_AT, 0), script("CompleteScoreTextSc")]
                    + text_mesh("", HUD_TEXT_SIZE, 20, anchor=3)),
        # The grade the bar has reached, at the bar's right end.
        game_object("Grade", [transform(*GRADE_AT, 0), script("ShowGradeSc")]
                    + text_mesh("", GRADE_TEXT_SIZE, 20, anchor=3)),
        game_object("Timer", [transform(*TIMER_AT, 0), script("OnBonusState")], tag="timer", children=[
            game_object("LevelTimerTxt", [transform(), {"class": "AudioSource", "fields": {"m_PlayOnAwake": False}},
                                          script("LevelTimer", LEVEL_TIMER_SOUNDS)] + text_mesh("", TIMER_TEXT_SIZE, 20),
                        tag="LevelTimerTxt")]),
        game_object("LevelText", [transform(768, 1960, 0)] + text_mesh("", 4, 20), tag="LevelText"),
        # The pause button: its look from the popups' atlas, its collider takes the tap.
        game_object("UIPauseButton", [transform(1460, 1960, 0, scale=0.5),
                                      {"class": "SpriteRenderer", "fields": {
                                          "m_Sprite": {"ref": "popupsPauseSprite"},
                                          "m_Materials": [{"ref": "spritesDefaultMaterial"}]}},
                                      {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 240, "y": 240}}},
                                      script("PauseButtonSc")]),
        game_object("PowerUpManagement", [transform(), script("PowerUpManagementSc")], tag="PowerUpManagement"),
        # The screens the level opens over the room (the upgrade store before
        # play from level 9 on) are UI screens: they need a canvas, scaled as
        # the map's, and the event system that hands them the taps.
        game_object("EventSystem", [script("DivivUvozev.EventSystems.EventSystem"),
                                    script("DivivUvozev.EventSystems.TouchInputModule")]),
        {"class": "GameObject", "name": "Canvas", "layer": 5, "components": [
            {"class": "RectTransform"}, {"class": "Canvas", "fields": {"m_RenderMode": 0}},
            script("DivivUvozev.UI.CanvasScaler", {"m_UiScaleMode": 1, "m_ReferenceResolution": {"x": SCREEN_W, "y": SCREEN_H},
                                                   "m_ScreenMatchMode": 0, "m_MatchWidthOrHeight": 0}),
            script("DivivUvozev.UI.GraphicRaycaster")]},
    ]
    objects += [copied_prefab(content, path) for path in COPIED_PREFABS]
    return objects


def main():
    """make_classroom_scene.py [--check] [CONTENT]: writes the scene, or with
    --check exits 1 when the committed scene is not what the prefabs make."""
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    content = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    text = '{"objects": [\n' + ",\n".join(json.dumps(o) for o in room(content)) + "\n]}\n"
    path = os.path.join(content, "Scenes", "TeacherReadingClass.json")
    if check:
        with open(path) as f:
            if f.read() != text:
                sys.exit(path + " is out of date: run Tools/ClassroomArt/make_classroom_scene.py")
        return
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
