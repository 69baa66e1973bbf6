#pragma once
// BrenvikRuvov.Map.MapView: the map scene's root view. Entering the map
// before the level service is ready shows "Loading ... " and checks every
// 0.2 s; once the levels are known the scene is loaded again by its build
// index, so every view starts over with them.
#include <string>
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikRuvov::Map
{
class MapView : public DivivUvozev::MonoBehaviour
{
public:
    using IEnumerator = System::Collections::IEnumerator;
    static constexpr const char* LEVEL_ITEM = "LevelItem";
    static constexpr const char* mapPositioningXmlResourcesFolderPath = "Map";
    static constexpr float kCheckSeconds = 0.2f;

    // Layout settings of the scene; the view reads none of them.
    Ref<System::String> mapPositionsFileName = System::String::New("map_final");
    Ref<System::String> xmlButtonNamePrefix = System::String::New("spot_");
    Ref<System::String> xmlGateNamePrefix = System::String::New("gate_");
    Ref<DivivUvozev::GameObject> buttonPrefab;
    Ref<DivivUvozev::GameObject> gatePrefab;

    void Awake();
    void Start();
    Ref<IEnumerator> waitForLevelServiceInitializationCoro();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapView>& b);

private:
    bool LevelsReady() const;

    Ref<Map> _map;
};
} // namespace BrenvikRuvov::Map
