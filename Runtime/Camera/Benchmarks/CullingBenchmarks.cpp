// Frustum culling of 10,000 renderer nodes through the node lists and
// filters, beside a bare loop of the same plane tests over the bounds.
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Renderers/BaseRenderer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
class BenchRenderer : public BaseRenderer
{
public:
    BenchRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Ruvov::Material> GetMaterial(int) const override { return {}; }
};

struct CullBenchScene
{
    // Both benchmarks walk this many boxes, so their times can be compared directly.
    static constexpr int kNodes = 10000;
    // All the nodes point at this one renderer, so renderer data adds no spread of memory accesses
    // to the timing.
    BenchRenderer renderer;
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    CullInput input;
    CullBenchScene()
    {
        // The fixed seed repeats the same boxes on each run with a given standard library, so
        // results stay comparable.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> u(-12, 12), e(0.1f, 1);
        for (int i = 0; i < kNodes; ++i)
        {
            SceneNode node;
            node.renderer = &renderer;
            // Layers cycle through 0 to 7, and the full culling mask set below admits each of
            // them.
            node.layer = i % 8;
            nodes.push_back(node);
            // Braced initialisers are evaluated left to right, which fixes the order of the random
            // draws.
            bounds.push_back({{u(rng), u(rng), u(rng)}, {e(rng), e(rng), e(rng)}});
        }
        // A point is inside when dot(normal, point) + distance is not negative: x and y from -5 to
        // 5, z from -0.1 to 20. Centres range over -12 to 12, so boxes fall on both sides.
        const Plane planes[6] = {{{1, 0, 0}, 5}, {{-1, 0, 0}, 5}, {{0, 1, 0}, 5},
                                 {{0, -1, 0}, 5}, {{0, 0, 1}, 0.1f}, {{0, 0, -1}, 20}};
        for (int p = 0; p < 6; ++p)
            input.planes[p] = planes[p];
        input.planeCount = 6;
        input.cullingMask = 0xFFFFFFFFu;
        // The pointers are taken after the loop because push_back may move the vectors' storage.
        input.nodeLists[kDynamicRenderers] = {bounds.data(), nodes.data(), kNodes};
    }
};

CullBenchScene& Scene()
{
    static CullBenchScene scene;
    return scene;
}

void BM_CullNodeListsByPlanes(benchmark::State& state)
{
    CullBenchScene& scene = Scene();
    VisibleIndices visible[kCullNodeListCount];
    // Sized for the case where no node is culled, and outside the timed loop.
    visible[kDynamicRenderers].indices.resize(CullBenchScene::kNodes);
    for (auto _ : state)
    {
        CullNodeListsByPlanes(scene.input, visible);
        benchmark::DoNotOptimize(visible[kDynamicRenderers].count);
    }
}
BENCHMARK(BM_CullNodeListsByPlanes);

void BM_BarePlaneLoop(benchmark::State& state)
{
    CullBenchScene& scene = Scene();
    std::vector<int> visible(CullBenchScene::kNodes);
    for (auto _ : state)
    {
        int count = 0;
        // Passing indices are packed at the front in ascending order.
        for (int i = 0; i < CullBenchScene::kNodes; ++i)
            if (IntersectAABBPlaneBounds(scene.bounds[std::size_t(i)], scene.input.planes, 6))
                visible[std::size_t(count++)] = i;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_BarePlaneLoop);
} // namespace
