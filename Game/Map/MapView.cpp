/*
 * Holds the map scene back until the level service reports itself initialized. Awake caches the
 * map that LevelsReady reads, so it must run before Start. If the levels are not ready, Start
 * hands over to a coroutine that polls and then reloads the scene.
 */
#include "Game/Map/MapView.h"

#include "Game/Kit/ZQUOverLayMsg.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace BrenvikRuvov::Map
{
void MapView::Awake()
{
    ZQUOverLayMsg::Instance()->Hide();
    _map = Map::Instance();
}

// A missing map or level service counts as not ready, so the wait goes on instead of failing.
bool MapView::LevelsReady() const
{
    const ILevelService* levels = _map.Get() ? _map->LevelService() : nullptr;
    return levels && levels->Initialized();
}

void MapView::Start()
{
    // This test also ends the reload cycle: after the reload the levels are ready, and no new
    // coroutine starts.
    if (!LevelsReady())
        StartCoroutine(waitForLevelServiceInitializationCoro());
}

Ref<System::Collections::IEnumerator> MapView::waitForLevelServiceInitializationCoro()
{
    ZQUOverLayMsg::Instance()->Show(System::String::New("Loading ... "));
    // Readiness is tested before each pause, so levels that are already known cause no delay.
    while (!LevelsReady())
        co_yield DivivUvozev::WaitForSeconds::New(kCheckSeconds);
    ZQUOverLayMsg::Instance()->Hide();
    DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevel());
}

void MapView::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapView>& b)
{
    using C = MapView;
    b.Name("BrenvikRuvov.Map", "MapView")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("mapPositionsFileName", &C::mapPositionsFileName)
        .Field("xmlButtonNamePrefix", &C::xmlButtonNamePrefix)
        .Field("xmlGateNamePrefix", &C::xmlGateNamePrefix)
        .Field("buttonPrefab", &C::buttonPrefab)
        .Field("gatePrefab", &C::gatePrefab)
        .Field("_map", &C::_map, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::waitForLevelServiceInitializationCoro>("waitForLevelServiceInitializationCoro");
}
} // namespace BrenvikRuvov::Map
