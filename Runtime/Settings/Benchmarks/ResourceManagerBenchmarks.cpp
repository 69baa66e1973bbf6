// FindPath over an index of 10,000 paths against std::multimap::equal_range
// of the lowered key, the natural baseline.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Settings/ResourceManager.h"
#include "Runtime/Settings/SettingsClasses.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int kPathCount = 10000;

std::vector<std::string> MakePaths()
{
    std::vector<std::string> paths;
    // For i = 13 the number is 102947 % 100003 = 2944, giving "prefabs/level13/item_2944". The
    // modulus is prime and larger than kPathCount, so no number repeats and each path is unique.
    // The largest product, 9999 * 7919, still fits an int.
    for (int i = 0; i < kPathCount; ++i)
        paths.push_back("prefabs/level" + std::to_string(i % 40) + "/item_" + std::to_string(i * 7919 % 100003));
    return paths;
}

// The queries as scripts write them, with capitals.
std::vector<std::string> MakeQueries(const std::vector<std::string>& paths)
{
    std::vector<std::string> queries;
    // Every seventh path gives 1429 queries spread over the whole index, and each has a match.
    for (std::size_t i = 0; i < paths.size(); i += 7)
    {
        std::string query = paths[i];
        // Positions 0 and 8 are the p of "prefabs" and the l of "level", so a change to the prefix
        // in MakePaths must be carried over here.
        query[0] = 'P';
        query[8] = 'L';
        queries.push_back(query);
    }
    return queries;
}

ResourceManager* MakeIndex(const std::vector<std::string>& paths)
{
    // The benchmark function can be entered more than once in a process, and the static
    // initializer keeps the environment from being started again.
    static bool started = [] {
        ObjectTestStartup startup;
        startup.classes = GetSettingsClassImplementations();
        StartObjectTestEnvironment(startup);
        return true;
    }();
    static_cast<void>(started);
    auto* manager = static_cast<ResourceManager*>(Object::Produce(ResourceManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // Instance IDs run 2, 4, 6 and so on, so no entry gets 0.
    for (std::size_t i = 0; i < paths.size(); ++i)
        manager->AddEntry(paths[i], PPtr<Object>(int(i * 2 + 2)));
    return manager;
}
} // namespace

static void BM_FindPath(benchmark::State& state)
{
    const std::vector<std::string> paths = MakePaths();
    const std::vector<std::string> queries = MakeQueries(paths);
    ResourceManager* manager = MakeIndex(paths);
    std::size_t next = 0;
    for (auto _ : state)
    {
        ResourceManager::Range range = manager->FindPath(queries[next]);
        benchmark::DoNotOptimize(range.data());
        // Wraps by comparison, which keeps a division out of the timed loop.
        next = next + 1 == queries.size() ? 0 : next + 1;
    }
    // Each run builds its own manager, so each run must also destroy it.
    DestroySingleObject(manager);
}
BENCHMARK(BM_FindPath);

static void BM_FindPathMultimapBaseline(benchmark::State& state)
{
    const std::vector<std::string> paths = MakePaths();
    const std::vector<std::string> queries = MakeQueries(paths);
    std::multimap<std::string, PPtr<Object>> index;
    for (std::size_t i = 0; i < paths.size(); ++i)
        index.emplace(paths[i], PPtr<Object>(int(i * 2 + 2)));
    std::size_t next = 0;
    for (auto _ : state)
    {
        // The copy and the lowering are timed on purpose: the map holds lowercase keys, so a query
        // with capitals would find nothing without them.
        std::string lowered = queries[next];
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        auto range = index.equal_range(lowered);
        benchmark::DoNotOptimize(range);
        next = next + 1 == queries.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_FindPathMultimapBaseline);
