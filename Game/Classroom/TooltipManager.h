#pragma once
// TooltipManager: decides which tutorial tooltip the current level may
// show. Here only the notice the level controller gives at each level
// start and the tooltip now current, which a frozen game lets through.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"

class TooltipManager : public ZQUSingleton<TooltipManager>
{
public:
    enum class TooltipType : int32_t
    {
        HoldToCheat = 0,
        BewareOfTeacher = 1,
        AngryStudents = 2,
        TapBeforeHeLeaves = 3,
        PowerUp = 4,
        TimeLimit = 5,
        Principal = 6,
        None = 7,
    };

    TooltipType CurrentTooltip = TooltipType::None;

    void OnLevelLoaded() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipManager>& b)
    {
        b.Name("", "TooltipManager")
            .Base<ZQUSingleton<TooltipManager>>()
            .Field("CurrentTooltip", &TooltipManager::CurrentTooltip,
                   ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
            .template Method<&TooltipManager::OnLevelLoaded>("OnLevelLoaded");
    }
};
