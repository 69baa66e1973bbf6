#pragma once
// BrenvikRuvov.Map.MapGate1PopUpCommand: opens a gate's popup by creating
// the open or the closed popup prefab in the current scene. The popups read
// the gate state themselves.
#include "Game/Map/IMapGatePopUp.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

namespace BrenvikRuvov::Map
{
class MapGate1PopUpCommand : public System::Object, public IMapGatePopUp
{
public:
    static constexpr const char* kOpenPrefab = "Map/Prefabs/Gate1OpenPopUpPrefab";
    static constexpr const char* kClosedPrefab = "Map/Prefabs/Gate1ClosePopUpPrefab";

    Ref<System::String> _prefabPath;
    Ref<DivivUvozev::GameObject> _popUpPrefab;

    void OpenPopUp(bool isOpen, int32_t gate, int32_t level, KeyDetails* keyDetails) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGate1PopUpCommand>& b);
};
} // namespace BrenvikRuvov::Map
