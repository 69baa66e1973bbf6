// WeldVertices against the plain weld over std::unordered_map, on 65,000
// vertices of which a third repeat an earlier position.
#include "Runtime/Utilities/VertexWeld.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
// Below 65,536, so each vertex number fits the 16-bit indices and remap, and WeldVertices accepts
// the count.
constexpr int kVertexCount = 65000;

// The fixed seed gives both benchmarks the same positions.
std::vector<Vector3f> MakePositions()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    std::vector<Vector3f> positions;
    positions.reserve(kVertexCount);
    for (int i = 0; i < kVertexCount; ++i)
    {
        // Takes i = 2, 5, 8 and so on: 21,666 of the 65,000, leaving at most 43,334 to keep. Two
        // positions exist by the first repeat, so the modulo never divides by zero.
        if (i % 3 == 2)
            positions.push_back(positions[random() % positions.size()]);
        else
            positions.push_back({coordinate(random), coordinate(random), coordinate(random)});
    }
    return positions;
}

std::vector<std::uint16_t> MakeIndices()
{
    std::vector<std::uint16_t> indices(kVertexCount * 3 / 2);
    // Gives 97,500 indices in scattered order: 0, 7919, 15838, and at i = 9 the product 71271
    // wraps to 6271. 7919 shares no factor with 65,000, so the first 65,000 indices reach each
    // vertex once.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint16_t((i * 7919) % kVertexCount);
    return indices;
}

// Compares bit patterns, so 0 and -0 are different keys and a NaN equals an identical NaN, where
// WeldVertices compares floats. MakePositions draws finite values.
struct PositionKey
{
    std::uint32_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};

struct PositionHash
{
    std::size_t operator()(const PositionKey& k) const
    {
        std::uint64_t h = k.x;
        h = (h * 0x9E3779B97F4A7C15ull) ^ k.y;
        h = (h * 0x9E3779B97F4A7C15ull) ^ k.z;
        // Folds high bits of the product into the low ones.
        return std::size_t(h ^ (h >> 29));
    }
};

// The baseline: the same weld (bit-equal positions) through a standard hash map.
void WeldWithUnorderedMap(std::vector<Vector3f>& positions, std::vector<std::uint16_t>& indices,
                          std::vector<std::uint16_t>& remap)
{
    std::unordered_map<PositionKey, std::uint16_t, PositionHash> kept;
    kept.reserve(positions.size());
    remap.resize(positions.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        const Vector3f p = positions[i];
        PositionKey key{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(p.z)};
        // Offers the next free slot as the value; for a repeat, emplace keeps the old entry and
        // it->second is the first copy's slot. count never passes i, so the write below overwrites
        // no position still to be read.
        auto [it, inserted] = kept.emplace(key, std::uint16_t(count));
        if (inserted)
            positions[count++] = p;
        remap[i] = it->second;
    }
    positions.resize(count);
    for (std::uint16_t& index : indices)
        index = remap[index];
}
} // namespace

static void BM_WeldVertices(benchmark::State& state)
{
    const std::vector<Vector3f> sourcePositions = MakePositions();
    const std::vector<std::uint16_t> sourceIndices = MakeIndices();
    DynamicArray<Vector3f> positions;
    DynamicArray<std::uint16_t> indices;
    DynamicArray<std::uint16_t> remap;
    for (auto _ : state)
    {
        // The weld shrinks positions and rewrites indices in place, so each pass needs fresh
        // copies; making them is kept off the clock.
        state.PauseTiming();
        positions.assign(sourcePositions.begin(), sourcePositions.end());
        indices.assign(sourceIndices.begin(), sourceIndices.end());
        state.ResumeTiming();
        benchmark::DoNotOptimize(WeldVertices(positions, indices, remap));
    }
    state.counters["kept"] = double(positions.size());
}
BENCHMARK(BM_WeldVertices)->Unit(benchmark::kMicrosecond);

static void BM_WeldVerticesUnorderedMapBaseline(benchmark::State& state)
{
    const std::vector<Vector3f> sourcePositions = MakePositions();
    const std::vector<std::uint16_t> sourceIndices = MakeIndices();
    std::vector<Vector3f> positions;
    std::vector<std::uint16_t> indices;
    std::vector<std::uint16_t> remap;
    for (auto _ : state)
    {
        state.PauseTiming();
        positions = sourcePositions;
        indices = sourceIndices;
        state.ResumeTiming();
        WeldWithUnorderedMap(positions, indices, remap);
        benchmark::DoNotOptimize(positions.data());
    }
    // Taken from the last pass, to be compared with the count that BM_WeldVertices reports.
    state.counters["kept"] = double(positions.size());
}
BENCHMARK(BM_WeldVerticesUnorderedMapBaseline)->Unit(benchmark::kMicrosecond);
