/*
 * Shows a popup from its prefab name and works out from its level settings whether it is due;
 * showing does not check the due rule, so the caller has to ask first.
 */
#include "Game/Screens/PopupDefinition.h"

#include "Game/Screens/InstantiateGUIPrefab.h"

void PopupDefinition::ShowPopup() { InstantiateGUIPrefab::CreatePrefab(PrefabName); }

bool PopupDefinition::IsDueAtLevel(int32_t level) const
{
    // The cycle test also keeps the remainder below from dividing by zero.
    if (level < MinLevelToShow || PopupLevelCycle == 0)
        return false;
    // With a minimum of 5, a cycle of 4 and an offset of 1, levels 7, 11 and 15 are due; level 3
    // fits the cycle too but lies below the minimum.
    return (level + PopupCycleOffset) % PopupLevelCycle == 0;
}

void PopupDefinition::DescribeScriptClass(ScriptRuntime::ClassBuilder<PopupDefinition>& b)
{
    using P = PopupDefinition;
    b.Name("", "PopupDefinition")
        .Field("PrefabName", &P::PrefabName, ScriptRuntime::kFieldPublic)
        .Field("MinLevelToShow", &P::MinLevelToShow, ScriptRuntime::kFieldPublic)
        .Field("PopupLevelCycle", &P::PopupLevelCycle, ScriptRuntime::kFieldPublic)
        .Field("PopupCycleOffset", &P::PopupCycleOffset, ScriptRuntime::kFieldPublic)
        .Field("OncePerSession", &P::OncePerSession, ScriptRuntime::kFieldPublic)
        .Field("Facebook", &P::Facebook, ScriptRuntime::kFieldPublic)
        .Method<&P::ShowPopup>("ShowPopup");
}
