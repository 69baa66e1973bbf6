#pragma once
// MapGateEnrollButton: the gate popup's button that lets the player past
// the blocking gate: reports the gate's opening, has the map controller
// move the mark past it, and closes the popup.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapGateEnrollButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    void OnMouseUpAsButton();
    // The gate number reported for a level index counted from 0: (index + 1) / 10, whole.
    static int32_t GateNumberForLevel(int32_t levelIndex) { return (levelIndex + 1) / 10; }
    // The gate-open analytics event for the current level.
    static void ReportGateOpen();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateEnrollButton>& b);
};
