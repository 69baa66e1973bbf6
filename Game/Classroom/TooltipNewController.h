#pragma once
// TooltipNewController: the level's tooltip placer, on the level
// controller's object. It instantiates the tooltip's prefab from
// "Prefabs/Tooltips/", places it beside what it explains and removes it on
// request or after its time. One tooltip shows at a time; requests while one
// shows are dropped.
#include "Game/Classroom/TooltipManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Math/Vector3.h"

class TooltipNewController : public DivivUvozev::MonoBehaviour
{
public:
    using TooltipType = TooltipManager::TooltipType;

    static constexpr const char* TOOLTIPS_PREFAP_PATH = "Prefabs/Tooltips/";
    // The hero's picture gives way to the hold-to-cheat picture after this.
    static constexpr float kHoldToCheatSwapTime = 3.0f;
    static constexpr float kTimedTooltipTime = 4.0f;
    // The principal's tooltip lasts as long as he blinks at the door.
    static constexpr float kPrincipalTooltipTime = 3.0f;
    // Where the angry tooltip's arrow points at a classmate of the middle column.
    static constexpr DivivUvozev::Vector3 kMiddleColumnArrow{260, 190, 0};

    Ref<DivivUvozev::GameObject> _currentTooltip;
    bool _isVisible = false;
    DivivUvozev::Vector3 _position{};

    void ShowTooltip(TooltipType type, DivivUvozev::Vector3 position);
    void RemoveTooltip();
    // True when the point's screen x (main camera) lies left of the screen
    // width divided by 1.5.
    bool IsTooltipOnScreenLeft(DivivUvozev::Vector3 position);
    // The resource name of a tooltip's prefab (without the folder); empty
    // for kinds that have none.
    static const char* PrefabName(TooltipType type, int32_t levelNumber, bool onScreenLeft);
    // Replaces the hero's picture by the hold-to-cheat picture.
    void ShowHoldToCheatTooltip();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipNewController>& b);

private:
    void CreateTooltip(TooltipType type);
    Ref<DivivUvozev::GameObject> InstantiateTooltip(const char* name);
    void PlaceTooltip(TooltipType type);
    // Moves the shown tooltip to (x, y), keeping its own z.
    void MoveTooltipTo(float x, float y);
};
