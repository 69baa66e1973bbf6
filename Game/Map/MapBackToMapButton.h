#pragma once
// MapBackToMapButton: the back button of a map popup: closes the popup and
// asks for the gate popup again on the next map start, once passed.
#include "Game/Map/StaticGateData.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapBackToMapButton : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::GameObject> containingPopup;

    void OnMouseUpAsButton()
    {
        if (!containingPopup)
            return;
        StaticGateData::set_ShowOnlyIfPassed(true);
        Destroy(containingPopup);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapBackToMapButton>& b)
    {
        b.Name("", "MapBackToMapButton")
            .Base<DivivUvozev::MonoBehaviour>()
            .Field("containingPopup", &MapBackToMapButton::containingPopup)
            .Method<&MapBackToMapButton::OnMouseUpAsButton>("OnMouseUpAsButton");
    }
};
