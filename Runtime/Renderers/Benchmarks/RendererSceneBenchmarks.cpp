// Adding and removing 1,000 renderers in one frame, beside a bare vector of
// the same node records with the same swap-with-last removal.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/SceneClasses.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
constexpr int kSceneBenchRenderers = 1000;

// Starts the object environment and makes the renderers once, on the first call. Both benchmarks
// fetch them before their timed loops, so the set-up is not measured and both work on the same
// objects. The class list is complete before the environment starts, and the environment runs
// before the first Produce.
std::vector<TestRenderer*>& Renderers()
{
    static std::vector<TestRenderer*> renderers = [] {
        ObjectTestStartup startup;
        startup.classes = GetSceneClassImplementations();
        for (const auto& implementation : GetRendererClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<TestRenderer>());
        StartObjectTestEnvironment(startup);
        std::vector<TestRenderer*> made;
        for (int k = 0; k < kSceneBenchRenderers; ++k)
            made.push_back(static_cast<TestRenderer*>(
                Object::Produce(TestRenderer::kClassID, 0, kMemRenderer, kCreateObjectDefault)));
        return made;
    }();
    return renderers;
}

// The fixed seed makes each call return the same permutation, so both benchmarks remove in the
// same scattered order.
std::vector<int> RemovalOrder()
{
    std::vector<int> order(kSceneBenchRenderers);
    for (int k = 0; k < kSceneBenchRenderers; ++k)
        order[std::size_t(k)] = k;
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    return order;
}

void BM_RendererSceneAddRemove(benchmark::State& state)
{
    std::vector<TestRenderer*>& renderers = Renderers();
    const std::vector<int> order = RemovalOrder();
    RendererScene scene;
    for (auto _ : state)
    {
        // Each pass adds all renderers and then takes all of them out, so the next pass starts
        // from an empty scene again.
        for (TestRenderer* renderer : renderers)
            renderer->SetSceneHandle(scene.AddRenderer(*renderer));
        for (int k : order)
        {
            TestRenderer* renderer = renderers[std::size_t(k)];
            scene.RemoveRenderer(renderer->GetSceneHandle());
            renderer->SetSceneHandle(kInvalidSceneHandle);
        }
        benchmark::DoNotOptimize(scene.GetNodeCount());
    }
}
BENCHMARK(BM_RendererSceneAddRemove);

// The baseline keeps its records in parallel vectors indexed by handle. Two maps tie them to the
// renderers: handles goes from renderer to slot, owner from slot back to renderer.
void BM_BareVectorAddRemove(benchmark::State& state)
{
    std::vector<TestRenderer*>& renderers = Renderers();
    const std::vector<int> order = RemovalOrder();
    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    std::vector<std::uint8_t> visibility;
    std::vector<int> handles(renderers.size());
    std::vector<int> owner;
    for (auto _ : state)
    {
        for (std::size_t k = 0; k < renderers.size(); ++k)
        {
            SceneNode node;
            node.renderer = renderers[k];
            nodes.push_back(node);
            AABB box;
            renderers[k]->GetWorldAABB(box);
            bounds.push_back(box);
            visibility.push_back(0);
            owner.push_back(int(k));
            handles[k] = int(nodes.size()) - 1;
        }
        for (int k : order)
        {
            const int handle = handles[std::size_t(k)];
            const int last = int(nodes.size()) - 1;
            // The last record fills the gap and its renderer's handle follows. With three nodes,
            // removing handle 0 copies slot 2 into slot 0, and owner[0] then names the moved
            // renderer, whose handle becomes 0. Removing the last slot needs no move.
            if (handle != last)
            {
                nodes[std::size_t(handle)] = nodes.back();
                bounds[std::size_t(handle)] = bounds.back();
                visibility[std::size_t(handle)] = visibility.back();
                owner[std::size_t(handle)] = owner.back();
                handles[std::size_t(owner[std::size_t(handle)])] = handle;
            }
            nodes.pop_back();
            bounds.pop_back();
            visibility.pop_back();
            owner.pop_back();
        }
        benchmark::DoNotOptimize(nodes.size());
    }
}
BENCHMARK(BM_BareVectorAddRemove);
} // namespace
