// A 256x256 RGB24 upload with 9 levels (conversion to RGBA32 and the
// stand-in's replaceRegion) side by side with its baseline: the pixel-format
// blitter alone converting the same levels.
#include "Platform/Metal/MetalCallLog.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/TextureFormat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr int kUploadSize = 256;
// Nine levels are the full chain of a 256 texture: 256, 128, 64 and so on down to 1.
constexpr int kUploadLevels = 9;

std::vector<uint8_t> RGB24MipChain()
{
    std::vector<uint8_t> data(size_t(CalculateMipChainSize(kUploadSize, kUploadSize, kTexFormatRGB24, kUploadLevels)));
    // The pattern wraps at 256, so byte 20 holds 260 - 256 = 4.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13);
    return data;
}

void MetalUploadRGB24MipChain(benchmark::State& state)
{
    MetalDeviceTestScope scope;
    // The call log is a global switch: it is off so that recording is not timed, and goes back on
    // at the end for whatever runs next.
    SetMetalCallLogEnabled(false);
    const std::vector<uint8_t> data = RGB24MipChain();
    const TextureID texture = 500;
    for (auto _ : state)
        scope.device().UploadTexture2D(texture, 2, data.data(), int(data.size()), kUploadSize, kUploadSize,
                                       kTexFormatRGB24, kUploadLevels, 0, 0, 0, 0);
    scope.device().DeleteTexture(texture);
    SetMetalCallLogEnabled(true);
}

void BlitterConvertsTheSameLevels(benchmark::State& state)
{
    const std::vector<uint8_t> data = RGB24MipChain();
    std::vector<uint8_t> converted(size_t(kUploadSize) * kUploadSize * 4);
    for (auto _ : state)
    {
        const uint8_t* source = data.data();
        // Sizes halve per level and are held at 1, so a longer chain would not reach a zero-sized
        // image.
        for (int level = 0, size = kUploadSize; level < kUploadLevels; ++level, size = std::max(size / 2, 1))
        {
            // A buffer per level, as the upload makes one.
            std::vector<uint8_t> buffer(size_t(size) * size * 4);
            // Rows are tightly packed, 768 bytes at level 0. The cast is there because the data is
            // const, while the image here is only the source of the blit.
            const ImageReference from(size, size, size * 3, kTexFormatRGB24, const_cast<uint8_t*>(source));
            ImageReference(size, size, size * 4, kTexFormatRGBA32, buffer.data()).BlitImage(from);
            benchmark::DoNotOptimize(buffer.data());
            // The levels lie one after another in the chain, so the next one starts right after
            // this one's bytes.
            source += CalculateImageSize(size, size, kTexFormatRGB24);
        }
    }
}
} // namespace

BENCHMARK(MetalUploadRGB24MipChain);
BENCHMARK(BlitterConvertsTheSameLevels);
