#!/usr/bin/env python3
"""Draws the world map's atlas, Content/Images/MapScene.png, writes its
texture and sprites, Content/Resources/MapScene/MapSceneArt.json (a
resource, not among the first scene's assets), and lays out the map
scene itself, Content/Scenes/MapScene.json.

The map is one column of 15.36 x 20.48-unit screens (the classroom's view:
orthographic size 10.24, 100 pixels a unit) stacked up a winding path of
100 level spots "LevelItem1".."LevelItem100". The gates of the packaged
gate configuration (gates 1 to 9 before levels 11, 21, ... 91) stand on the
path below the level they guard, named "Gate" and their number, as the map
controller finds them. The mark "MapPlayerMark" walks the path; the map
object "Map" carries the controller, the map view and the 3D box over the
map's bounds that keeps the camera inside. A second camera draws the
"ForeGround" layer (layer 8): the banner at the top of the screen, where
touches do not drag the map, and the developer panel "DebugUI", whose
action buttons show only in debug mode. The HUD canvas holds the
upgrade-store button with its new-power-up badge "NewPowerup", the
button to the seasonal map, the settings and achievements buttons along
the bottom edge and the counters "HUD" under the banner: the
player's coins, excuses and credits, each a panel with its icon and text.
The settings popup, a resource laid out in the levels' pixel space around
(768, 1024), is drawn over the map by "PopupCamera", which looks at that
space only: its clip planes hold the popup's slab of depth and nothing of the
map's. The
atlas also carries the seasonal map's sprites (make_xmas_map.py). The
output is deterministic.
"""
import json
import math
import os
import sys

from make_classroom_art import Canvas, person
from make_map_art import face, framed, gate

WIDTH, HEIGHT = 512, 1024
LEVELS = 100
GATES = [(g, 10 * g + 1) for g in range(1, 10)]  # gate number, level it guards
SPOT_SPACING = 2.0
FIRST_SPOT_Y = -6.0
VIEW_HALF_WIDTH, VIEW_HALF_HEIGHT = 7.68, 10.24
FOREGROUND_LAYER = 8
UI_LAYER = 5

# name: (x, y, width, height) in texture pixels, y from the bottom.
SPRITES = {
    "Ground": (0, 0, 64, 64),
    "SpotLocked": (70, 0, 96, 96),
    "SpotActive": (170, 0, 96, 96),
    "SpotPlayed": (270, 0, 96, 96),
    "GradeC": (370, 0, 40, 40),
    "GradeB": (414, 0, 40, 40),
    "GradeA": (458, 0, 40, 40),
    "GradeAPlus": (370, 44, 40, 40),
    "Star": (414, 44, 28, 28),
    "PictureFrame": (0, 100, 80, 80),
    "GateClosed": (90, 100, 200, 60),
    "GateOpen": (300, 100, 200, 60),
    "MarkJory": (0, 190, 80, 100),
    "MarkDuvur": (90, 190, 80, 100),
    "Banner": (0, 300, 512, 64),
    "StoreButton": (180, 190, 100, 100),
    "NewBadge": (290, 190, 48, 48),
    "HudPanel": (340, 190, 160, 48),
    "CoinIcon": (340, 242, 40, 40),
    "ExcuseIcon": (384, 242, 40, 40),
    "CreditIcon": (428, 242, 40, 40),
    # The seasonal map's look and the developer panel's buttons.
    "Pin": (0, 370, 64, 96),
    "XmasSpot": (70, 370, 96, 96),
    "XmasSpotNext": (170, 370, 96, 96),
    "XmasSpotPlayed": (270, 370, 96, 96),
    "ToXmasMap": (370, 370, 64, 64),
    "ToNormalMap": (440, 370, 64, 64),
    "DebugButton": (0, 470, 160, 40),
    "ButtonOn": (170, 470, 160, 40),
    "ButtonLocked": (340, 470, 160, 40),
    # The heads-up display's settings and achievements buttons.
    "SettingsButton": (0, 520, 100, 100),
    "AchievementsButton": (110, 520, 100, 100),
}
DEBUG_ACTIONS = ["maxOpenedLevel", "previousLevel", "Map", "finishLevel", "resetGatesPersistency"]

OUTLINE = (60, 60, 90, 255)
WHITE = (255, 255, 255, 255)


def spot(c, x, y, w, h, fill):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, OUTLINE)
    c.disc(x + w // 2, y + h // 2, w // 2 - 7, fill)


def grade(c, x, y, w, h, fill, bars):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, fill)
    for i in range(bars):
        c.rect(x + 8 + i * 7, y + 12, 4, h - 24, WHITE)


def star(c, x, y, w, h):
    cx, cy = x + w // 2, y + h // 2
    c.disc(cx, cy, w // 2 - 2, (250, 200, 40, 255))
    c.rect(cx - 2, y, 4, h, (250, 200, 40, 255))
    c.rect(x, cy - 2, w, 4, (250, 200, 40, 255))


def closed_gate(c, x, y, w, h):
    post = (110, 110, 120, 255)
    c.rect(x, y, 16, h, post)
    c.rect(x + w - 16, y, 16, h, post)
    for bar in range(x + 24, x + w - 24, 14):
        c.rect(bar, y + 4, 6, h - 8, (70, 70, 80, 255))
    c.rect(x, y + h // 2 - 4, w, 8, post)


def mark(c, x, y, w, h, shirt, hair):
    c.disc(x + w // 2, y + 14, w // 2 - 6, (0, 0, 0, 60))
    person(c, x + 8, y + 8, w - 16, h - 12, shirt, hair)


def draw():
    c = Canvas(WIDTH, HEIGHT)
    x, y, w, h = SPRITES["Ground"]
    c.rect(x, y, w, h, (150, 200, 110, 255))
    for i in range(0, w, 16):
        c.rect(x + i, y + (i * 7) % h, 4, 4, (130, 180, 95, 255))
    spot(c, *SPRITES["SpotLocked"], (170, 170, 180, 255))
    spot(c, *SPRITES["SpotActive"], (250, 190, 50, 255))
    spot(c, *SPRITES["SpotPlayed"], (90, 170, 240, 255))
    grade(c, *SPRITES["GradeC"], (200, 120, 60, 255), 1)
    grade(c, *SPRITES["GradeB"], (170, 170, 190, 255), 2)
    grade(c, *SPRITES["GradeA"], (240, 190, 40, 255), 3)
    grade(c, *SPRITES["GradeAPlus"], (220, 60, 60, 255), 3)
    star(c, *SPRITES["Star"])
    framed(c, *SPRITES["PictureFrame"], (250, 240, 215, 255), 6)
    closed_gate(c, *SPRITES["GateClosed"])
    gate(c, *SPRITES["GateOpen"])
    mark(c, *SPRITES["MarkJory"], (210, 50, 50, 255), (30, 20, 10, 255))
    mark(c, *SPRITES["MarkDuvur"], (200, 80, 160, 255), (150, 90, 30, 255))
    framed(c, *SPRITES["Banner"], (80, 140, 220, 255), 6)
    store_icon(c, *SPRITES["StoreButton"])
    face(c, *SPRITES["NewBadge"], (60, 110, 200, 255), (70, 45, 25, 255))
    framed(c, *SPRITES["HudPanel"], (250, 240, 215, 255), 4)
    coin(c, *SPRITES["CoinIcon"])
    excuse_note(c, *SPRITES["ExcuseIcon"])
    grade(c, *SPRITES["CreditIcon"], (90, 170, 240, 255), 2)
    pin(c, *SPRITES["Pin"])
    spot(c, *SPRITES["XmasSpot"], (200, 230, 250, 255))
    spot(c, *SPRITES["XmasSpotNext"], (230, 60, 60, 255))
    spot(c, *SPRITES["XmasSpotPlayed"], (60, 170, 90, 255))
    tree(c, *SPRITES["ToXmasMap"])
    green_map(c, *SPRITES["ToNormalMap"])
    framed(c, *SPRITES["DebugButton"], (90, 90, 100, 255), 4)
    framed(c, *SPRITES["ButtonOn"], (60, 170, 90, 255), 4)
    framed(c, *SPRITES["ButtonLocked"], (150, 150, 150, 255), 4)
    settings_icon(c, *SPRITES["SettingsButton"])
    achievements_icon(c, *SPRITES["AchievementsButton"])
    return c


def settings_icon(c, x, y, w, h):
    """The settings: a grey cog with eight teeth and a hole."""
    framed(c, x, y, w, h, (120, 170, 220, 255), 6)
    cx, cy = x + w // 2, y + h // 2
    steel = (90, 95, 110, 255)
    for dx, dy in ((0, 1), (1, 0), (0, -1), (-1, 0), (1, 1), (1, -1), (-1, 1), (-1, -1)):
        scale = 30 if dx == 0 or dy == 0 else 21
        c.disc(cx + dx * scale, cy + dy * scale, 8, steel)
    c.disc(cx, cy, 28, steel)
    c.disc(cx, cy, 11, (120, 170, 220, 255))


def achievements_icon(c, x, y, w, h):
    """The achievements: a gold cup on a stand."""
    framed(c, x, y, w, h, (150, 110, 200, 255), 6)
    gold, dark = (250, 200, 40, 255), (200, 150, 30, 255)
    c.rect(x + 28, y + 14, 44, 10, dark)             # the foot
    c.rect(x + 45, y + 24, 10, 18, dark)             # the stem
    c.disc(x + 50, y + 62, 24, gold)                 # the bowl
    c.rect(x + 26, y + 62, 48, 22, gold)             # its brim
    c.disc(x + 24, y + 68, 9, dark)                  # the handles
    c.disc(x + 76, y + 68, 9, dark)
    c.disc(x + 24, y + 68, 4, (150, 110, 200, 255))
    c.disc(x + 76, y + 68, 4, (150, 110, 200, 255))


def store_icon(c, x, y, w, h):
    """The upgrade store: a coin under a green arrow pointing up."""
    framed(c, x, y, w, h, (240, 190, 40, 255), 6)
    coin(c, x + 14, y + 10, 44, 44)
    green = (60, 170, 90, 255)
    c.rect(x + 68, y + 14, 12, 44, green)
    for row in range(14):  # the head, its tip at the top
        c.rect(x + 74 - (14 - row), y + 58 + row, 2 * (14 - row), 1, green)


def green_map(c, x, y, w, h):
    """The way back to the world map: a framed patch of grass with a spot on a path."""
    framed(c, x, y, w, h, (150, 200, 110, 255), 6)
    for i in range(4):
        c.rect(x + 12 + i * 9, y + 14 + i * 9, 10, 10, (230, 210, 150, 255))
    c.disc(x + w - 18, y + h - 18, 9, OUTLINE)
    c.disc(x + w - 18, y + h - 18, 6, (250, 190, 50, 255))


def coin(c, x, y, w, h):
    c.disc(x + w // 2, y + h // 2, w // 2 - 1, (200, 150, 30, 255))
    c.disc(x + w // 2, y + h // 2, w // 2 - 5, (250, 200, 40, 255))
    c.rect(x + w // 2 - 2, y + 10, 4, h - 20, (200, 150, 30, 255))


def excuse_note(c, x, y, w, h):
    framed(c, x + 4, y + 2, w - 8, h - 4, WHITE, 3)
    for line in range(y + 10, y + h - 8, 7):
        c.rect(x + 10, line, w - 20, 3, OUTLINE)


def pin(c, x, y, w, h):
    c.rect(x + w // 2 - 3, y, 6, h // 2, OUTLINE)
    c.disc(x + w // 2, y + h - w // 2, w // 2 - 2, OUTLINE)
    c.disc(x + w // 2, y + h - w // 2, w // 2 - 8, (230, 60, 60, 255))


def tree(c, x, y, w, h):
    c.rect(x + w // 2 - 5, y + 2, 10, 12, (120, 80, 40, 255))
    for i, r in enumerate((w // 2 - 2, w // 2 - 10, w // 2 - 18)):
        c.disc(x + w // 2, y + 22 + i * 12, r, (40, 140, 60, 255))


def sprite_id(name):
    return "mapScene" + name + "Sprite"


def assets():
    objects = [{"class": "Texture2D", "id": "mapSceneAtlas", "image": "../../Images/MapScene.png",
                "fields": {"m_Name": "MapScene", "m_TextureSettings": {"m_FilterMode": 0}}}]
    for name, rect in SPRITES.items():
        objects.append({"class": "Sprite", "id": sprite_id(name), "fields": {"m_Name": name},
                        "sprite": {"texture": "mapSceneAtlas", "rect": list(rect)}})
    return json.dumps({"objects": objects}, indent=2) + "\n"


# Scene building blocks.
def ref(name):
    return {"ref": name}


def at(x, y, z=0.0, scale=None):
    fields = {"m_LocalPosition": {"x": round(x, 4), "y": round(y, 4), "z": z}}
    if scale:
        fields["m_LocalScale"] = {"x": scale[0], "y": scale[1], "z": 1}
    return {"class": "Transform", "fields": fields}


def renderer(sprite, order=0, enabled=True):
    fields = {"m_Sprite": ref(sprite_id(sprite)), "m_Materials": [ref("spritesDefaultMaterial")],
              "m_SortingOrder": order}
    if not enabled:
        fields["m_Enabled"] = False
    return {"class": "SpriteRenderer", "fields": fields}


def script(name, fields=None, id=None):
    component = {"class": "MonoBehaviour", "script": name, "fields": fields or {}}
    if id:
        component["id"] = id
    return component


def obj(name, components, children=None, layer=None, tag=None, id=None):
    made = {"class": "GameObject", "name": name, "components": components}
    if id:
        made["id"] = id
    if layer is not None:
        made["layer"] = layer
    if tag:
        made["tag"] = tag
    if children:
        made["children"] = children
    return made


def spot_position(level):
    return 3.5 * math.sin((level - 1) * 0.55), FIRST_SPOT_Y + SPOT_SPACING * (level - 1)


def level_spot(level):
    x, y = spot_position(level)
    stars = [obj("Star%d" % i, [at(-0.3 + 0.3 * i, -0.55), renderer("Star", 3, False)]) for i in range(3)]
    grades = [ref(sprite_id(g)) for g in ("GradeC", "GradeB", "GradeA", "GradeAPlus")]
    number = obj("Number", [at(0, 0.02, -0.1),
                            {"class": "MeshRenderer", "fields": {"m_SortingOrder": 4,
                                                                 "m_Materials": [ref("builtinFontMaterial")]}},
                            {"class": "TextMesh", "fields": {"m_Text": str(level), "m_CharacterSize": 0.1,
                                                             "m_Anchor": 4, "m_Alignment": 1, "m_FontSize": 64,
                                                             "m_Color": {"rgba": 4280166982}}}])
    button = obj("Button", [at(0, 0), renderer("SpotLocked", 2),
                            {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 0.96, "y": 0.96}}},
                            script("BrenvikRuvov.Map.MapLevelButtonController", {"levelNumber": level}),
                            script("BrenvikRuvov.Map.MapLevelButtonView",
                                   {"levelNumber": level, "activeSprite": ref(sprite_id("SpotActive")),
                                    "noneActiveSprite": ref(sprite_id("SpotPlayed"))})],
                 [number,
                  obj("Badge", [at(0.45, 0.4), renderer("GradeC", 3, False),
                                script("BrenvikRuvov.Map.MapLevelScoreView", {"scoreSprite": grades})]),
                  obj("Stars", [at(0, 0), script("BrenvikRuvov.Map.MapLevelStarsView")], stars)])
    decoration = obj("Decoration", [at(-0.9, 0.3), renderer("PictureFrame", 1, False),
                                    script("BrenvikRuvov.Map.MapLevelDecorationView")])
    return obj("LevelItem%d" % level, [at(x, y), script("BrenvikRuvov.Map.MapLevelItemView", {"levelNumber": level})],
               [button, decoration])


def gate_object(number, level):
    (x0, y0), (x1, y1) = spot_position(level - 1), spot_position(level)
    return obj("Gate%d" % number, [at((x0 + x1) / 2, (y0 + y1) / 2), renderer("GateClosed", 2),
                                   {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 2, "y": 0.6}}},
                                   script("BrenvikRuvov.Map.MapGateView",
                                          {"gateNum": number, "_closeSprite": ref(sprite_id("GateClosed")),
                                           "_openSprite": ref(sprite_id("GateOpen"))})])


def map_bounds():
    bottom = -VIEW_HALF_HEIGHT
    top = spot_position(LEVELS)[1] + 4.0
    return bottom, top


def ground_tiles(bottom, top):
    # The ground sprite is 0.64 units; each tile covers one screen.
    tiles, y = [], bottom + VIEW_HALF_HEIGHT
    while y - VIEW_HALF_HEIGHT < top:
        tiles.append(obj("Ground%d" % len(tiles), [at(0, y, 1, (24.0, 32.0)), renderer("Ground", 0)]))
        y += 2 * VIEW_HALF_HEIGHT
    return tiles


def hud_canvas():
    badge = obj("NewPowerup", [{"class": "RectTransform", "fields": {
                    "m_AnchorMin": {"x": 1, "y": 1}, "m_AnchorMax": {"x": 1, "y": 1},
                    "m_AnchoredPosition": {"x": -10, "y": -10}, "m_SizeDelta": {"x": 96, "y": 96}}},
                               {"class": "CanvasRenderer"},
                               script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id("NewBadge")),
                                                               "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                                      id="mapNewPowerupIcon"),
                               script("NewPowerupBreathing", {"m_Enabled": False, "NewIcon": ref("mapNewPowerupIcon"),
                                                              "PowerupButton": ref("mapStoreButton"),
                                                              "TargetScale": 1.2, "BreathTime": 0.5})],
                layer=UI_LAYER)
    store = obj("StoreButton", [{"class": "RectTransform", "fields": {
                    "m_AnchorMin": {"x": 1, "y": 0}, "m_AnchorMax": {"x": 1, "y": 0},
                    "m_AnchoredPosition": {"x": -140, "y": 140}, "m_SizeDelta": {"x": 200, "y": 200}}},
                                {"class": "CanvasRenderer"},
                                script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id("StoreButton")),
                                                                "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}},
                                       id="mapStoreButtonImage"),
                                script("MapStoreButton", id="mapStoreOpener"),
                                script("DivivUvozev.UI.Button", {"m_TargetGraphic": ref("mapStoreButtonImage"),
                                                                 "m_OnClick": {"m_PersistentCalls": {"m_Calls": [
                                                                     {"m_Target": ref("mapStoreOpener"),
                                                                      "m_MethodName": "OnClick", "m_Mode": 1,
                                                                      "m_CallState": 2}]}}})],
                [badge], layer=UI_LAYER, id="mapStoreButton")
    xmas = xmas_hud_button("mapScene")
    settings = hud_button("SettingsButton", -130, "SettingsButton", "mapSettingsOpener")
    achievements = hud_button("AchievementsButton", 130, "GoogleAchievementsButton", "mapAchievementsOpener")
    return obj("Canvas", [{"class": "RectTransform"}, {"class": "Canvas", "fields": {"m_RenderMode": 0}},
                          script("DivivUvozev.UI.CanvasScaler", {"m_UiScaleMode": 1,
                                                                 "m_ReferenceResolution": {"x": 1536, "y": 2048},
                                                                 "m_ScreenMatchMode": 0, "m_MatchWidthOrHeight": 0}),
                          script("DivivUvozev.UI.GraphicRaycaster")], [hud_counters(), store, xmas, settings, achievements],
               layer=UI_LAYER)


HUD_COUNTERS = [("Coins", "CoinIcon"), ("Excuses", "ExcuseIcon"), ("Credits", "CreditIcon")]


def ui_text(value, size, id=None):
    return script("DivivUvozev.UI.Text", {"m_Text": value, "m_Color": {"r": 0.16, "g": 0.16, "b": 0.24, "a": 1},
                                          "m_FontData": {"m_Font": ref("builtinFont"), "m_FontSize": size,
                                                         "m_Alignment": 5}}, id=id)


def hud_counters():
    """The player's coins, excuses and credits in a row of panels under the banner; UpdateHudText fills them."""
    def placed(x, y, w, h, anchor=(0.5, 0.5)):
        return {"class": "RectTransform", "fields": {
            "m_AnchorMin": {"x": anchor[0], "y": anchor[1]}, "m_AnchorMax": {"x": anchor[0], "y": anchor[1]},
            "m_AnchoredPosition": {"x": x, "y": y}, "m_SizeDelta": {"x": w, "y": h}}}
    white = {"r": 1, "g": 1, "b": 1, "a": 1}
    panels, texts = [], {}
    for i, (counter, icon) in enumerate(HUD_COUNTERS):
        texts[counter] = "mapHud" + counter + "Text"
        panels.append(obj(counter, [placed(-480 + 480 * i, -140, 420, 126, (0.5, 1)), {"class": "CanvasRenderer"},
                                    script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id("HudPanel")),
                                                                    "m_Color": white})],
                          [obj("Icon", [placed(-140, 0, 100, 100), {"class": "CanvasRenderer"},
                                        script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id(icon)),
                                                                        "m_Color": white})], layer=UI_LAYER),
                           obj("Count", [placed(50, 0, 260, 100), {"class": "CanvasRenderer"},
                                         ui_text("0", 64, texts[counter])], layer=UI_LAYER)],
                          layer=UI_LAYER))
    return obj("HUD", [{"class": "RectTransform", "fields": {"m_AnchorMin": {"x": 0, "y": 0},
                                                            "m_AnchorMax": {"x": 1, "y": 1},
                                                            "m_SizeDelta": {"x": 0, "y": 0}}},
                       script("UpdateHudText", {"CoinsText": ref(texts["Coins"]),
                                                "ExcusesText": ref(texts["Excuses"]),
                                                "CreditsText": ref(texts["Credits"])})],
               panels, layer=UI_LAYER)


def xmas_hud_button(prefix):
    """The heads-up display's button between the world map and the seasonal map."""
    image, controller = prefix + "XmasButtonImage", prefix + "XmasButtonController"
    return obj("XmasButton", [{"class": "RectTransform", "fields": {
                    "m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 0, "y": 0},
                    "m_AnchoredPosition": {"x": 140, "y": 140}, "m_SizeDelta": {"x": 200, "y": 200}}},
                              {"class": "CanvasRenderer"},
                              script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id("ToXmasMap")),
                                                              "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}}, id=image),
                              script("XmasHudButtonController", {"ToXmasMapSprite": ref(sprite_id("ToXmasMap")),
                                                                 "ToNormalMapSprite": ref(sprite_id("ToNormalMap"))},
                                     id=controller),
                              script("XmasHudButtonBlink", {"sprites": [ref(sprite_id("ToXmasMap")),
                                                                        ref(sprite_id("ToNormalMap"))],
                                                            "SwapTime": 1.0, "myImage": ref(image)}),
                              script("DivivUvozev.UI.Button", {"m_TargetGraphic": ref(image), "m_OnClick": {
                                  "m_PersistentCalls": {"m_Calls": [{"m_Target": ref(controller),
                                                                     "m_MethodName": "OnClick", "m_Mode": 1,
                                                                     "m_CallState": 2}]}}})],
               layer=UI_LAYER)


def hud_button(name, x, behaviour, id):
    """A button on the bottom edge whose click calls OnClick of its own behaviour."""
    image = id + "Image"
    return obj(name, [{"class": "RectTransform", "fields": {
                   "m_AnchorMin": {"x": 0.5, "y": 0}, "m_AnchorMax": {"x": 0.5, "y": 0},
                   "m_AnchoredPosition": {"x": x, "y": 110}, "m_SizeDelta": {"x": 160, "y": 160}}},
                      {"class": "CanvasRenderer"},
                      script("DivivUvozev.UI.Image", {"m_Sprite": ref(sprite_id(name)),
                                                      "m_Color": {"r": 1, "g": 1, "b": 1, "a": 1}}, id=image),
                      script(behaviour, id=id),
                      script("DivivUvozev.UI.Button", {"m_TargetGraphic": ref(image), "m_OnClick": {
                          "m_PersistentCalls": {"m_Calls": [{"m_Target": ref(id), "m_MethodName": "OnClick",
                                                             "m_Mode": 1, "m_CallState": 2}]}}})],
               layer=UI_LAYER)


def popup_camera():
    """Draws the popups made in the levels' pixel space (the settings popup) over the map.

    It sees only the slab z = -7.5 .. -5 where those popups lie: the map's
    layer (z = 0) and the kit's message box (z = -8 and nearer the camera),
    whose corners reach into this view, stay out of it."""
    return obj("PopupCamera", [at(768, 1024, -10),
                               {"class": "Camera", "fields": {"orthographic": True, "orthographic size": 1024,
                                                              "m_Depth": 2, "m_ClearFlags": 3,
                                                              "near clip plane": 2.5, "far clip plane": 5,
                                                              "m_CullingMask": {"m_Bits": 1}}}])


def debug_panel():
    """The developer panel on the fixed foreground: one button an action, shown in debug mode only."""
    buttons = []
    for i, action in enumerate(DEBUG_ACTIONS):
        label = obj("Label", [at(0, 0, -0.1),
                              {"class": "MeshRenderer", "fields": {"m_SortingOrder": 12,
                                                                   "m_Materials": [ref("builtinFontMaterial")]}},
                              {"class": "TextMesh", "fields": {"m_Text": action, "m_CharacterSize": 0.06,
                                                               "m_Anchor": 4, "m_Alignment": 1, "m_FontSize": 64,
                                                               "m_Color": {"rgba": 4294967295}}}],
                    layer=FOREGROUND_LAYER)
        buttons.append(obj(action, [at(0, -0.6 * i), renderer("DebugButton", 11),
                                    {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 1.6, "y": 0.4}}},
                                    script("GCButton", {"action": action})], [label], layer=FOREGROUND_LAYER))
    return obj("DebugUI", [at(-VIEW_HALF_WIDTH + 1.0, VIEW_HALF_HEIGHT - 1.4), script("ActivateIfDebug")], buttons,
               layer=FOREGROUND_LAYER)


def scene():
    bottom, top = map_bounds()
    all_but_foreground = 0xFFFFFFFF & ~(1 << FOREGROUND_LAYER)
    objects = [
        obj("Main Camera", [at(0, 0, -10),
                            {"class": "Camera", "id": "mapSceneCamera",
                             "fields": {"orthographic": True, "orthographic size": VIEW_HALF_HEIGHT,
                                        "m_CullingMask": {"m_Bits": all_but_foreground}}},
                            script("ZQUCameraAspectRatio"),
                            script("CameraGestureMovment", {"mapObject": ref("mapSceneMap")}),
                            script("PinchZoom")], tag="MainCamera"),
        obj("ForeGround Camera", [at(0, 0, -10),
                                  {"class": "Camera", "fields": {"orthographic": True,
                                                                 "orthographic size": VIEW_HALF_HEIGHT,
                                                                 "m_Depth": 1, "m_ClearFlags": 3,
                                                                 "m_CullingMask": {"m_Bits": 1 << FOREGROUND_LAYER}}}]),
        popup_camera(),
        obj("Banner", [at(0, VIEW_HALF_HEIGHT - 0.32, 0, (3.0, 1.0)), renderer("Banner", 10),
                       {"class": "BoxCollider2D", "fields": {"m_Size": {"x": 5.12, "y": 0.64}}}],
            layer=FOREGROUND_LAYER),
        obj("Map", [at(0, 0, 5),
                    {"class": "BoxCollider", "fields": {
                        "m_Center": {"x": 0, "y": round((bottom + top) / 2, 4), "z": 0},
                        "m_Size": {"x": 2 * VIEW_HALF_WIDTH, "y": round(top - bottom, 4), "z": 1}}},
                    script("MapController", {"playerMovementSc": ref("mapSceneMarkMove"),
                                             "_camera": ref("mapSceneCamera")}),
                    script("BrenvikRuvov.Map.MapView")], id="mapSceneMap"),
        obj("MapPlayerMark", [at(0, FIRST_SPOT_Y, -1), renderer("MarkJory", 6),
                              script("MapPlayerMark", {"jorySprite": ref(sprite_id("MarkJory")),
                                                       "duvurSprite": ref(sprite_id("MarkDuvur"))}),
                              script("MapPlayerViewZoomAnim", {"mapObject": ref("mapSceneMap")},
                                     id="mapSceneMarkMove")], tag="MapPlayerMark"),
        obj("EventSystem", [script("DivivUvozev.EventSystems.EventSystem"),
                            script("DivivUvozev.EventSystems.TouchInputModule")]),
        hud_canvas(),
        debug_panel(),
    ]
    objects += ground_tiles(bottom, top)
    objects += [level_spot(level) for level in range(1, LEVELS + 1)]
    objects += [gate_object(number, level) for number, level in GATES]
    objects.append(obj("MapMusic", [{"class": "Transform"}, script("SceneMusic", {"music": ref("music_mapClip")})]))
    # One top-level object a line: a hundred spots stay a file one can page through.
    return '{"objects": [\n' + ",\n".join(json.dumps(o) for o in objects) + "\n]}\n"


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    with open(os.path.join(content, "Images", "MapScene.png"), "wb") as f:
        f.write(draw().png())
    os.makedirs(os.path.join(content, "Resources", "MapScene"), exist_ok=True)
    with open(os.path.join(content, "Resources", "MapScene", "MapSceneArt.json"), "w") as f:
        f.write(assets())
    with open(os.path.join(content, "Scenes", "MapScene.json"), "w") as f:
        f.write(scene())


if __name__ == "__main__":
    main()
