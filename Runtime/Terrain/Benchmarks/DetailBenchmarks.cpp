// Building a full detail patch (just under the 50,000-vertex cap) beside a
// plain loop writing as many vertices, and rendering cached detail patches
// beside as many bare QueueMesh calls.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Terrain/Benchmarks/TerrainBenchEnvironment.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kBenchPatches = 16;
constexpr int kBenchSamples = 8;
constexpr uint8_t kFullCellCount = 195; // 64 cells x 195 quads x 4 vertices = 49,920

struct DetailBench
{
    TerrainData* data = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<DetailRenderer> renderer;

    DetailBench()
    {
        StartTerrainBenchEnvironment();
        data = static_cast<TerrainData*>(Object::Produce(TerrainData::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        data->GetHeightmap().Resize(2);
        data->GetHeightmap().m_Scale = Vector3f(400.0f / 64.0f, 50.0f, 400.0f / 64.0f);
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = kBenchPatches;
        details.m_PatchSamples = kBenchSamples;
        Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
        texture->InitTexture(16, 16, kTexFormatARGB32, 0, 1);
        DetailPrototype grass;
        grass.prototypeTexture = texture;
        grass.renderMode = kDetailGrass;
        details.m_DetailPrototypes = {grass};
        details.EditPatches().resize(kBenchPatches * kBenchPatches);
        for (DetailPatch& patch : details.EditPatches())
        {
            patch.layerIndices = {0};
            patch.numberOfObjects.assign(kBenchSamples * kBenchSamples, 4);
        }
        // Patch 0 is full.
        details.EditPatches()[0].numberOfObjects.assign(kBenchSamples * kBenchSamples, kFullCellCount);
        details.UpdatePrototypes();

        renderer = std::make_unique<DetailRenderer>(PPtr<TerrainData>(data), Vector3f(0.0f, 0.0f, 0.0f), -1);
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        gameObject->GetTransform()->SetPosition(Vector3f(200.0f, 3.0f, 150.0f));
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(10.0f, 0.0f, 0.0f));
        camera = gameObject->QueryComponent<Camera>();
        camera->SetAspect(16.0f / 9.0f);
        Render(); // builds every patch's mesh once
    }

    // Without collection every patch of the terrain is visited.
    void Render(bool collect = false)
    {
        camera->GetIntermediateRenderers().ClearFrom(0);
        renderer->Render(*camera, 80.0f, 0, 1.0f, collect);
    }
    int VisibleEntries() const
    {
        int visible = 0;
        for (int mode = 0; mode < DetailRenderer::kModeCount; ++mode)
            for (const auto& [key, entry] : renderer->GetCache(mode))
                visible += entry.visible ? 1 : 0;
        return visible;
    }
};

DetailBench& Bench()
{
    static DetailBench bench;
    return bench;
}

void BM_DetailCreateFullPatchMesh(benchmark::State& state)
{
    DetailBench& bench = Bench();
    const Vector3f size = bench.data->GetHeightmap().GetSize();
    uint32_t vertices = 0;
    for (auto _ : state)
    {
        Mesh* mesh = bench.data->GetDetailDatabase().CreatePatchMesh(0, 0, size, kDetailGrass, 1.0f);
        vertices = mesh->GetVertexCount();
        DestroySingleObject(mesh);
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_DetailCreateFullPatchMesh);

// The same vertices and indices written into plain arrays: position,
// normal, colour and two uvs per vertex, six indices per quad.
void BM_PlainLoopWritingAsManyVertices(benchmark::State& state)
{
    const int vertices = kBenchSamples * kBenchSamples * kFullCellCount * 4;
    const size_t slots = size_t(vertices);
    std::vector<Vector3f> positions(slots), normals(slots);
    std::vector<ColorRGBA32> colors(slots);
    std::vector<Vector2f> uv0(slots), uv1(slots);
    std::vector<uint16_t> indices(slots / 4 * 6, uint16_t(0));
    for (auto _ : state)
    {
        for (int i = 0; i < vertices; ++i)
        {
            const float f = float(i);
            positions[size_t(i)] = Vector3f(f, 0.5f * f, 2.0f * f);
            normals[size_t(i)] = Vector3f(0.0f, 1.0f, 0.0f);
            colors[size_t(i)] = ColorRGBA32{uint8_t(i), 200, 100, 255};
            uv0[size_t(i)] = Vector2f(f * 0.001f, 0.5f);
            uv1[size_t(i)] = Vector2f(0.25f, f * 0.002f);
        }
        for (int q = 0; q < vertices / 4; ++q)
        {
            const uint16_t base = uint16_t(q * 4);
            uint16_t* out = &indices[size_t(q) * 6];
            out[0] = base;
            out[1] = uint16_t(base + 1);
            out[2] = uint16_t(base + 2);
            out[3] = uint16_t(base + 2);
            out[4] = uint16_t(base + 3);
            out[5] = base;
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_PlainLoopWritingAsManyVertices);

void BM_DetailRendererRenderCached(benchmark::State& state)
{
    DetailBench& bench = Bench();
    for (auto _ : state)
        bench.Render();
    state.counters["queued"] = bench.camera->GetIntermediateRenderers().GetCount();
    state.counters["visible"] = bench.VisibleEntries();
}
BENCHMARK(BM_DetailRendererRenderCached);

// Collecting visits only the patches the view distance reaches; the first
// render drops the others, later ones keep the same meshes.
void BM_DetailRendererRenderCachedCollecting(benchmark::State& state)
{
    DetailBench& bench = Bench();
    bench.Render(true);
    for (auto _ : state)
        bench.Render(true);
    state.counters["queued"] = bench.camera->GetIntermediateRenderers().GetCount();
    state.counters["visible"] = bench.VisibleEntries();
    bench.Render(false); // every mesh back for the others
}
BENCHMARK(BM_DetailRendererRenderCachedCollecting);

void BM_AsManyQueueMeshCalls(benchmark::State& state)
{
    DetailBench& bench = Bench();
    bench.Render();
    std::vector<Mesh*> meshes;
    for (const auto& [key, entry] : bench.renderer->GetCache(kDetailGrass))
        if (entry.visible)
            meshes.push_back(entry.mesh);
    Ruvov::Material* material = bench.renderer->GetMaterial(kDetailGrass);
    Matrix4x4f matrix;
    matrix.SetIdentity();
    for (auto _ : state)
    {
        bench.camera->GetIntermediateRenderers().ClearFrom(0);
        for (Mesh* mesh : meshes)
            benchmark::DoNotOptimize(QueueMesh(matrix, mesh, material, 0, false, true, 0, bench.camera));
    }
    state.counters["queued"] = double(meshes.size());
}
BENCHMARK(BM_AsManyQueueMeshCalls);
} // namespace
