// Rendering 20,000 trees on a 4 km terrain for a still camera whose tree
// distance reaches only a small part of them, beside a plain loop that
// computes every tree's horizontal distance: the renderer must skip far
// leaves whole. The counters of the last render say what a still camera
// costs: no billboard mesh rebuilt, no imposter drawn again.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Terrain/Benchmarks/TerrainBenchEnvironment.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr int kTrees = 20000;
constexpr float kTerrainSize = 4000.0f;
constexpr float kBillboardDistance = 50.0f; // the terrain default
constexpr float kTreeDistance = 400.0f;
constexpr float kCrossFade = 10.0f;

struct TreeRenderBench
{
    TerrainData* data = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<TreeRenderer> renderer;
    std::vector<Light*> lights;

    TreeRenderBench()
    {
        StartTerrainBenchEnvironment();
        // The capabilities are set by hand before the renderer exists and before the first Render,
        // which draws the imposters, so they do not depend on what the device reports.
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.supportsRenderTextureFormat[0] = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRenderTextures = kNPOTFull;

        data = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        data->GetHeightmap().Resize(0);
        // A level 0 heightmap spans 16 intervals, so 4000 / 16 = 250 units per interval make the
        // terrain 4000 units wide.
        data->GetHeightmap().m_Scale = Vector3f(kTerrainSize / 16.0f, 100.0f, kTerrainSize / 16.0f);
        TreeDatabase& trees = data->GetTreeDatabase();
        trees.m_TreePrototypes.push_back(TreePrototype{MakePrefab(), 0.5f});
        trees.RefreshPrototypes();
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kTrees; ++i)
        {
            TreeInstance tree;
            // Positions are fractions of the terrain size: 0.5 lies at 2000. With 20,000 trees on
            // 4000 x 4000 units there is one per 800 square units, so a circle of radius 400 holds
            // about 628 of them, some 3 percent, and one of radius 50 about ten.
            tree.position = Vector3f(unit(random), 0.0f, unit(random));
            trees.GetInstances().push_back(tree);
        }
        renderer = std::make_unique<TreeRenderer>(trees, Vector3f(0.0f, 0.0f, 0.0f), -1);

        // Near the middle, looking along +z a little down.
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        // The circle of kTreeDistance around this point runs from 1600 to 2400 in x and from 1400
        // to 2200 in z, so the terrain's edge does not cut into it.
        gameObject->GetTransform()->SetPosition(Vector3f(2000.0f, 20.0f, 1800.0f));
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(5.0f, 0.0f, 0.0f));
        camera = gameObject->QueryComponent<Camera>();
        camera->SetAspect(16.0f / 9.0f);
        // Well beyond kTreeDistance, so the tree distance and not the far plane decides where the
        // trees end.
        camera->SetFar(2000.0f);
        Render(); // builds the visible leaves' meshes and draws the imposters once
    }

    // A 2 x 6 box tree with one material.
    static Ruvov::GameObject* MakePrefab()
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Four corners and two triangles form a single quad that leans from z = -1 at the ground
        // to z = 1 at height 6, so the bounds measure 2 x 6 x 2.
        const Vector3f corners[] = {Vector3f(-1, 0, -1), Vector3f(1, 0, -1), Vector3f(-1, 6, 1), Vector3f(1, 6, 1)};
        mesh->SetVertices(corners, 4);
        const uint32_t triangles[] = {0, 1, 2, 2, 1, 3};
        mesh->SetTriangles(triangles, 6, 0, 0);
        mesh->RecalculateBounds();
        Ruvov::GameObject* prefab = CreateGameObject("Pine", {"Transform", "MeshFilter", "MeshRenderer"});
        prefab->QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* meshRenderer = prefab->QueryComponent<MeshRenderer>();
        meshRenderer->SetMaterialCount(1);
        meshRenderer->SetMaterial(Ruvov::Material::CreateWithShader(nullptr, kHideAndDontSave), 0);
        return prefab;
    }

    void Render()
    {
        // Drops what the previous call queued; without this the camera's queue would grow with
        // each iteration.
        camera->GetIntermediateRenderers().ClearFrom(0);
        renderer->Render(*camera, lights, kBillboardDistance, kTreeDistance, kCrossFade, 50, 0);
    }
};

TreeRenderBench& Bench()
{
    static TreeRenderBench bench;
    return bench;
}

void BM_TreeRendererRenderStillCamera(benchmark::State& state)
{
    TreeRenderBench& bench = Bench();
    for (auto _ : state)
    {
        bench.Render();
        benchmark::DoNotOptimize(bench.renderer->GetMeshTrees().data());
    }
    // These are the counts of the last render and not sums over the loop, so they describe one
    // frame however many iterations ran.
    const TreeRenderer::RenderCounts& counts = bench.renderer->GetLastRenderCounts();
    state.counters["billboardMeshesBuilt"] = counts.billboardMeshesBuilt;
    state.counters["imposterRenders"] = counts.imposterRenders;
    state.counters["treesVisited"] = counts.treesVisited;
    state.counters["meshTrees"] = double(bench.renderer->GetMeshTrees().size());
    state.counters["looseBillboards"] = double(bench.renderer->GetLooseBillboards().size());
    state.counters["visibleLeaves"] = double(bench.renderer->GetVisibleLeaves().size());
}
BENCHMARK(BM_TreeRendererRenderStillCamera);

void BM_EveryTreesHorizontalDistance(benchmark::State& state)
{
    TreeRenderBench& bench = Bench();
    std::vector<TreeInstance>& trees = bench.data->GetTreeDatabase().GetInstances();
    // Uses the same terrain origin as the renderer was given, so both benchmarks work with the
    // same world positions.
    const TreePlacement placement{bench.data->GetHeightmap().GetSize(), Vector3f(0.0f, 0.0f, 0.0f)};
    const Vector3f camera = bench.camera->GetPosition();
    // Squared distances are compared to spare a square root per tree: dx 300 and dz 200 give
    // 130000, below 160000 and so counted, while 300 and 300 give 180000 and are not.
    const float sqrTreeDistance = kTreeDistance * kTreeDistance;
    for (auto _ : state)
    {
        int near = 0;
        for (TreeInstance& tree : trees)
        {
            const Vector3f root = placement.WorldRoot(tree);
            const float dx = root.x - camera.x, dz = root.z - camera.z;
            // Stored in the shared instance as well as compared, so the loop pays for one write
            // per tree and leaves its values behind in the bench's data.
            tree.temporaryDistance = dx * dx + dz * dz;
            // The comparison adds 0 or 1 without a branch; handing the sum to DoNotOptimize keeps
            // the compiler from dropping the loop.
            near += tree.temporaryDistance < sqrTreeDistance;
        }
        benchmark::DoNotOptimize(near);
    }
}
BENCHMARK(BM_EveryTreesHorizontalDistance);
} // namespace
