#pragma once
// MapGatePopUp1OpenButton: a gate popup's button that sets the persistency
// key last checked, which opens its gate.
#include "Game/Map/MapGatePersistencyKey.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapGatePopUp1OpenButton : public DivivUvozev::MonoBehaviour
{
public:
    void OnMouseDown() { BrenvikRuvov::Map::MapGatePersistencyKey::OpenKey(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGatePopUp1OpenButton>& b)
    {
        b.Name("", "MapGatePopUp1OpenButton")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&MapGatePopUp1OpenButton::OnMouseDown>("OnMouseDown");
    }
};
