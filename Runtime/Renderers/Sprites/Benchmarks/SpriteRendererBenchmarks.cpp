// Sprites written for the device: 1,000 quads a frame through the batched
// path (with the device's own batching into a kept buffer, and with a
// device that only accepts the runs) against a memcpy of the same vertex and index
// bytes, and one sprite through Render against the same chunk written by
// hand.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Renderers/Sprites/SpriteGeometry.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestStartup.h"

namespace
{
constexpr int kSpriteCount = 1000;

// A dynamic buffer that hands out the same memory chunk after chunk, as a
// mapped device buffer does (no clearing, no allocation once grown).
class KeptChunkVBO : public DynamicVBO
{
public:
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;

    bool AcquireChunk(uint32_t mask, uint32_t maxVertices, uint32_t maxIndices, int, void** outVertices,
                      void** outIndices) override
    {
        if (vertices.size() < size_t(maxVertices) * GetDefaultVertexStride(mask))
            vertices.resize(size_t(maxVertices) * GetDefaultVertexStride(mask));
        if (indices.size() < maxIndices)
            indices.resize(maxIndices);
        *outVertices = vertices.data();
        *outIndices = indices.data();
        return true;
    }
    void CommitChunk(uint32_t, uint32_t) override {}
    void DrawCommittedChunk(const ChannelAssigns&) override { benchmark::DoNotOptimize(vertices.data()); }
};

// The device's own dynamic batching (transformed, coloured vertices and
// offset indices written into the chunk) over a buffer that draws nothing.
class SpriteBenchDevice : public RecordingGfxDevice
{
public:
    KeptChunkVBO chunk;

    SpriteBenchDevice() { log.enabled = false; }
    DynamicVBO& GetDynamicVBO() override { return chunk; }
};

SpriteBenchDevice& BenchDevice()
{
    static SpriteBenchDevice device;
    return device;
}

// The recording device that takes batches and does nothing with them: the
// renderer's own share of the work.
class AcceptingBatchDevice : public RecordingGfxDevice
{
public:
    AcceptingBatchDevice() { log.enabled = false; }
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t, uint32_t, uint32_t, int) override { return true; }
    int DynamicBatchSprites(const SpriteBatchEntry* sprites, int count) override
    {
        benchmark::DoNotOptimize(sprites);
        return count;
    }
};

void StartOnce()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    SetGfxDevice(&BenchDevice());
    StartObjectTestEnvironment(MakeSpriteRendererTestStartup());
}

ChannelAssigns SpriteChannels()
{
    ChannelAssigns channels;
    channels.Bind(0, 0);
    channels.Bind(2, 2);
    channels.Bind(3, 3);
    return channels;
}

std::vector<BatchItem> MakeFrame()
{
    Texture2D* texture = NewSpriteTexture(16, 16);
    std::vector<BatchItem> items;
    for (int i = 0; i < kSpriteCount; ++i)
    {
        SpriteRenderer* renderer = MakeSpriteRenderer(MakeQuadSprite(texture));
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(float(i % 40), float(i / 40), 0));
        items.push_back(BatchItem{matrix, renderer, 0, 2});
    }
    return items;
}

void BM_RenderMultipleThousandSprites(benchmark::State& state)
{
    StartOnce();
    static const std::vector<BatchItem> items = MakeFrame();
    const ChannelAssigns channels = SpriteChannels();
    for (auto _ : state)
        SpriteRenderer::RenderMultiple(items.data(), int(items.size()), channels);
}
BENCHMARK(BM_RenderMultipleThousandSprites);

void BM_RenderMultipleThousandSpritesRendererOnly(benchmark::State& state)
{
    StartOnce();
    static const std::vector<BatchItem> items = MakeFrame();
    static AcceptingBatchDevice device;
    SetGfxDevice(&device);
    const ChannelAssigns channels = SpriteChannels();
    for (auto _ : state)
        SpriteRenderer::RenderMultiple(items.data(), int(items.size()), channels);
    SetGfxDevice(&BenchDevice());
}
BENCHMARK(BM_RenderMultipleThousandSpritesRendererOnly);

void BM_MemcpyThousandSpritesBytes(benchmark::State& state)
{
    // The bytes the batches hold: 4 vertices of 24 bytes and 6 indices each.
    const std::vector<uint8_t> vertexSource(size_t(kSpriteCount) * 4 * 24, 1);
    const std::vector<uint16_t> indexSource(size_t(kSpriteCount) * 6, 2);
    std::vector<uint8_t> vertices(vertexSource.size());
    std::vector<uint16_t> indices(indexSource.size());
    for (auto _ : state)
    {
        std::memcpy(vertices.data(), vertexSource.data(), vertexSource.size());
        std::memcpy(indices.data(), indexSource.data(), indexSource.size() * 2);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
}
BENCHMARK(BM_MemcpyThousandSpritesBytes);

void BM_RenderOneSprite(benchmark::State& state)
{
    StartOnce();
    static SpriteRenderer* renderer = MakeSpriteRenderer(MakeQuadSprite(NewSpriteTexture(16, 16)));
    const ChannelAssigns channels = SpriteChannels();
    for (auto _ : state)
    {
        renderer->Render(0, channels);
        benchmark::DoNotOptimize(BenchDevice().chunk.vertices.data());
    }
}
BENCHMARK(BM_RenderOneSprite);

void BM_OneSpriteChunkByHand(benchmark::State& state)
{
    StartOnce();
    static Sprite* sprite = MakeQuadSprite(NewSpriteTexture(16, 16));
    const ChannelAssigns channels = SpriteChannels();
    std::vector<uint8_t> written(4 * 24);
    const SpriteRenderData& data = sprite->GetRenderData();
    WriteSpriteGeometry(written.data(), nullptr, 0xD, Matrix4x4f(), data.vertices.data(), 4, nullptr, 0,
                        ColorRGBA32{255, 255, 255, 255}, 0);
    DynamicVBO& vbo = BenchDevice().GetDynamicVBO();
    for (auto _ : state)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        vbo.AcquireChunk(0xD, 4, 6, 0, &vertices, &indices);
        std::memcpy(vertices, written.data(), written.size());
        std::memcpy(indices, data.indices.data(), 12);
        vbo.CommitChunk(4, 6);
        vbo.DrawCommittedChunk(channels);
        benchmark::DoNotOptimize(vertices);
    }
}
BENCHMARK(BM_OneSpriteChunkByHand);
} // namespace
