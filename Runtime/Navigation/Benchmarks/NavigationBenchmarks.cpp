// Re-carving one 250-polygon tile with two obstacles beside restoring it
// alone, and a frame of 10 agents through the navigation hook beside the
// bare crowd update it wraps.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/NavigationClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace navtest;

namespace
{
// The limit leaves room above the grid's 256 squares for the pieces that carving adds.
dtNavMeshSetup BenchSetup()
{
    dtNavMeshSetup setup = StandardSetup();
    setup.maxPolys = 4096;
    return setup;
}

// 16 x 16 squares less six: 250 polygons.
std::vector<uint8_t> TileSet250()
{
    NavBuildTile tile = GridTile(BenchSetup(), 0, 0, 16);
    tile.polys.resize(250);
    return NavMeshTileBuilder(BenchSetup()).buildTileSet({tile});
}

// Only the translation, elements 12 to 14, is written; the rest of the transform stays as
// CarveEntry sets it up. The bounds are derived from that same transform, because carving reads
// both and the two must describe one box.
CarveEntry BenchEntry(Vector3f position, Vector3f halfExtents)
{
    CarveEntry entry;
    entry.transform.m_Data[12] = position.x;
    entry.transform.m_Data[13] = position.y;
    entry.transform.m_Data[14] = position.z;
    entry.halfExtents = halfExtents;
    AABB local;
    local.m_Center = Vector3f(0, 0, 0);
    local.m_Extent = halfExtents;
    AABB world;
    TransformAABBSlow(local, entry.transform, world);
    entry.boundsMin = world.m_Center - world.m_Extent;
    entry.boundsMax = world.m_Center + world.m_Extent;
    return entry;
}

// Both entry indices are listed as changed on each pass, so no iteration gets away with less work
// than the first. The tile set stays alive for the whole loop, since each CarveTiles call reads it
// again.
void BM_RecarveTileWithTwoObstacles(benchmark::State& state)
{
    const std::vector<uint8_t> set = TileSet250();
    MeshPtr mesh(dtNavMesh::create());
    mesh->loadTileSet(set.data(), int(set.size()));
    NavMeshCarving carving;
    carving.GetEntries() = {BenchEntry({3.1f, 0, 4.2f}, {0.6f, 1, 0.4f}), BenchEntry({6.3f, 0, 5.7f}, {0.5f, 1, 0.9f})};
    const std::vector<int> changed = {0, 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(carving.CarveTiles(*mesh, set, changed));
    // Read after the loop, so it counts the polygons of the tile as last carved and costs no
    // measured time.
    state.counters["polygons"] = double(mesh->tileAt(0)->header->polyCount);
}
BENCHMARK(BM_RecarveTileWithTwoObstacles)->Unit(benchmark::kMicrosecond);

// Uses the same set and the same load as the carving benchmark, so that the two times can be
// compared directly.
void BM_ReloadTileAlone(benchmark::State& state)
{
    const std::vector<uint8_t> set = TileSet250();
    MeshPtr mesh(dtNavMesh::create());
    mesh->loadTileSet(set.data(), int(set.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->reloadTile(set.data(), int(set.size()), 0));
}
BENCHMARK(BM_ReloadTileAlone)->Unit(benchmark::kMicrosecond);

// Null until the first AgentLevel is constructed, so a benchmark must build its level before it
// calls this.
void (*gCapturedHook)() = nullptr;

// A level on a 16 x 16 grid with 10 agents walking to the far side and back.
struct AgentLevel
{
    AgentLevel()
    {
        // The benchmark library may run a function several times, and two benchmarks build levels;
        // the static keeps the environment start to once per process.
        static bool started = [] {
            ObjectTestStartup startup = MakeSceneTestStartup(
                {GetLifecycleClassImplementations(), GetTimeClassImplementations(), GetNavigationClassImplementations()});
            StartObjectTestEnvironment(startup);
            // The manager again, this time handing its hook to the benchmark.
            GetEngineHooks().installNavMeshPass = [](void (*hook)()) { gCapturedHook = hook; };
            DestroyNavMeshManager();
            CreateNavMeshManager();
            return true;
        }();
        (void)started;
        // The clock is fixed before the time manager exists. With a capture rate of 60 the step is
        // 1/60 second whatever the real speed, the same step the bare crowd benchmark passes by
        // hand.
        SetManualTimeSinceStartup(100.0);
        time = New<TimeManager>();
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        time->SetCaptureFramerate(60);
        time->Update();
        time->Update();
        asset = New<NavMesh>();
        NavBuildTile tile = GridTile(BenchSetup(), 0, 0, 16);
        asset->m_MeshData = NavMeshTileBuilder(BenchSetup()).buildTileSet({tile});
        settings = New<NavMeshSettings>();
        settings->SetNavMesh(asset);
        // The settings need their mesh and their place in the context before AwakeFromLoad runs,
        // and the agents are added only after that.
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, settings);
        settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        for (int i = 0; i < 10; ++i)
        {
            Ruvov::GameObject* object = CreateGameObject("Agent", {"Transform"});
            // Agent i starts at z = 0.5 + i and heads for z = 9.5 - i, so the paths cross: agent 0
            // walks from 0.5 to 9.5 while agent 9 walks from 9.5 to 0.5.
            object->GetTransform()->SetPosition(Vector3f(0.5f, 0, 0.5f + float(i)));
            std::string error;
            agents.push_back(static_cast<NavMeshAgent*>(AddComponent(*object, NavMeshAgent::kClassID, nullptr, &error)));
            agents.back()->SetDestination(Vector3f(9.5f, 0, 9.5f - float(i)));
        }
    }
    // Clears the context pointers as well as the mesh, so the next level in this process can
    // install its own.
    ~AgentLevel()
    {
        GetNavMeshManager()->ClearNavMesh();
        SetManagerPtrInContext(ManagerContext::kNavMeshSettings, nullptr);
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        ClearManualTimeSinceStartup();
    }
    template<class T> static T* New()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    }
    // Agents that arrived turn back.
    void Turn(int frame)
    {
        // Checks once in 30 frames, half a simulated second, to keep the scan a small part of the
        // measured time.
        if (frame % 30 != 0)
            return;
        for (size_t i = 0; i < agents.size(); ++i)
            if (agents[i]->GetRemainingDistance() < 0.5f)
            {
                const Vector3f p = agents[i]->GetGameObjectPtr()->GetTransform()->GetPosition();
                // Mirrors the position through (5, 5): an agent at (9.4, 2.5) is sent to (0.6,
                // 7.5).
                agents[i]->SetDestination(Vector3f(10.0f - p.x, 0, 10.0f - p.z));
            }
    }

    TimeManager* time = nullptr;
    NavMesh* asset = nullptr;
    NavMeshSettings* settings = nullptr;
    std::vector<NavMeshAgent*> agents;
};

// Turn is inside the timed loop here and in the bare benchmark, so its cost weighs on both.
void BM_TenAgentsThroughTheHook(benchmark::State& state)
{
    AgentLevel level;
    int frame = 0;
    for (auto _ : state)
    {
        gCapturedHook();
        level.Turn(++frame);
    }
}
BENCHMARK(BM_TenAgentsThroughTheHook)->Unit(benchmark::kMicrosecond);

void BM_TenAgentsBareCrowdUpdate(benchmark::State& state)
{
    AgentLevel level;
    // Taken after the level is built and used only while it lives, because the level's destructor
    // clears the navigation mesh.
    dtCrowdSimulation& crowd = *GetNavMeshManager()->GetCrowd();
    int frame = 0;
    for (auto _ : state)
    {
        crowd.update(1.0f / 60.0f, nullptr);
        level.Turn(++frame);
    }
}
BENCHMARK(BM_TenAgentsBareCrowdUpdate)->Unit(benchmark::kMicrosecond);
} // namespace
