#!/usr/bin/env python3
"""Lays out the seasonal map and its popups with the world map's atlas
(make_map_scene.py):

- Content/Scenes/XmasMap.json: the camera, the pin "XmasPin" (a root object),
  the start spot "XmasStart" and the spots of extra levels 101 to 120 up a
  zigzag track (each with its level button, its view and the seasonal look),
  and the HUD button back to the world map.
- Content/Resources/Prefabs/GUI/ToXmasPopup.json: the popup whose button
  enters the seasonal map once level 15 is passed.
- Content/Resources/Prefabs/GUI/XmasWonPopup.json: the prize for the track's
  last level.
- Content/Scenes/LevelMap.json: the older level map, a scrolling strip of 20
  numbered buttons with the current-level marker, the credits box, the menu
  button with its three buttons and the way back.

The output is deterministic.
"""
import json
import os
import sys

from make_map_scene import UI_LAYER, VIEW_HALF_HEIGHT, at, obj, ref, renderer, script, sprite_id, xmas_hud_button

FIRST_EXTRA, LAST_EXTRA = 101, 120
XMAS_SPACING = 2.5
XMAS_FIRST_Y = -7.0
LEVEL_MAP_BUTTONS = 20
WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}


def xmas_position(k):
    """Spot k: 0 the start, k the spot of extra level 100 + k."""
    return (2.5 if k % 2 else -2.5) if k else 0.0, XMAS_FIRST_Y + XMAS_SPACING * k


def number_text(text, order, size=0.1):
    return obj("Number", [at(0, 0.02, -0.1),
                          {"class": "MeshRenderer", "fields": {"m_SortingOrder": order,
                                                               "m_Materials": [ref("builtinFontMaterial")]}},
                          {"class": "TextMesh", "fields": {"m_Text": text, "m_CharacterSize": size, "m_Anchor": 4,
                                                           "m_Alignment": 1, "m_FontSize": 64,
                                                           "m_Color": {"rgba": 4280166982}}}])


def xmas_spot(k):
    x, y = xmas_position(k)
    transform = at(x, y)
    transform["id"] = "xmasSpot%dTransform" % k
    if k == 0:
        return obj("XmasStart", [transform, renderer("XmasSpotPlayed", 2)])
    level = 100 + k
    view = "xmasLevel%dView" % level
    button = obj("Button", [at(0, 0), renderer("XmasSpot", 2),
                            {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 0.96, "y": 0.96}}},
                            script("BrenvikRuvov.Map.MapLevelButtonController", {"levelNumber": level}),
                            # The level's view lends its number and looks to the seasonal one.
                            script("BrenvikRuvov.Map.MapLevelButtonView",
                                   {"m_Enabled": False, "levelNumber": level,
                                    "activeSprite": ref(sprite_id("XmasSpotNext")),
                                    "noneActiveSprite": ref(sprite_id("XmasSpotPlayed"))}, id=view),
                            script("XmasButtonView", {"oldView": ref(view)})],
                 [number_text(str(level), 4)])
    return obj("XmasLevel%d" % level, [transform, script("BrenvikRuvov.Map.MapLevelItemView", {"levelNumber": level})],
               [button])


def xmas_scene():
    spots = LAST_EXTRA - FIRST_EXTRA + 2
    objects = [
        obj("Main Camera", [at(0, 0, -10),
                            {"class": "Camera", "fields": {"orthographic": True,
                                                           "orthographic size": VIEW_HALF_HEIGHT,
                                                           "m_BackGroundColor": {"r": 0.85, "g": 0.92, "b": 1,
                                                                                 "a": 1}}},
                            script("ZQUCameraAspectRatio")], tag="MainCamera"),
        obj("XmasPin", [at(0, XMAS_FIRST_Y, -1), renderer("Pin", 6),
                        script("PinMovementHandler",
                               {"LevelLocations": [ref("xmasSpot%dTransform" % k) for k in range(spots)]})]),
        obj("EventSystem", [script("DivivUvozev.EventSystems.EventSystem"),
                            script("DivivUvozev.EventSystems.TouchInputModule")]),
        obj("Canvas", [{"class": "RectTransform"}, {"class": "Canvas", "fields": {"m_RenderMode": 0}},
                       script("DivivUvozev.UI.CanvasScaler", {"m_UiScaleMode": 1,
                                                              "m_ReferenceResolution": {"x": 1536, "y": 2048},
                                                              "m_ScreenMatchMode": 0, "m_MatchWidthOrHeight": 0}),
                       script("DivivUvozev.UI.GraphicRaycaster")], [xmas_hud_button("xmasMap")], layer=UI_LAYER),
    ]
    objects += [xmas_spot(k) for k in range(spots)]
    return '{"objects": [\n' + ",\n".join(json.dumps(o) for o in objects) + "\n]}\n"


# --- The popups, in canvas units of the 1536x2048 reference canvas ------------------------------------------

def rect(x=0, y=0, w=0, h=0, stretch=False):
    if stretch:
        return {"class": "RectTransform", "fields": {"m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 1, "y": 1},
                                                     "m_SizeDelta": {"x": 0, "y": 0}}}
    return {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": x, "y": y}, "m_SizeDelta": {"x": w, "y": h}}}


def ui(name, components, children=None, oid=None):
    return obj(name, components, children, layer=UI_LAYER, id=oid)


def image(sprite, oid=None):
    return script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id(sprite)), "m_Color": WHITE}, id=oid)


def text(value, size, oid=None):
    return script("DivivUvozev.UI.Text", {"m_Text": value, "m_Color": {"r": 0.16, "g": 0.16, "b": 0.24, "a": 1},
                                          "m_FontData": {"m_Font": ref("builtinFont"), "m_FontSize": size,
                                                         "m_Alignment": 4}}, id=oid)


def clicked(graphic, target, method):
    return script("DivivUvozev.UI.Button", {"m_TargetGraphic": ref(graphic), "m_OnClick": {"m_PersistentCalls": {
        "m_Calls": [{"m_Target": ref(target), "m_MethodName": method, "m_Mode": 1, "m_CallState": 2}]}}})


def close_button(prefix, popup, y):
    graphic, closer = prefix + "CloseImage", prefix + "Closer"
    return ui("CloseButton", [rect(0, y, 480, 120), {"class": "CanvasRenderer"}, image("DebugButton", graphic),
                              script("PopupButton", {"containingPopup": ref(popup)}, id=closer),
                              clicked(graphic, closer, "ClosePopup")],
              [ui("Label", [rect(stretch=True), {"class": "CanvasRenderer"}, text("CLOSE", 56)])])


def to_xmas_popup():
    p = "toXmasPopup"
    enter_image, enter = p + "EnterImage", p + "Enter"
    enter_button = ui("EnterButton", [rect(0, -40, 480, 120), {"class": "CanvasRenderer"},
                                      image("ButtonOn", enter_image),
                                      script("ToXmasButtonController", {"lockedSprite": ref(sprite_id("ButtonLocked")),
                                                                        "root": ref(p), "LevelToComplete": 15},
                                             id=enter),
                                      clicked(enter_image, enter, "OnClick")],
                      [ui("Label", [rect(stretch=True), {"class": "CanvasRenderer"}, text("GO!", 64)])])
    root = ui("ToXmasPopup", [rect(0, 0, 1000, 800), {"class": "CanvasRenderer"}, image("Banner")],
              [ui("Title", [rect(0, 220, 900, 160), {"class": "CanvasRenderer"}, image("ToXmasMap")]),
               ui("Text", [rect(0, 90, 900, 100), {"class": "CanvasRenderer"}, text("PASS LEVEL 15 TO OPEN", 48)]),
               enter_button, close_button(p, p, -240)], oid=p)
    return json.dumps({"objects": [root]}, indent=1) + "\n"


def xmas_won_popup():
    p = "xmasWonPopup"
    win = p + "WinText"
    root = ui("XmasWonPopup", [rect(0, 0, 1000, 800), {"class": "CanvasRenderer"}, image("Banner"),
                               script("XmasWonPopup", {"winText": ref(win), "coinsAmount": 3000})],
              [ui("Tree", [rect(0, 220, 200, 200), {"class": "CanvasRenderer"}, image("ToXmasMap")]),
               ui("WinText", [rect(0, 40, 900, 160), {"class": "CanvasRenderer"}, text("+0", 96, win)]),
               close_button(p, p, -240)], oid=p)
    return json.dumps({"objects": [root]}, indent=1) + "\n"


# --- The older level map -----------------------------------------------------------------------------------------

def level_map_scene():
    buttons = []
    for n in range(1, LEVEL_MAP_BUTTONS + 1):
        buttons.append(obj("LevelButton%d" % n,
                           [at(-2.0 if n % 2 else 2.0, -8.0 + 2.0 * (n - 1)), renderer("SpotLocked", 2),
                            {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 0.96, "y": 0.96}}},
                            script("LevelMapLevelButtonSc", {"levelNumber": n,
                                                             "activeSprite": ref(sprite_id("SpotActive")),
                                                             "noneActiveSprite": ref(sprite_id("SpotLocked"))})],
                           [number_text("0", 4)]))
    menu_items = [obj(name, [at(6.0, -8.5), renderer(sprite, 8)], id="levelMap" + name)
                  for name, sprite in (("Settings", "DebugButton"), ("HowToPlay", "DebugButton"),
                                       ("GoBack", "DebugButton"))]
    objects = [
        obj("Main Camera", [at(0, 0, -10),
                            {"class": "Camera", "fields": {"orthographic": True,
                                                           "orthographic size": VIEW_HALF_HEIGHT}},
                            script("MainCameraSc")], tag="MainCamera"),
        obj("Background", [at(0, 0, 2, (24.0, 32.0)), renderer("Ground", 0), script("MapSc")]),
        obj("LevelsMap", [at(0, 0), script("LevelsMapSc")],
            [obj("LevelButtons", [at(0, 0)], buttons)]),
        obj("CurrentLevelMark", [at(0, 0, -1), renderer("Pin", 6)], tag="CurrentLevelMapMark"),
        obj("CreditsBox", [at(5.5, VIEW_HALF_HEIGHT - 1.0), renderer("DebugButton", 8),
                           script("MapCreditsBox", {"creditsText": ref("levelMapCreditsText")})],
            [obj("Credits", [at(0, 0, -0.1),
                             {"class": "MeshRenderer", "fields": {"m_SortingOrder": 9,
                                                                  "m_Materials": [ref("builtinFontMaterial")]}},
                             {"class": "TextMesh", "id": "levelMapCreditsText",
                              "fields": {"m_Text": "0", "m_CharacterSize": 0.1, "m_Anchor": 4, "m_FontSize": 64}}])]),
        obj("MenuButton", [at(6.0, -8.5), renderer("StoreButton", 9),
                           {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 1.0, "y": 1.0}}},
                           script("levelMapMenuButton", {"settingsButton": ref("levelMapSettings"),
                                                         "howToPlayButton": ref("levelMapHowToPlay"),
                                                         "goBackButton": ref("levelMapGoBack")})]),
    ] + menu_items + [
        obj("EventSystem", [script("DivivUvozev.EventSystems.EventSystem"),
                            script("DivivUvozev.EventSystems.TouchInputModule")]),
        obj("Canvas", [{"class": "RectTransform"}, {"class": "Canvas", "fields": {"m_RenderMode": 0}},
                       script("DivivUvozev.UI.GraphicRaycaster")],
            [ui("BackButton", [{"class": "RectTransform", "fields": {
                    "m_AnchorMin": {"x": 0, "y": 1}, "m_AnchorMax": {"x": 0, "y": 1},
                    "m_AnchoredPosition": {"x": 120, "y": -120}, "m_SizeDelta": {"x": 160, "y": 160}}},
                               {"class": "CanvasRenderer"}, image("ToNormalMap", "levelMapBackImage"),
                               script("mapGoBackButton", id="levelMapBack"),
                               clicked("levelMapBackImage", "levelMapBack", "OnClick")])],
            layer=UI_LAYER),
    ]
    return '{"objects": [\n' + ",\n".join(json.dumps(o) for o in objects) + "\n]}\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    outputs = {
        os.path.join("Scenes", "XmasMap.json"): xmas_scene(),
        os.path.join("Scenes", "LevelMap.json"): level_map_scene(),
        os.path.join("Resources", "Prefabs", "GUI", "ToXmasPopup.json"): to_xmas_popup(),
        os.path.join("Resources", "Prefabs", "GUI", "XmasWonPopup.json"): xmas_won_popup(),
    }
    for relative, text_ in outputs.items():
        with open(os.path.join(content, relative), "w") as f:
            f.write(text_)


if __name__ == "__main__":
    main()
