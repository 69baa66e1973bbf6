// Pairs to compare side by side: a temporary render texture from a pool of
// 32 free ones against producing and destroying one; a readable 1024 x 1024
// RGBA32 Texture2D upload against the device call on the same bytes.
#include "Runtime/Graphics/Benchmarks/TextureBenchmarkSupport.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture2D.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
void PooledTempBuffer(benchmark::State& state)
{
    StartTextureBenchmarks();
    RenderBufferManager pool;
    std::vector<RenderTexture*> filled;
    // Widths 16 to 46 make 31 buffers that differ from the 256 x 256 one requested below. All are
    // held until the list is full, so the pool cannot serve a request from one released earlier.
    for (int i = 0; i < 31; ++i)
        filled.push_back(pool.GetTempBuffer(16 + i, 16, 2, 0));
    // The 32nd and last entry, so the matching buffer is also the last to be released.
    filled.push_back(pool.GetTempBuffer(256, 256, 2, 0));
    for (RenderTexture* rt : filled)
        pool.ReleaseTempBuffer(rt);
    for (auto _ : state)
    {
        RenderTexture* rt = pool.GetTempBuffer(256, 256, 2, 0);
        benchmark::DoNotOptimize(rt);
        // Given back within the pass, so that the next one starts from the same set of free
        // buffers.
        pool.ReleaseTempBuffer(rt);
    }
    pool.Cleanup();
}
BENCHMARK(PooledTempBuffer);

void ProduceAndDestroyRenderTexture(benchmark::State& state)
{
    StartTextureBenchmarks();
    for (auto _ : state)
    {
        auto* rt = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
        rt->Reset();
        // The same size, colour format 0 and depth format 2 as the pooled request, so the two
        // timings describe the same kind of texture.
        rt->SetWidth(256);
        rt->SetHeight(256);
        rt->SetColorFormat(0);
        rt->SetDepthFormat(2);
        rt->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        benchmark::DoNotOptimize(rt);
        // Destruction is timed too, since reuse from the pool saves both ends of a texture's life.
        DestroySingleObject(rt);
    }
}
BENCHMARK(ProduceAndDestroyRenderTexture);

constexpr int kSide = 1024;

void Texture2DUpload(benchmark::State& state)
{
    StartTextureBenchmarks();
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    // Creation and allocation stay outside the loop, which leaves only the upload to be timed.
    texture->InitTexture(kSide, kSide, kTexFormatRGBA32, 0, 1, 0);
    for (auto _ : state)
        texture->UploadTexture(false);
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
    DestroySingleObject(texture);
}
BENCHMARK(Texture2DUpload);

void DeviceUploadTexture2D(benchmark::State& state)
{
    StartTextureBenchmarks();
    // 1024 x 1024 x 4 = 4194304 bytes, the size of the picture in Texture2DUpload, so the gap
    // between the two is the engine's overhead.
    std::vector<uint8_t> bytes(size_t(kSide) * kSide * 4, 0xCD);
    GfxDevice* device = GetGfxDevice();
    // One ID is reused by every pass, so creating it does not enter the timing.
    const TextureID id = device->CreateTextureID();
    for (auto _ : state)
        device->UploadTexture2D(id, 2, bytes.data(), int(bytes.size()), kSide, kSide, kTexFormatRGBA32, 1, 1, 0, 0, 0);
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}
BENCHMARK(DeviceUploadTexture2D);
} // namespace
