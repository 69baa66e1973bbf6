// The kit's checker output at 1024 x 1024 (one level, RGBA) rendered through
// a handle, beside a plain loop filling the same pixels into a new buffer.
#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/KitMemory.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace
{
namespace ptk = ProceduralTextureKit;
constexpr int kSide = 1024;
constexpr int kCells = 4; // the standard package's checker

void BM_KitCheckerOutput(benchmark::State& state)
{
    ptk::Context* context = nullptr;
    ptk::ContextInit(&context, nullptr, ptk::kContextApiVersion, 0);
    const std::vector<std::uint8_t> linked =
        KitTesting::LinkPackages({KitTesting::StandardPackage(10).Bytes()}, {{KitTesting::kCheckerOutput, ptk::kOutputRGBA8, 1}});
    ptk::Handle* handle = nullptr;
    ptk::HandleInit(&handle, context, linked.data(), linked.size(), nullptr);
    ptk::OutputDesc desc{};
    ptk::HandleGetOutputDesc(handle, 0, &desc);
    for (auto _ : state)
    {
        ptk::HandlePushOutputs(handle, ptk::kPushOptionOutputsByUID, &desc.uid, 1, 0);
        ptk::HandleStart(handle, 0);
        ptk::TextureResult result{};
        ptk::HandleGrabOutputs(handle, ptk::kGrabOptionByUID, desc.uid, 1, &result);
        benchmark::DoNotOptimize(result.buffer);
        ptk::KitFree(context, result.buffer);
    }
    ptk::HandleRelease(handle);
    ptk::ContextRelease(context);
}
BENCHMARK(BM_KitCheckerOutput);

void BM_PlainCheckerLoop(benchmark::State& state)
{
    const std::uint8_t a[4] = {255, 255, 255, 255}, b[4] = {0, 0, 0, 255};
    for (auto _ : state)
    {
        auto* pixels = static_cast<std::uint8_t*>(std::malloc(std::size_t(kSide) * kSide * 4));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                std::memcpy(pixels + (std::size_t(y) * kSide + x) * 4,
                            ((x * kCells / kSide + y * kCells / kSide) & 1) ? b : a, 4);
        benchmark::DoNotOptimize(pixels);
        benchmark::ClobberMemory();
        std::free(pixels);
    }
}
BENCHMARK(BM_PlainCheckerLoop);
} // namespace
