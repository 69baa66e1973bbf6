// Light culling and forward light selection beside their baselines:
// CullLights over 200 lights against a plain sphere-plane test of the same
// spheres, and 500 renderer blocks of 8 lights each (repeated frames, and
// frames where every renderer moved) against filling the same blocks with
// values worked out beforehand.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderLoops/Testing/RenderLoopTestClasses.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/EffectsClasses.h"
#include "Runtime/Effects/ForwardLightsBlock.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Effects/LightManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
// One camera and 200 lights, with the culling input prepared once. cull refers to the planes array
// of the same object, so the fixture has to stay where it was built; LightBenchSetup keeps it in a
// static.
struct LightBench
{
    Camera* camera = nullptr;
    Plane planes[6];
    LightCullCamera cull;

    LightBench()
    {
        ObjectTestStartup startup = MakeRenderLoopTestStartup();
        for (const ClassImplementation& implementation : GetEffectsClassImplementations())
            startup.classes.push_back(implementation);
        StartObjectTestEnvironment(startup);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 200, 200});
        camera = CreateGameObject("bench camera", {"Transform", "Camera"})->QueryComponent<Camera>();
        camera->SetFar(100);
        for (int i = 0; i < 200; ++i)
        {
            Ruvov::GameObject* object = CreateGameObject("bench light", {"Transform", "Light"});
            // A grid of 20 by 10 with x from -40 to 36, y from -20 to 16, and depths from 0 to 90
            // in steps of 15. Light 27 stands at (-12, -16, 90).
            object->GetTransform()->SetLocalPosition({float(i % 20) * 4 - 40, float(i / 20) * 4 - 20, float(i % 7) * 15});
            Light& light = *object->QueryComponent<Light>();
            // Every third light is a spot, which makes 67 spots and 133 point lights. BlockBench
            // relies on there being at least 8 point lights.
            light.SetType(i % 3 == 0 ? kLightSpot : kLightPoint);
            light.SetRange(3);
            // Both updates follow the position, type and range, so the cached values are taken
            // from the final settings before a benchmark reads them.
            light.UpdateTransformCache();
            light.UpdateDerivedValues();
        }
        // The planes and worldToClip come from the same camera matrix, so CullLights and the plain
        // loop test against the same view.
        ExtractProjectionPlanes(camera->GetWorldToClipMatrix(), planes);
        cull.planes = planes;
        cull.planeCount = 6;
        cull.worldToClip = camera->GetWorldToClipMatrix();
        cull.nearClip = camera->GetNear();
        cull.farClip = camera->GetFar();
        cull.shadowDistance = 50;
    }
};

LightBench& LightBenchSetup()
{
    static LightBench bench;
    return bench;
}

void BM_CullLights200(benchmark::State& state)
{
    LightBench& bench = LightBenchSetup();
    for (auto _ : state)
    {
        // A fresh result for each iteration, so building and releasing it is part of the measured
        // time.
        ActiveLights lights;
        CullLights(bench.cull, lights);
        benchmark::DoNotOptimize(lights.lights.data());
    }
}

void BM_SpherePlaneTest200(benchmark::State& state)
{
    LightBench& bench = LightBenchSetup();
    std::vector<Vector3f> centers;
    std::vector<float> radii;
    GetLightManager().ForEachLight([&](Light& light) {
        centers.push_back(light.GetWorldPosition());
        // The rim of a spot's cone lies farther from the light than its range, by one over the
        // cosine of the half angle. With range 3 and an inverse cosine of 1.25 the sphere needs
        // radius 3.75 to hold the cone.
        const float scale = light.GetType() == kLightSpot ? light.GetSpotInverseCosine() : 1.0f;
        radii.push_back(light.GetRange() * scale);
    });
    std::vector<int> visible;
    // Room for every light is reserved here, so the timed loop does not allocate.
    visible.reserve(centers.size());
    for (auto _ : state)
    {
        visible.clear();
        for (std::size_t i = 0; i < centers.size(); ++i)
        {
            bool inside = true;
            // A sphere is kept until it lies wholly behind one plane: with radius 3, a centre at
            // distance -2 stays and one at -3 is dropped. After the first failure the remaining
            // distances are not computed.
            for (const Plane& plane : bench.planes)
                inside = inside && plane.GetDistanceToPoint(centers[i]) > -radii[i];
            if (inside)
                visible.push_back(int(i));
        }
        benchmark::DoNotOptimize(visible.data());
    }
}

// 8 on-screen point lights around the origin, and 500 renderers among them.
struct BlockBench
{
    ActiveLights lights;
    std::vector<LitRenderer> renderers;
    int indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};

    BlockBench()
    {
        // The lights must exist before the light manager is walked; the records below point at
        // them, and the static fixture keeps them alive.
        LightBenchSetup();
        GetLightManager().ForEachLight([&](Light& light) {
            // Takes the first 8 point lights in the manager's order and passes over the spots.
            if (lights.lights.size() < 8 && light.GetType() == kLightPoint)
            {
                ActiveLight record;
                record.light = &light;
                record.lightType = kLightPoint;
                record.cullingMask = 0xFFFFFFFFu;
                lights.lights.push_back(record);
            }
        });
        // Has to agree with the number of records pushed above, as do the entries of indices,
        // which are positions in that list.
        lights.numPointOnScreen = 8;
        for (int r = 0; r < 500; ++r)
        {
            LitRenderer renderer;
            // A grid of 25 by 20 at depth 5: renderer 30 is column 5, row 1, centred at (-7, -9,
            // 5).
            renderer.worldCenter = Vector3f(float(r % 25) - 12, float(r / 25) - 10, 5);
            renderer.localExtents = Vector3f(0.5f, 0.5f, 0.5f);
            renderers.push_back(renderer);
        }
    }
};

BlockBench& BlockBenchSetup()
{
    static BlockBench bench;
    return bench;
}

void BM_BuildForwardLightsBlock500x8(benchmark::State& state)
{
    BlockBench& bench = BlockBenchSetup();
    ForwardLightsOptions options;
    // The same count is used in all three block benchmarks, so they produce blocks for the same
    // settings.
    options.pixelLightCount = 2;
    ForwardLightsBytes bytes;
    for (auto _ : state)
    {
        // The builder appends, so without this the buffer would grow by 500 blocks per frame.
        bytes.clear();
        for (const LitRenderer& renderer : bench.renderers)
            BuildForwardLightsBlock(bytes, bench.indices, 8, bench.lights, renderer, options);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The same blocks with every renderer moved a little each frame, never back
// to a place it had in the last few hundred frames, so no block has the
// inputs it was last built or kept from.
void BM_BuildForwardLightsBlock500x8Moving(benchmark::State& state)
{
    BlockBench& bench = BlockBenchSetup();
    ForwardLightsOptions options;
    options.pixelLightCount = 2;
    // A copy is moved, so the shared fixture keeps its positions for the other benchmarks.
    std::vector<LitRenderer> renderers = bench.renderers;
    ForwardLightsBytes bytes;
    int frame = 0;
    for (auto _ : state)
    {
        bytes.clear();
        frame = (frame + 1) % 500;
        for (std::size_t r = 0; r < renderers.size(); ++r)
        {
            // Computed from the starting position rather than added up, so the shift stays between
            // 0 and 0.499 and rounding errors do not pile up.
            renderers[r].worldCenter.z = bench.renderers[r].worldCenter.z + 0.001f * float(frame);
            BuildForwardLightsBlock(bytes, bench.indices, 8, bench.lights, renderers[r], options);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BM_FillPrecomputedBlocks500x8(benchmark::State& state)
{
    BlockBench& bench = BlockBenchSetup();
    ForwardLightsOptions options;
    options.pixelLightCount = 2;
    ForwardLightsBytes precomputed;
    std::vector<std::size_t> offsets;
    for (const LitRenderer& renderer : bench.renderers)
        offsets.push_back(BuildForwardLightsBlock(precomputed, bench.indices, 8, bench.lights, renderer, options));
    // The total size closes the list, so block r runs from offsets[r] to offsets[r + 1]. Offsets
    // 0, 300 and 620 would mean blocks of 300 and 320 bytes.
    offsets.push_back(precomputed.size());
    std::vector<std::uint8_t> bytes;
    for (auto _ : state)
    {
        bytes.clear();
        for (std::size_t r = 0; r + 1 < offsets.size(); ++r)
        {
            // The old size is read before the resize, since it is where the new block begins.
            // Blocks are copied one at a time, so the baseline also makes 500 appends.
            const std::size_t at = bytes.size(), size = offsets[r + 1] - offsets[r];
            bytes.resize(at + size);
            std::memcpy(bytes.data() + at, precomputed.data() + offsets[r], size);
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

BENCHMARK(BM_CullLights200);
BENCHMARK(BM_SpherePlaneTest200);
BENCHMARK(BM_BuildForwardLightsBlock500x8);
BENCHMARK(BM_BuildForwardLightsBlock500x8Moving);
BENCHMARK(BM_FillPrecomputedBlocks500x8);
} // namespace
