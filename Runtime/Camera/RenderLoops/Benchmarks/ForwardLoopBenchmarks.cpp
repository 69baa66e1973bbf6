// Sorting and drawing 2,000 items through the forward loop on the recording
// device (log off), beside std::sort of the same pass entries alone.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr int kForwardBenchItems = 2000;

// Draws nothing, so that the timing holds the loop's own work and not that of meshes. Its material
// is empty because the render items carry theirs directly.
class ForwardBenchRenderer : public BaseRenderer
{
public:
    ForwardBenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Ruvov::Material> GetMaterial(int) const override { return {}; }
};

// The data both benchmarks share. Items point into nodes, and nodes point to the renderer member,
// so the struct has to stay where it was built and nodes must not be resized afterwards.
struct ForwardBench
{
    ShaderTestDevice* device = nullptr;
    Camera* camera = nullptr;
    std::vector<Ruvov::Material*> materials;
    ForwardBenchRenderer renderer;
    std::vector<VisibleRendererRecord> nodes;
    std::vector<RenderItem> items;

    ForwardBench()
    {
        // The environment comes first, since the camera, shaders and materials below are created
        // in it.
        StartObjectTestEnvironment(MakeRenderLoopTestStartup());
        ZudadoDor::StartUp();
        GetGraphicsCaps().hasFixedFunction = false;
        device = new ShaderTestDevice();
        device->log.enabled = false;
        InstallRenderLoops();
        BatchRendererCallbacks callbacks;
        // Each renderer reports the mesh kind and both draw callbacks are empty, so the items look
        // alike to the batcher and cost nothing beyond the call.
        callbacks.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(kRendererKindMesh); };
        callbacks.renderSubset = [](BaseRenderer&, int, const ChannelAssigns&) {};
        callbacks.drawMeshBatch = [](const BatchItem*, int, const ChannelAssigns&) {};
        GetEngineHooks().batchRenderer = callbacks;

        camera = static_cast<Camera*>(Object::Produce(Camera::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Eight separate shader objects with the same text, each with a material of its own, give
        // the sort eight different materials to tell apart.
        for (int k = 0; k < 8; ++k)
        {
            auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            shader->SetScriptText(EngineString("Shader \"Bench/S\" { SubShader { Pass { Tags { \"LightMode\"=\"ForwardBase\" } "
                                               "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
                                               "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }"),
                                  false);
            materials.push_back(Ruvov::Material::CreateWithShader(shader, 0));
        }
        // The fixed seed makes runs with the same standard library sort the same items.
        std::mt19937 rng(3);
        std::uniform_real_distribution<float> depth(-100, 0);
        // Sized once before the loop, because growing it later would move the nodes and leave the
        // items' pointers dangling.
        nodes.resize(kForwardBenchItems);
        for (int i = 0; i < kForwardBenchItems; ++i)
        {
            nodes[std::size_t(i)].renderer = &renderer;
            RenderItem item;
            item.material = materials[std::size_t(rng() % materials.size())];
            item.shader = item.material->GetShader();
            // With one queue for all items, the queue can't decide the order.
            item.queue = 2000;
            item.sortDepth = depth(rng);
            item.node = &nodes[std::size_t(i)];
            items.push_back(item);
        }
    }
};

// Built on first use and never deleted, so the environment starts once for both benchmarks and
// nothing is torn down at exit.
ForwardBench& Bench()
{
    static ForwardBench* bench = new ForwardBench();
    return *bench;
}

void BM_ForwardLoopSortAndDraw(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    RenderLoop loop(*bench.camera);
    // Copied once, outside the timing, so that the shared items stay as built whatever the loop
    // does to its list.
    std::vector<RenderItem> items = bench.items;
    for (auto _ : state)
        RunForwardLoop(loop, items, true, false, false, false);
}
BENCHMARK(BM_ForwardLoopSortAndDraw);

void BM_SortPassEntriesAlone(benchmark::State& state)
{
    ForwardBench& bench = Bench();
    std::vector<RenderPassEntry> built;
    BuildForwardPassEntries(bench.items, built);
    std::vector<RenderPassEntry> entries;
    for (auto _ : state)
    {
        // Without a fresh copy, iterations after the first would sort entries already in order.
        // The copy is part of the measured time.
        entries = built;
        SortForwardPasses(bench.items, entries, true);
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_SortPassEntriesAlone);
} // namespace
