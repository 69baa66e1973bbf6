/*
 * Times the culling of 10000 boxes against six planes, once through IntersectAABBPlaneBounds and
 * once through a plain loop as the baseline. Both benchmarks walk the same shared scene and count
 * the boxes that pass, so their times can be compared directly. The scene is fetched before the
 * timed loop, which keeps its construction out of the results.
 */
#include "Runtime/Geometry/Intersection.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
struct CullScene
{
    std::vector<AABB> boxes;
    // Normals point inward, leaving x and y in [-5, 5] and z in [-0.1, 20].
    Plane planes[6] = {{{1, 0, 0}, 5}, {{-1, 0, 0}, 5}, {{0, 1, 0}, 5},
                       {{0, -1, 0}, 5}, {{0, 0, 1}, 0.1f}, {{0, 0, -1}, 20}};
    CullScene()
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-12, 12), e(0.1f, 1);
        for (int i = 0; i < 10000; ++i)
            boxes.push_back({{u(rng), u(rng), u(rng)}, {e(rng), e(rng), e(rng)}});
    }
};

const CullScene& Scene()
{
    static const CullScene scene;
    return scene;
}

// The plain loop: every plane's farthest corner by its sign pattern.
bool ScalarPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int k = 0; k < count; ++k)
    {
        Vector3f corner;
        for (int i = 0; i < 3; ++i)
            corner[i] = box.m_Center[i] + (planes[k].normal[i] >= 0 ? box.m_Extent[i] : -box.m_Extent[i]);
        // A center x of -6 with extent 0.5 gives corner x -5.5, which is 0.5 behind the first
        // plane.
        if (planes[k].GetDistanceToPoint(corner) < 0)
            return false;
    }
    return true;
}

void BM_IntersectAABBPlaneBounds(benchmark::State& state)
{
    const CullScene& scene = Scene();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
            visible += IntersectAABBPlaneBounds(box, scene.planes, 6);
        // Marks the count as used, so the loop that computes it cannot be optimized away.
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_IntersectAABBPlaneBounds);

void BM_ScalarPlaneBoundsBaseline(benchmark::State& state)
{
    const CullScene& scene = Scene();
    for (auto _ : state)
    {
        int visible = 0;
        for (const AABB& box : scene.boxes)
            visible += ScalarPlaneBounds(box, scene.planes, 6);
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_ScalarPlaneBoundsBaseline);
} // namespace
