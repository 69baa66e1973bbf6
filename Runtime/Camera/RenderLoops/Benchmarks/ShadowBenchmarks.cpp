// Shadow caster culling for one directional light over 5,000 renderer nodes
// beside the camera's own plane cull of the same nodes; and drawing 500
// casters of 10 materials through the caster batches beside 500 draws in
// material order with one pass set-up per material, on the recording device.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraShadowInfo.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/ShadowCasterBatches.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
constexpr int kShadowBenchNodes = 5000;
// Spread at random over 10 materials, this gives about 50 casters per material.
constexpr int kShadowBenchCasters = 500;
constexpr int kShadowBenchMaterials = 10;

// Only counts its calls. One instance stands behind all the nodes, so the count is a sum over
// them.
class ShadowBenchRenderer : public BaseRenderer
{
public:
    ShadowBenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override { ++draws; }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    PPtr<Ruvov::Material> GetMaterial(int) const override { return {}; }
    int draws = 0;
};

// The data that the culling and drawing benchmarks share. The cull input points into bounds and
// nodes, the records point into both as well, and the nodes point to the renderer member. So the
// vectors must not grow after the constructor, and the struct must not move.
struct ShadowBench
{
    ShaderTestDevice* device = nullptr;
    Camera* camera = nullptr;
    ShadowBenchRenderer renderer;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    CullInput input;
    CameraShadowInfo info;
    ShadowCasterLight light;
    std::vector<Ruvov::Material*> materials;
    std::vector<ShadowCasterRecord> records;
    std::vector<ShadowCasterDrawItem> items;

    ShadowBench()
    {
        StartObjectTestEnvironment(MakeRenderLoopTestStartup());
        ZudadoDor::StartUp();
        GetGraphicsCaps().hasFixedFunction = false;
        device = new ShaderTestDevice();
        device->log.enabled = false;
        InstallRenderLoops();
        BatchRendererCallbacks callbacks;
        callbacks.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(kRendererKindMesh); };
        // Subsets go to Render just as the draws in material order do, so both drawing benchmarks
        // pay for the same virtual call there.
        callbacks.renderSubset = [](BaseRenderer& r, int s, const ChannelAssigns& c) { r.Render(s, c); };
        callbacks.drawMeshBatch = [](const BatchItem*, int, const ChannelAssigns&) {};
        GetEngineHooks().batchRenderer = callbacks;

        auto* quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Reset runs before the two values are set, so that it can't overwrite them.
        quality->Reset();
        quality->m_QualitySettings[std::size_t(quality->m_CurrentQuality)].shadows = 1;
        // Shorter than the camera's far distance of 100 set below, so the shadow range ends well
        // before the camera's view does.
        quality->m_QualitySettings[std::size_t(quality->m_CurrentQuality)].shadowDistance = 40;
        // In the context before the shadow info is worked out, so that a reader of the quality
        // settings finds these values.
        SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
        Ruvov::GameObject* object = CreateGameObject("camera", {"Transform", "Camera"});
        camera = object->QueryComponent<Camera>();
        camera->SetFar(100);

        std::mt19937 rng(5);
        // The z range runs to 60, past the shadow distance of 40, so that distance alone can rule
        // out some of the nodes.
        std::uniform_real_distribution<float> xy(-40, 40), z(-10, 60), e(0.1f, 1);
        for (int i = 0; i < kShadowBenchNodes; ++i)
        {
            SceneNode node;
            node.renderer = &renderer;
            node.layer = 0;
            nodes.push_back(node);
            // Braced lists are evaluated from left to right, so the random numbers are taken in a
            // fixed order and the scene repeats with the seed.
            bounds.push_back({{xy(rng), xy(rng), z(rng)}, {e(rng), e(rng), e(rng)}});
        }
        input.cullingMask = 0xFFFFFFFFu;
        // Entry i of bounds belongs to entry i of nodes. The list keeps raw pointers, so it is
        // filled in only once both vectors have their final size.
        input.nodeLists[kDynamicRenderers] = {bounds.data(), nodes.data(), kShadowBenchNodes};
        float base = 0;
        CalculateCullingPlanes(*camera, camera->GetWorldToClipMatrix(), true, camera->GetFar(), input.planes, base);
        input.planeCount = 6;
        // Takes the cull input as an argument, so the node list and the planes have to be complete
        // by now.
        SetupCameraShadowInfo(*camera, camera->GetPosition(), nullptr, 0, false, input, info);
        light.type = 1; // shining down and forward
        light.forward = Normalize(Vector3f(0.3f, -1, 0.5f));
        // Up to scale this is (0, 0, 1) x (0.3, -1, 0.5) = (1, 0.3, 0), which is perpendicular to
        // forward, as 0.3 - 0.3 + 0 = 0. A light shining along z would give a zero vector here.
        light.right = Normalize(Cross(Vector3f(0, 0, 1), light.forward));
        // No normalising is needed, as both factors are unit vectors at right angles.
        light.up = Cross(light.forward, light.right);
        light.cullingMask = 0xFFFFFFFFu;

        // Each material gets a shader object of its own, so a change of material is also a change
        // of shader.
        for (int k = 0; k < kShadowBenchMaterials; ++k)
        {
            auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
            shader->SetScriptText(EngineString("Shader \"Bench/Caster\" { SubShader { Pass { Tags { \"LightMode\"=\"ShadowCaster\" } "
                                               "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
                                               "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } } } }"),
                                  false);
            materials.push_back(Ruvov::Material::CreateWithShader(shader, 0));
        }
        for (int c = 0; c < kShadowBenchCasters; ++c)
        {
            // Picked at random, so neighbouring casters share a material only about one time in
            // ten, and few set-ups are saved unless the draws are grouped.
            Ruvov::Material* material = materials[std::size_t(rng() % kShadowBenchMaterials)];
            items.push_back({0, 0, material->GetShader(), material});
            // Record c stands for item c alone, through the range c to c + 1. The benchmark in
            // material order relies on this when it uses one index for both vectors. Only the
            // first 500 of the 5,000 nodes serve as casters.
            records.push_back({&nodes[std::size_t(c)], &bounds[std::size_t(c)], c, c + 1, 1});
        }
    }
};

// Built by whichever benchmark runs first and kept until exit, so the costly set-up happens once
// and the pointers inside stay valid.
ShadowBench& Bench()
{
    static ShadowBench* bench = new ShadowBench();
    return *bench;
}

void BM_CullShadowCastersDirectional5000(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    VisibleIndices casters[kCullNodeListCount];
    // Room for all the nodes, in case none is rejected, made before the timing starts.
    casters[kDynamicRenderers].indices.resize(kShadowBenchNodes);
    for (auto _ : state)
    {
        CullShadowCasters(bench.light, bench.info, false, casters);
        benchmark::DoNotOptimize(casters[kDynamicRenderers].count);
    }
    // The count left by the last iteration, so that the time can be read against the number of
    // casters kept.
    state.counters["casters"] = double(casters[kDynamicRenderers].count);
}
BENCHMARK(BM_CullShadowCastersDirectional5000);

void BM_CameraCullSameNodes5000(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    VisibleIndices visible[kCullNodeListCount];
    visible[kDynamicRenderers].indices.resize(kShadowBenchNodes);
    for (auto _ : state)
    {
        // Reads the same input that the shadow info was made from, so both culls work on identical
        // nodes and bounds.
        CullNodeListsByPlanes(bench.input, visible);
        benchmark::DoNotOptimize(visible[kDynamicRenderers].count);
    }
    state.counters["visible"] = double(visible[kDynamicRenderers].count);
}
BENCHMARK(BM_CameraCullSameNodes5000);

void BM_RenderShadowCasters500x10(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    int setups = 0;
    // Only the last return value is kept; the counter sets it beside the 10 materials in use.
    for (auto _ : state)
        setups = RenderShadowCasters(0, bench.records, bench.items, bench.info);
    state.counters["setups"] = double(setups);
}
BENCHMARK(BM_RenderShadowCasters500x10);

void BM_DrawsInMaterialOrder500x10(benchmark::State& state)
{
    ShadowBench& bench = Bench();
    std::vector<int> order(kShadowBenchCasters);
    for (int i = 0; i < kShadowBenchCasters; ++i)
        order[std::size_t(i)] = i;
    // Indices are sorted rather than items, since each index must still find its record. Pointer
    // order is enough because equal materials only need to be adjacent. The sort stays outside the
    // timing, so this benchmark measures the draws alone.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return bench.items[std::size_t(a)].material < bench.items[std::size_t(b)].material;
    });
    GfxDevice& device = *bench.device;
    for (auto _ : state)
    {
        // Cleared for each iteration, so the first item sets up its material again and an
        // iteration costs one set-up for each material that occurs.
        Ruvov::Material* current = nullptr;
        const ChannelAssigns* channels = nullptr;
        for (int i : order)
        {
            const ShadowCasterDrawItem& item = bench.items[std::size_t(i)];
            // Equal materials are adjacent in this order, so a change from the previous item is
            // the only time a set-up is needed.
            if (item.material != current)
            {
                current = item.material;
                channels = current->SetShadowCasterPassWithShader(item.shader, 0);
            }
            BaseRenderer& renderer = *bench.records[std::size_t(i)].node->renderer;
            device.SetWorldMatrix(renderer.GetTransformInfo().worldMatrix);
            // When the set-up gives no channels, the world matrix is still set but the item is not
            // drawn.
            if (channels != nullptr)
                renderer.Render(0, *channels);
        }
    }
}
BENCHMARK(BM_DrawsInMaterialOrder500x10);
} // namespace
