// The per-draw costs of the Metal device's lookups side by side with their
// plain baselines: the constant ring's block cycle (layout, two
// reservations, bind, carry of a 256-byte block) against copying the block
// into a plain array, and a vertex-descriptor cache hit against an
// ordered-map lookup of a key of the same size. Binding goes to no encoder,
// so the stand-in's call log is not measured.
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <map>

namespace
{
constexpr int kBlockBytes = 256;

void MetalConstantRingPerDraw(benchmark::State& state)
{
    MetalDeviceTestScope scope;
    MetalConstantRing& ring = scope.device().GetConstantRing();
    ring.BeginFrame(1);
    ring.SetCompletedFrame(1); // the steady state: every earlier frame done
    uint8_t block[kBlockBytes] = {1, 2, 3};
    for (auto _ : state)
    {
        ring.BeginLayout();
        ring.Reserve(MetalConstantRing::kVertexKind, kBlockBytes / 2);
        ring.Reserve(MetalConstantRing::kFragmentKind, kBlockBytes / 2);
        ring.EndLayout();
        block[0] ^= 1;
        std::memcpy(ring.GetSlotContents(MetalConstantRing::kVertexKind), block, 16);
        ring.Bind(MetalConstantRing::kVertexKind, nullptr);
        ring.Bind(MetalConstantRing::kFragmentKind, nullptr);
        ring.CommitAndCarry();
        benchmark::DoNotOptimize(ring.GetBlockOffset());
    }
}

void CopyBlockIntoPlainArray(benchmark::State& state)
{
    static std::array<uint8_t, MetalConstantRing::kBufferBytes> plain;
    uint8_t block[kBlockBytes] = {1, 2, 3};
    size_t offset = 0;
    for (auto _ : state)
    {
        block[0] ^= 1;
        std::memcpy(plain.data() + offset, block, kBlockBytes);
        offset = offset + 2 * kBlockBytes > plain.size() ? 0 : offset + kBlockBytes;
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
    }
}

// A scene's worth of layouts in the cache, looked up in turn.
constexpr int kLayouts = 32;

void MetalVertexDescriptorHit(benchmark::State& state)
{
    MetalDeviceTestScope scope;
    MetalVertexDescriptorCache& cache = scope.device().GetVertexDescriptorCache();
    ChannelAssigns channels;
    channels.Bind(kChannelVertex, 1);
    channels.Bind(kChannelNormal, 3);
    channels.Bind(kChannelTexCoord0, 5);
    ChannelInfo layout[kShaderChannelCount] = {{0, 0, 0, 3}, {0, 12, 0, 3}, {}, {0, 24, 0, 2}};
    for (uint32_t stride = 0; stride < kLayouts; ++stride)
        cache.GetVertexDescriptorForChannels(channels, layout, 32 + stride, {});
    uint32_t stride = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cache.GetVertexDescriptorForChannels(channels, layout, 32 + stride, {}));
        stride = (stride + 1) % kLayouts;
    }
}

void OrderedMapHitOfASameSizedKey(benchmark::State& state)
{
    using Key = std::array<uint8_t, sizeof(MetalVertexDescriptorCache::MainKey)>;
    std::map<Key, int> map;
    Key key{};
    for (int i = 0; i < kLayouts; ++i)
    {
        key[0] = uint8_t(32 + i);
        map.emplace(key, i);
    }
    int i = 0;
    for (auto _ : state)
    {
        key[0] = uint8_t(32 + i);
        benchmark::DoNotOptimize(map.find(key));
        i = (i + 1) % kLayouts;
    }
}
} // namespace

BENCHMARK(MetalConstantRingPerDraw);
BENCHMARK(CopyBlockIntoPlainArray);
BENCHMARK(MetalVertexDescriptorHit);
BENCHMARK(OrderedMapHitOfASameSizedKey);
