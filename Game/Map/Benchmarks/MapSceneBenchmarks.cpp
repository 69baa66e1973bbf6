// The map scene's frame: 100 level spots (button, badge, stars, picture), 9
// gates, the mark and the dragging camera held still, once every view has
// drawn, and while the views still poll for a level service that is not
// there, beside the same player's frame of an empty scene. A flick's
// inertia frame (re-armed each time by the release that starts it) beside
// moving the camera directly; and the whole map frame while a flick glides
// beside the same map frame held still.
#include <benchmark/benchmark.h>

#include <string>

#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Game/Map/Testing/PlainDecorationService.h"
#include "Game/Map/CameraGestureMovment.h"
#include "Game/Map/IDecorationService.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGateView.h"
#include "Game/Map/MapLevelButtonView.h"
#include "Game/Map/MapLevelDecorationView.h"
#include "Game/Map/MapLevelItemView.h"
#include "Game/Map/MapLevelScoreView.h"
#include "Game/Map/MapLevelStarsView.h"
#include "Game/Map/MapPlayerViewZoomAnim.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Map/PinchZoom.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Physics/BoxCollider.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using namespace BrenvikRuvov::Map;
using DivivUvozev::GameObject;
using System::String;

using MapBenchNoPictures = PlainDecorationService;

Ref<GameObject> MapBenchChild(const std::string& name, const Ref<GameObject>& parent)
{
    Ref<GameObject> made = GameObject::New(String::New(name));
    made->transform()->set_parent(parent->transform());
    made->AddComponent<DivivUvozev::SpriteRenderer>();
    return made;
}

void MapBenchSpot(int32_t level)
{
    Ref<GameObject> spot = GameObject::New(String::New("LevelItem" + std::to_string(level)));
    spot->AddComponent<MapLevelItemView>()->levelNumber = level;
    Ref<GameObject> button = MapBenchChild("Button", spot);
    button->AddComponent<MapLevelButtonView>()->SetLevelNumber(level);
    MapBenchChild("Badge", button)->AddComponent<MapLevelScoreView>();
    Ref<GameObject> stars = GameObject::New(String::New("Stars"));
    stars->transform()->set_parent(button->transform());
    for (int i = 0; i < 3; ++i)
        MapBenchChild("Star", stars);
    stars->AddComponent<MapLevelStarsView>();
    MapBenchChild("Decoration", spot)->AddComponent<MapLevelDecorationView>();
}

// The engine object behind a script wrapper.
template <class T>
T& MapBenchEngineObject(const DivivUvozev::Object& wrapper)
{
    T* object = dynamic_cast<T*>(Object::IDToPointer(wrapper.GetInstanceID()));
    RUVOV_ASSERT(object);
    return *object;
}

// The map scene's objects, made in the running test player: its camera
// orthographic and its map box the shipped scene's, so a flick glides.
Ref<CameraGestureMovment> MapBenchScene()
{
    Ref<GameObject> map = GameObject::New(String::New("Map"));
    BoxCollider& box = MapBenchEngineObject<BoxCollider>(*map->AddComponent(String::New("BoxCollider")));
    box.SetCenter({0, 92.88f, 0});
    box.SetSize({15.36f, 206.24f, 1});
    map->transform()->set_position({0, 0, 5});
    Ref<GameObject> camera = GameObject::New(String::New("Main Camera"));
    camera->set_tag(String::New("MainCamera"));
    Ref<DivivUvozev::Camera> view = camera->AddComponent<DivivUvozev::Camera>();
    MapBenchEngineObject<Camera>(*view).SetOrthographic(true);
    view->set_orthographicSize(10.24f);
    camera->transform()->set_position({0, 0, -10});
    Ref<CameraGestureMovment> gesture = camera->AddComponent<CameraGestureMovment>();
    gesture->mapObject = map;
    camera->AddComponent<PinchZoom>();
    Ref<GameObject> mark = GameObject::New(String::New("MapPlayerMark"));
    mark->SetActive(false);
    mark->AddComponent<MapPlayerViewZoomAnim>()->mapObject = map;
    mark->SetActive(true);
    for (int32_t level = 1; level <= 100; ++level)
        MapBenchSpot(level);
    for (int32_t gate = 2; gate <= 10; ++gate)
    {
        Ref<GameObject> object = GameObject::New(String::New("Gate" + std::to_string(gate)));
        object->AddComponent<DivivUvozev::SpriteRenderer>();
        object->AddComponent<MapGateView>()->gateNum = gate;
    }
    return gesture;
}

struct MapBenchServices
{
    PersistenceMapServices levels;
    MapBenchNoPictures pictures;
    void Register(bool withLevels)
    {
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        for (int32_t level = 1; level <= 40; ++level)
            pm->Levels->Add(MakeRef<Level>(level, 1, 1 + level % 4, level % 4));
        Ref<Map> map = Map::Instance();
        map->set_PlayerService(&levels);
        map->set_LevelService(withLevels ? &levels : nullptr);
        map->set_DecorationService(&pictures);
    }
    ~MapBenchServices()
    {
        Ref<Map> map = Map::Instance();
        map->set_PlayerService(nullptr);
        map->set_LevelService(nullptr);
        map->set_DecorationService(nullptr);
    }
};

// A finger held down on the map for 0.2 s; the point whose release ends
// the flick upward.
DivivUvozev::Vector3 PressForAFlick(KitScene& scene, CameraGestureMovment& gesture)
{
    DivivUvozev::Touch press;
    press.m_Position = {120, 600};
    gesture.TouchBegan(press);
    scene.StepFrames(12);
    return {120, 300, 0};
}

void BM_MapSceneFrame(benchmark::State& state, bool drawn)
{
    InKitScene(state, [&](KitScene& scene) {
        MapBenchServices services;
        services.Register(drawn);
        MapBenchScene();
        scene.StepFrames(2);  // Start, and the views' first look at the services
        RunCountingAllocations(state, [&] { scene.StepFrames(1); });
    });
}

void BM_EmptySceneFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        scene.StepFrames(2);
        RunCountingAllocations(state, [&] { scene.StepFrames(1); });
    });
}

void BM_FlickInertiaFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<CameraGestureMovment> gesture = MapBenchScene();
        scene.StepFrames(2);
        const DivivUvozev::Vector3 release = PressForAFlick(scene, *gesture);
        RunCountingAllocations(state, [&] {
            gesture->CheckSwipe(release);
            gesture->Update();
        });
    });
}

// The release alone, which the inertia frame above re-runs each time.
void BM_FlickRelease(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<CameraGestureMovment> gesture = MapBenchScene();
        scene.StepFrames(2);
        const DivivUvozev::Vector3 release = PressForAFlick(scene, *gesture);
        RunCountingAllocations(state, [&] { gesture->CheckSwipe(release); });
    });
}

void BM_MoveCameraDirectly(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<CameraGestureMovment> gesture = MapBenchScene();
        scene.StepFrames(2);
        Ref<DivivUvozev::Transform> camera = gesture->transform();
        RunCountingAllocations(state, [&] { camera->Translate(0, 0.01f, 0); });
    });
}

// The map scene's frame (rendering off) with the camera gliding: each frame
// is re-armed by the release of a 0.2 s flick, so the glide never runs out.
void BM_MapFrameWhileFlicking(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        MapBenchServices services;
        services.Register(true);
        Ref<CameraGestureMovment> gesture = MapBenchScene();
        scene.StepFrames(2);
        const DivivUvozev::Vector3 release = PressForAFlick(scene, *gesture);
        RunCountingAllocations(state, [&] {
            gesture->CheckSwipe(release);
            scene.StepFrames(1);
        });
    });
}

void BM_MapFrameStill(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        MapBenchServices services;
        services.Register(true);
        MapBenchScene();
        scene.StepFrames(14);
        RunCountingAllocations(state, [&] { scene.StepFrames(1); });
    });
}

BENCHMARK_CAPTURE(BM_MapSceneFrame, AllViewsDrawn, true);
BENCHMARK_CAPTURE(BM_MapSceneFrame, ViewsPolling, false);
BENCHMARK(BM_EmptySceneFrame);
BENCHMARK(BM_FlickInertiaFrame);
BENCHMARK(BM_FlickRelease);
BENCHMARK(BM_MoveCameraDirectly);
BENCHMARK(BM_MapFrameWhileFlicking);
BENCHMARK(BM_MapFrameStill);
} // namespace
