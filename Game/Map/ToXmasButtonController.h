#pragma once
// ToXmasButtonController: the button of the "ToXmasPopup" popup that enters
// the seasonal map. It is locked (not interactable, lockedSprite shown) until
// the world map's open level is above LevelToComplete; a tap loads "XmasMap"
// and removes the popup.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/UI/Controls/Button.h"

class ToXmasButtonController : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Sprite> lockedSprite;
    Ref<DivivUvozev::UI::Button> button;
    Ref<DivivUvozev::GameObject> root;
    int32_t LevelToComplete = 15;

    // The seasonal map is open once the open, unfinished level is past the given one.
    static bool IsUnlocked(int32_t maxOpenNoneFinishedLevel, int32_t levelToComplete)
    {
        return maxOpenNoneFinishedLevel > levelToComplete;
    }

    void Start();
    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToXmasButtonController>& b);
};
