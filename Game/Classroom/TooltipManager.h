#pragma once
// TooltipManager: decides which tutorial tooltip the current level may
// show. Here only the notice the level controller gives at each level start.
#include "Game/Kit/ZQUSingleton.h"

class TooltipManager : public ZQUSingleton<TooltipManager>
{
public:
    void OnLevelLoaded() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TooltipManager>& b)
    {
        b.Name("", "TooltipManager")
            .Base<ZQUSingleton<TooltipManager>>()
            .template Method<&TooltipManager::OnLevelLoaded>("OnLevelLoaded");
    }
};
