#pragma once
// PopupDefinition: one social popup as the scene lists it for the social
// popup controller: its GUI prefab (which also names its never-show
// preference), the lowest open level and the level cycle it shows on, and
// whether it shows once a session and only to players not on the social
// network.
#include <cstdint>

#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class PopupDefinition : public System::Object
{
public:
    Ref<System::String> PrefabName;
    int32_t MinLevelToShow = 0;
    int32_t PopupLevelCycle = 0;
    int32_t PopupCycleOffset = 0;
    bool OncePerSession = false;
    bool Facebook = false;

    void ShowPopup();
    // True at the levels of the cycle from MinLevelToShow on; a cycle of 0 is never due.
    bool IsDueAtLevel(int32_t level) const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupDefinition>& b);
};
