#pragma once
// MapStoreButton: the map's store button; its click opens the upgrade store
// (the GUI prefab "UpgradesStore") over the map.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MapStoreButton : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kStorePrefab = "UpgradesStore";

    void OnClick();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapStoreButton>& b);
};
