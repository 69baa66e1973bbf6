// Selecting and queueing a 1025 x 1025 terrain for a camera moving along a
// path, beside queueing the same number of prebuilt meshes per frame; once
// for the patch tree alone and once for the terrain manager's whole cull.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Terrain/Benchmarks/TerrainBenchEnvironment.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchTree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kQueueLevels = 6; // 1025 samples per side
constexpr int kPathSteps = 64;

// Built once and shared by the four benchmarks below. The constructor walks the path once for each
// way of queueing the terrain and records how many renderers come out at each step; the mesh
// benchmarks then replay those counts. path, queuedPerStep and culledPerStep must therefore stay
// in step, index for index.
struct TerrainQueueBench
{
    std::unique_ptr<TerrainPatchTree> tree;
    std::vector<TerrainPatchTree::View> path;
    std::vector<int> queuedPerStep; // renderers the terrain queues at each step
    std::vector<int> culledPerStep; // the same through the manager's cull
    std::unique_ptr<TerrainInstance> instance;
    Camera* camera = nullptr;
    Mesh* mesh = nullptr;
    Ruvov::Material* material = nullptr;

    TerrainQueueBench()
    {
        StartTerrainBenchEnvironment();

        auto& data = *static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        Heightmap& heightmap = data.GetHeightmap();
        heightmap.Resize(kQueueLevels);
        heightmap.m_Scale = Vector3f(2.0f, 200.0f, 2.0f);
        std::mt19937 random(17);
        std::uniform_int_distribution<int> noise(-400, 400);
        // Heights lie between 15000 - 10000 - 400 = 4600 and 15000 + 10000 + 400 = 25400, which
        // fits int16_t without wrapping. x is the slow axis: sample (2, 3) of a 1025-high map is
        // entry 2 * 1025 + 3 = 2053.
        for (int x = 0; x < heightmap.m_Width; ++x)
            for (int z = 0; z < heightmap.m_Height; ++z)
                heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                    int16_t(15000 + 10000 * std::sin(float(x) * 0.015f) + noise(random));
        // The samples were written straight into the array, so the heightmap has to work out its
        // dirty patches before the tree and the cull use them.
        std::vector<int> recomputed;
        heightmap.RecomputeDirtyPatches(recomputed);
        tree = std::make_unique<TerrainPatchTree>(PPtr<TerrainData>(&data), Vector3f(), -1);

        // A grazing camera crossing the terrain diagonally.
        for (int step = 0; step < kPathSteps; ++step)
        {
            TerrainPatchTree::View view;
            // t stops at 63/64, so the camera runs from 100 to 1871.875 on both axes, 28.125 units
            // a step. It stays over the terrain, which is 1024 intervals of 2 units, or 2048
            // units, wide.
            const float t = float(step) / float(kPathSteps);
            view.position = Vector3f(100.0f + t * 1800.0f, 140.0f, 100.0f + t * 1800.0f);
            view.pixelHeight = 720.0f;
            path.push_back(view);
        }
        // An untimed pass over the path. The queue is emptied after each view, otherwise a step's
        // count would include the steps before it.
        IntermediateRenderers queue;
        for (const TerrainPatchTree::View& view : path)
        {
            Frame(view, queue);
            queuedPerStep.push_back(queue.GetCount());
            queue.ClearFrom(0);
        }
        SetUpCull(data);
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        material = Ruvov::Material::CreateWithShader(nullptr, kHideAndDontSave);
    }

    // A registered terrain and a 1280 x 720 camera on the same path.
    void SetUpCull(TerrainData& data)
    {
        GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, 1280.0f, 720.0f));
        Ruvov::GameObject* owner = CreateGameObject("terrain", {"Transform"});
        // The manager is handed a raw pointer below, so this member has to keep the instance
        // alive.
        instance = std::make_unique<TerrainInstance>(*owner);
        instance->m_TerrainData = PPtr<TerrainData>(&data);
        // The same pixel error and basemap distance that Frame passes to SelectLOD; change them
        // together, or the two terrain benchmarks no longer use the same settings.
        instance->m_HeightmapPixelError = 5.0f;
        instance->m_BasemapDistance = 600.0f;
        GetTerrainManager()->AddTerrainAndSetActive(instance.get());
        camera = CreateGameObject("camera", {"Transform", "Camera"})->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        for (const TerrainPatchTree::View& view : path)
        {
            Cull(view);
            culledPerStep.push_back(camera->GetIntermediateRenderers().GetCount());
            camera->GetIntermediateRenderers().ClearFrom(0);
        }
    }

    // Moves the camera's transform, then lets the manager cull, so the timed loop includes the
    // cost of the move. The renderers land in the camera's own queue, which the caller has to
    // clear.
    void Cull(const TerrainPatchTree::View& view)
    {
        camera->GetGameObjectPtr()->GetTransform()->SetPosition(view.position);
        GetTerrainManager()->CullAllTerrains(camera->GetCullingMask());
    }

    // The order matters: levels are selected for this view, the neighbour rule is applied to that
    // selection, and the patches that result are queued. Clearing the queue is left to the caller.
    void Frame(const TerrainPatchTree::View& view, IntermediateRenderers& queue)
    {
        tree->SelectLOD(view, 0, 5.0f, 600.0f);
        tree->EnforceNeighbourRule();
        tree->RenderPatches(queue, 0, true, nullptr);
    }
};

// The static is built on the first call, which the benchmarks make before their timed loops, so
// the set-up is not measured and later runs reuse it.
TerrainQueueBench& QueueBench()
{
    static TerrainQueueBench bench;
    return bench;
}

void BM_TerrainSelectAndQueueAlongPath(benchmark::State& state)
{
    TerrainQueueBench& bench = QueueBench();
    IntermediateRenderers queue;
    int step = 0;
    for (auto _ : state)
    {
        bench.Frame(bench.path[size_t(step)], queue);
        benchmark::DoNotOptimize(queue.GetCount());
        // Clearing is timed here and in the mesh benchmarks alike, so both sides pay for it and
        // the queue does not grow from one iteration to the next.
        queue.ClearFrom(0);
        step = (step + 1) % kPathSteps;
    }
    // Averages the recorded counts instead of counting in the loop: the number of iterations need
    // not be a multiple of 64, and a partial lap would give some steps more weight.
    double total = 0;
    for (int count : bench.queuedPerStep)
        total += count;
    state.counters["renderers"] = total / kPathSteps;
}
BENCHMARK(BM_TerrainSelectAndQueueAlongPath);

void BM_QueuePrebuiltMeshesSameCount(benchmark::State& state)
{
    TerrainQueueBench& bench = QueueBench();
    // QueueMesh is given no queue, so the count and the clear go to the renderer scene's queue
    // rather than to a local one.
    IntermediateRenderers& queue = GetRendererScene().GetIntermediateRenderers();
    const Matrix4x4f matrix;
    int step = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < bench.queuedPerStep[size_t(step)]; ++i)
            QueueMesh(matrix, bench.mesh, PPtr<Ruvov::Material>(bench.material), 0, true, true, 0, nullptr);
        benchmark::DoNotOptimize(queue.GetCount());
        queue.ClearFrom(0);
        step = (step + 1) % kPathSteps;
    }
}
BENCHMARK(BM_QueuePrebuiltMeshesSameCount);

void BM_TerrainManagerCullAlongPath(benchmark::State& state)
{
    TerrainQueueBench& bench = QueueBench();
    IntermediateRenderers& queue = bench.camera->GetIntermediateRenderers();
    int step = 0;
    for (auto _ : state)
    {
        bench.Cull(bench.path[size_t(step)]);
        benchmark::DoNotOptimize(queue.GetCount());
        queue.ClearFrom(0);
        step = (step + 1) % kPathSteps;
    }
    double total = 0;
    for (int count : bench.culledPerStep)
        total += count;
    state.counters["renderers"] = total / kPathSteps;
}
BENCHMARK(BM_TerrainManagerCullAlongPath);

// Replays the manager's counts, which makes it the baseline for BM_TerrainManagerCullAlongPath, as
// BM_QueuePrebuiltMeshesSameCount is for the patch tree alone.
void BM_QueuePrebuiltMeshesSameCountAsCull(benchmark::State& state)
{
    TerrainQueueBench& bench = QueueBench();
    IntermediateRenderers& queue = GetRendererScene().GetIntermediateRenderers();
    const Matrix4x4f matrix;
    int step = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < bench.culledPerStep[size_t(step)]; ++i)
            QueueMesh(matrix, bench.mesh, PPtr<Ruvov::Material>(bench.material), 0, true, true, 0, nullptr);
        benchmark::DoNotOptimize(queue.GetCount());
        queue.ClearFrom(0);
        step = (step + 1) % kPathSteps;
    }
}
BENCHMARK(BM_QueuePrebuiltMeshesSameCountAsCull);
} // namespace
