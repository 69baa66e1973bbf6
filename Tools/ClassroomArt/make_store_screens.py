#!/usr/bin/env python3
"""Writes the store screens' interface prefabs into Content/Resources/Prefabs/GUI:
"Store" (the coin store: its two tabs, "PanelsRoot", "bg" and a close
button), "UpgradesStore" (five power-up panels with their level bars, buy
buttons, the tutorial arrow and the close and next buttons),
"StoreTutorialOverlay" and "NewPowerup". They use the sprites of
make_store_art.py.

Layouts are in canvas units of the game's 1536x2048 reference canvas, origin
at the centre, y up. Every object id starts with the prefab's own prefix, so
ids stay unique across the content. The output is deterministic.
"""
import json
import os
import sys

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
INK = {"r": 0.16, "g": 0.16, "b": 0.24, "a": 1}
POWER_UPS = [  # member name, panel field, y of its panel
    ("Ghost", "ghostPanel", 560),
    ("Teleport", "skatesPanel", 280),
    ("FreezeTime", "freezePanel", 0),
    ("Abduction", "abductionPanel", -280),
    ("Candy", "candyPanel", -560),
]
BAR_COUNT = 5


def ref(name):
    return {"ref": name}


def sprite(name):
    return ref("store" + name + "Sprite")


def rect(x=0, y=0, w=0, h=0, stretch=False):
    if stretch:
        return {"class": "RectTransform", "fields": {"m_AnchorMin": {"x": 0, "y": 0}, "m_AnchorMax": {"x": 1, "y": 1},
                                                     "m_SizeDelta": {"x": 0, "y": 0}}}
    return {"class": "RectTransform", "fields": {"m_AnchoredPosition": {"x": x, "y": y}, "m_SizeDelta": {"x": w, "y": h}}}


def anchored(anchor, x, y, w, h):
    """A rect held at one anchor point of its parent (a screen corner, say)."""
    return {"class": "RectTransform", "fields": {"m_AnchorMin": anchor, "m_AnchorMax": anchor,
                                                 "m_AnchoredPosition": {"x": x, "y": y},
                                                 "m_SizeDelta": {"x": w, "y": h}}}


def music_while_shown():
    """The store's own track, heard over the running music while the store is open."""
    return {"class": "MonoBehaviour", "script": "MusicWhileShown", "fields": {"music": ref("music_storeClip")}}


def node(name, components, children=None, active=True, oid=None):
    obj = {"class": "GameObject", "name": name, "layer": 5, "components": components}
    if oid:
        obj["id"] = oid
    if not active:
        obj["active"] = False
    if children:
        obj["children"] = children
    return obj


def image(sprite_ref, color=None, oid=None):
    comp = {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Image",
            "fields": {"m_Sprite": sprite_ref, "m_Color": color or WHITE}}
    if oid:
        comp["id"] = oid
    return comp


def text(value, size=56, oid=None, color=None):
    comp = {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Text",
            "fields": {"m_Text": value, "m_Color": color or INK,
                       "m_FontData": {"m_Font": ref("builtinFont"), "m_FontSize": size, "m_Alignment": 4}}}
    if oid:
        comp["id"] = oid
    return comp


def outline(oid=None):
    comp = {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Outline",
            "fields": {"m_EffectColor": {"r": 0, "g": 0, "b": 0, "a": 0.5}, "m_EffectDistance": {"x": 2, "y": -2}}}
    if oid:
        comp["id"] = oid
    return comp


def call(target, method, argument=None):
    """A click's stored call: no argument (mode 1) or one string (mode 5)."""
    stored = {"m_Target": ref(target), "m_MethodName": method, "m_Mode": 1, "m_CallState": 2}
    if argument is not None:
        stored["m_Mode"] = 5
        stored["m_Arguments"] = {"m_StringArgument": argument}
    return stored


def button(graphic, calls, oid=None):
    comp = {"class": "MonoBehaviour", "script": "DivivUvozev.UI.Button",
            "fields": {"m_TargetGraphic": ref(graphic), "m_OnClick": {"m_PersistentCalls": {"m_Calls": calls}}}}
    if oid:
        comp["id"] = oid
    return comp


def close_button(prefix, name, popup, x, y, w, h, sprite_name, label=None):
    """A button that closes (destroys) the screen `popup`."""
    graphic, closer = prefix + name + "Image", prefix + name + "Closer"
    children = [node("Label", [rect(stretch=True), {"class": "CanvasRenderer"}, text(label, 64)])] if label else None
    return node(name, [rect(x, y, w, h), {"class": "CanvasRenderer"}, image(sprite(sprite_name), oid=graphic),
                       {"class": "MonoBehaviour", "id": closer, "script": "PopupButton",
                        "fields": {"containingPopup": ref(popup)}},
                       button(graphic, [call(closer, "ClosePopup")])],
                children, oid=prefix + name)


def prefab(root):
    return json.dumps({"objects": [root]}, indent=1) + "\n"


# --- The coin store ---------------------------------------------------------------------------------------------

def pack(prefix, name, x, y, icon, amount_id):
    return node(name, [rect(x, y, 300, 300)], [
        node("Icon", [rect(0, 40, 200, 200), {"class": "CanvasRenderer"}, image(sprite(icon))]),
        node("Amount", [rect(0, -110, 300, 80), {"class": "CanvasRenderer"}, text("0", 56, prefix + amount_id)]),
    ])


def coin_store():
    p = "store"
    controller = {"class": "MonoBehaviour", "id": p + "Controller", "script": "StoreController",
                  "fields": {"SmallCoinsAmountText": ref(p + "SmallCoinsText"),
                             "LargeCoinsAmountText": ref(p + "LargeCoinsText"),
                             "SmallExcusesAmountText": ref(p + "SmallExcusesText"),
                             "LargeExcusesAmountText": ref(p + "LargeExcusesText"),
                             "FreeCoinsAmountText": ref(p + "FreeCoinsText"),
                             "FreeCoinsImage": ref(p + "FreeCoinsImage"),
                             "FreeCoinsPriceText": ref(p + "FreeCoinsLabel")}}
    free = node("FreeCoins", [rect(0, -220, 400, 160), {"class": "CanvasRenderer"},
                              image(sprite("FreeCoins"), oid=p + "FreeCoinsImage"),
                              button(p + "FreeCoinsImage", [call(p + "Controller", "FreeCoins")])], [
        node("Label", [rect(0, 20, 400, 80), {"class": "CanvasRenderer"},
                       text("Watch a video", 48, p + "FreeCoinsLabel", WHITE), outline()]),
        node("Amount", [rect(0, -40, 400, 60), {"class": "CanvasRenderer"}, text("150", 48, p + "FreeCoinsText")]),
    ])
    coins = node("CoinsPanel", [rect(0, 250, 1100, 700), {"class": "CanvasRenderer"}, image(sprite("TabFrame"))], [
        pack(p, "SmallCoins", -300, 120, "CoinPack", "SmallCoinsText"),
        pack(p, "LargeCoins", 300, 120, "BigCoinPack", "LargeCoinsText"),
        free,
    ], oid=p + "CoinsPanel")
    excuses = node("ExcusesPanel", [rect(0, -500, 1100, 500), {"class": "CanvasRenderer"}, image(sprite("TabFrame"))], [
        pack(p, "SmallExcuses", -300, 0, "ExcusePack", "SmallExcusesText"),
        pack(p, "LargeExcuses", 300, 0, "BigExcusePack", "LargeExcusesText"),
    ], oid=p + "ExcusesPanel")
    return node("Store", [rect(stretch=True), {"class": "CanvasRenderer"},
                          image(sprite("Dim"), {"r": 0, "g": 0, "b": 0, "a": 0.6}), controller,
                          music_while_shown()], [
        node("bg", [rect(0, 0, 1300, 1900), {"class": "CanvasRenderer"}, image(sprite("StoreFrame"))]),
        coins,
        excuses,
        node("PanelsRoot", [rect(stretch=True)]),
        close_button(p, "Close", p + "Root", 600, 900, 120, 120, "Close"),
    ], oid=p + "Root")


# --- The upgrade store ------------------------------------------------------------------------------------------

def upgrade_panel(p, member, y):
    q = p + member
    bars = [node("Bar%d" % (i + 1), [rect(-160 + i * 80, 0, 48, 80), {"class": "CanvasRenderer"},
                                     image(sprite("BarOff"), oid=q + "Bar%d" % (i + 1))]) for i in range(BAR_COUNT)]
    fields = {"bars": ref(q + "Bars"), "PriceText": ref(q + "Price"), "ItemDescriptionText": ref(q + "Description"),
              "BuyButton": ref(q + "Buy"), "Icon": ref(q + "Lock"),
              "LockedButton": sprite("BuyLocked"), "UnlockedButton": sprite("BuyUnlocked")}
    return node(member + "Panel", [rect(0, y, 1200, 240), {"class": "CanvasRenderer"}, image(sprite("UpgradePanel")),
                                   {"class": "MonoBehaviour", "id": q + "Panel", "script": "UpgradePanelControl",
                                    "fields": fields}], [
        node("Icon", [rect(-480, 0, 160, 160), {"class": "CanvasRenderer"}, image(sprite(member + "Icon"),
                                                                                   oid=q + "IconImage"),
                      {"class": "MonoBehaviour", "id": q + "Lock", "script": "LockablePowerup",
                       "fields": {"LockedSprite": sprite(member + "LockedIcon"),
                                  "UnlockedSprite": sprite(member + "Icon"), "image": ref(q + "IconImage")}}]),
        node("Description", [rect(-100, 45, 560, 120), {"class": "CanvasRenderer"}, text("", 36, q + "Description")]),
        node("Bars", [rect(-100, -60, 400, 80),
                      {"class": "MonoBehaviour", "id": q + "Bars", "script": "UpgradeBarControl",
                       "fields": {"offSprite": sprite("BarOff"), "onSprite": sprite("BarOn"),
                                  "Bars": [ref(q + "Bar%d" % (i + 1)) for i in range(BAR_COUNT)]}}], bars),
        node("Buy", [rect(420, 0, 280, 140), {"class": "CanvasRenderer"},
                     image(sprite("BuyUnlocked"), oid=q + "BuyImage"),
                     button(q + "BuyImage", [call(p + "Controller", "UpgradeBought", member)], q + "Buy")], [
            node("Price", [rect(stretch=True), {"class": "CanvasRenderer"}, text("", 56, q + "Price", WHITE),
                           outline()]),
        ]),
    ])


def upgrade_store():
    p = "upgrades"
    fields = {field: ref(p + member + "Panel") for member, field, _ in POWER_UPS}
    fields["tutorial"] = ref(p + "Tutorial")
    panels = [upgrade_panel(p, member, y) for member, _, y in POWER_UPS]
    tutorial = node("Tutorial", [rect(stretch=True),
                                 {"class": "MonoBehaviour", "id": p + "Tutorial", "script": "UpgradeStoreTutorial",
                                  "fields": {"xButton": ref(p + "XButton"), "tutArrow": ref(p + "Arrow")}}], [
        node("Arrow", [rect(420, 720, 96, 120), {"class": "CanvasRenderer"}, image(sprite("Arrow"))],
             active=False, oid=p + "Arrow"),
    ])
    return node("UpgradesStore", [rect(stretch=True), {"class": "CanvasRenderer"},
                                  image(sprite("Dim"), {"r": 0, "g": 0, "b": 0, "a": 0.6}),
                                  {"class": "MonoBehaviour", "id": p + "Controller", "script": "UpgradeStoreController",
                                   "fields": fields}, music_while_shown(),
                                  {"class": "MonoBehaviour", "script": "UpgraeStoreInLevel",
                                   "fields": {"nextBtn": ref(p + "NextButton")}}], [
        node("Frame", [rect(0, 0, 1300, 1700), {"class": "CanvasRenderer"}, image(sprite("StoreFrame"))]),
        *panels,
        tutorial,
        node("CoinsButton", [rect(-500, 780, 240, 120), {"class": "CanvasRenderer"},
                             image(sprite("BuyUnlocked"), oid=p + "CoinsButtonImage"),
                             {"class": "MonoBehaviour", "id": p + "CoinsOpener", "script": "OpenStore"},
                             button(p + "CoinsButtonImage", [call(p + "CoinsOpener", "Coins")])], [
            node("Icon", [rect(-70, 0, 90, 90), {"class": "CanvasRenderer"}, image(sprite("CoinPack"))]),
            node("Label", [rect(40, 0, 140, 100), {"class": "CanvasRenderer"}, text("+", 72, color=WHITE), outline()]),
        ]),
        close_button(p, "XButton", p + "Root", 580, 780, 120, 120, "Close"),
        close_button(p, "NextButton", p + "Root", 0, -780, 400, 120, "BuyUnlocked", "Next"),
    ], oid=p + "Root")


# --- The tutorial overlay and the new power-up popup --------------------------------------------------------------

def tutorial_overlay():
    """A hint above the map's store button, its arrow pointing down at the button. Tapping the hint or the
    store button under it starts the store tutorial, hides the hint with its arrow and opens the upgrade store;
    the store's first purchase destroys the overlay. The rest of the screen (the level path, the mark) stays
    free and takes its own taps."""
    p = "storeTutorial"
    start = [call(p + "Controller", "SetTutorial"),
             {"m_Target": ref(p + "Hint"), "m_MethodName": "SetActive", "m_Mode": 6,
              "m_Arguments": {"m_BoolArgument": False}, "m_CallState": 2},
             call(p + "Opener", "OnClick")]
    corner = {"x": 1, "y": 0}
    return node("StoreTutorialOverlay", [rect(stretch=True),
                                         {"class": "MonoBehaviour", "id": p + "Controller",
                                          "script": "UpgradeStoreTutorialController"},
                                         {"class": "MonoBehaviour", "id": p + "Opener",
                                          "script": "MapStoreButton"}], [
        # Over the map's store button (bottom right, 200 x 200 at 140, 140 from the corner), seen through.
        node("StoreButtonCatcher", [anchored(corner, -140, 140, 200, 200), {"class": "CanvasRenderer"},
                                    image(sprite("Dim"), {"r": 0, "g": 0, "b": 0, "a": 0}, oid=p + "CatcherImage"),
                                    button(p + "CatcherImage", start)]),
        node("Hint", [anchored(corner, -250, 580, 420, 300), {"class": "CanvasRenderer"},
                      image(sprite("PopupFrame"), oid=p + "HintImage"), button(p + "HintImage", start)], [
            node("Text", [rect(0, 0, 380, 260), {"class": "CanvasRenderer"},
                          text("Spend your coins on upgrades!", 56)]),
            node("Arrow", [rect(110, -230, 96, 120), {"class": "CanvasRenderer"}, image(sprite("Arrow"))]),
        ], oid=p + "Hint"),
    ])


def new_powerup_popup():
    p = "newPowerup"
    icons = {"SkateIcon": "Teleport", "AbdcutionIcon": "Abduction", "FreezeIcon": "FreezeTime", "GhostIcon": "Ghost",
             "CandyIcon": "Candy"}
    fields = {field: sprite(member + "Icon") for field, member in icons.items()}
    fields.update({"upgradeIcon": ref(p + "Icon"), "upgradeText": ref(p + "Title"), "moreInfoText": ref(p + "Info")})
    return node("NewPowerup", [rect(stretch=True), {"class": "CanvasRenderer"},
                               image(sprite("Dim"), {"r": 0, "g": 0, "b": 0, "a": 0.6}),
                               {"class": "MonoBehaviour", "script": "NewUpgradePopup", "fields": fields},
                               {"class": "MonoBehaviour", "script": "JingleWhenShown",
                                "fields": {"jingle": ref("music_new_powerupClip")}}], [
        node("Frame", [rect(0, 0, 1000, 700), {"class": "CanvasRenderer"}, image(sprite("PopupFrame"))], [
            node("Title", [rect(0, 250, 900, 100), {"class": "CanvasRenderer"}, text("", 72, p + "Title")]),
            node("Icon", [rect(0, 50, 240, 240), {"class": "CanvasRenderer"}, image(sprite("GhostIcon"), oid=p + "Icon")]),
            node("Info", [rect(0, -150, 900, 100), {"class": "CanvasRenderer"}, text("", 56, p + "Info")]),
        ]),
        close_button(p, "Close", p + "Root", 450, 300, 120, 120, "Close"),
    ], oid=p + "Root")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Content")
    folder = os.path.join(content, "Resources", "Prefabs", "GUI")
    os.makedirs(folder, exist_ok=True)
    for name, root in (("Store", coin_store()), ("UpgradesStore", upgrade_store()),
                       ("StoreTutorialOverlay", tutorial_overlay()), ("NewPowerup", new_powerup_popup())):
        with open(os.path.join(folder, name + ".json"), "w") as f:
            f.write(prefab(root))


if __name__ == "__main__":
    main()
