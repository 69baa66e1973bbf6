/*
 * Builds one fixed package, links packages in a single call, and computes the expected pixels of a
 * linked output without calling the renderer's fill code. A test typically links StandardPackage
 * through LinkPackages, renders the bytes with a handle on a CountingContext, and compares the
 * result with ReferenceOutput on the graph read from the same bytes. ReferenceOutput evaluates
 * ReferencePixel for each channel of each pixel and then applies the shuffle's range. The live
 * block count is shared by every CountingContext in the process, so leak tests compare it before
 * and after instead of with zero.
 */
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"

#include "Platform/ProceduralTextureKit/Render.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace KitTesting
{
namespace
{
std::atomic<int> gLiveBlocks{0};

void* CountingMalloc(std::size_t bytes, std::size_t alignment)
{
    // aligned_alloc wants a size that is a multiple of the alignment, so the request is rounded
    // up; the extra alignment keeps a zero-byte request from becoming size zero. With alignment
    // 16, 10 bytes become 16 + 16 = 32, and 0 bytes become 16.
    void* p = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment + alignment);
    if (p != nullptr)
        ++gLiveBlocks;
    return p;
}

void CountingFree(void* p)
{
    --gLiveBlocks;
    std::free(p);
}

// Integer blend rounded to nearest by adding half the range, for t from 0 to range, with both ends
// exact. From 0 to 128 at t 3 of 7: (384 + 3) / 7 = 55.
std::uint8_t Lerp(std::uint8_t a, std::uint8_t b, int t, int range) { return std::uint8_t((a * (range - t) + b * t + range / 2) / range); }

// Input values are stored as raw 32-bit words; copying the bytes reads them as another type
// without breaking the aliasing rules.
std::int32_t IntOf(std::uint32_t word)
{
    std::int32_t v;
    std::memcpy(&v, &word, 4);
    return v;
}

float FloatOf(std::uint32_t word)
{
    float v;
    std::memcpy(&v, &word, 4);
    return v;
}

// Pixel (x, y) of a generator at a size, from its definition.
void ReferencePixel(const ptk::Graph& graph, const ptk::GeneratorRecord& g, int x, int y, int w, int h,
                    const std::uint8_t* image, std::uint8_t* out)
{
    std::uint8_t a[4];
    std::memcpy(a, g.colorA, 4);
    // A colour input replaces as many components as its type has, and the rest keep colorA. Values
    // are clamped to 0..1 and rounded, so 0.5 gives 127.5 + 0.5 = 128.
    if (const ptk::InputRecord* color = graph.FindInput(g.colorInput))
        for (int c = 0; c < ptk::InputComponentCount(color->type); ++c)
            a[c] = std::uint8_t(std::clamp(FloatOf(color->value[c]), 0.0f, 1.0f) * 255.0f + 0.5f);
    const std::uint32_t seed = graph.FindInput(g.seedInput) ? graph.FindInput(g.seedInput)->value[0] : 0;
    for (int c = 0; c < 4; ++c)
    {
        switch (g.kind)
        {
        case ptk::kGeneratorSolid: out[c] = a[c]; break;
        case ptk::kGeneratorChecker:
        {
            // The cell index is the pixel position scaled by the cell count, rounded down. With 4
            // cells over 8 pixels, x = 1 is in cell 0 and x = 2 in cell 1; cells with an even
            // index sum take the first colour.
            const long cx = long(x) * g.param / w, cy = long(y) * g.param / h;
            out[c] = ((cx + cy) % 2 == 0) ? a[c] : g.colorB[c];
            break;
        }
        case ptk::kGeneratorGradient:
            // Dividing by size - 1 makes the last pixel reach colorB exactly; the maximum with 1
            // avoids a division by zero when the side is one pixel.
            out[c] = g.param == 0 ? Lerp(a[c], g.colorB[c], x, std::max(w - 1, 1)) : Lerp(a[c], g.colorB[c], y, std::max(h - 1, 1));
            break;
        case ptk::kGeneratorNoise:
        {
            const auto cx = std::uint32_t(long(x) * g.param / w), cy = std::uint32_t(long(y) * g.param / h);
            // The hash is the kit's own function, so a comparison covers cell placement and
            // blending and takes the hash as given. The low byte runs over 0..255, so 255 gives
            // colorB exactly.
            out[c] = Lerp(a[c], g.colorB[c], int(ptk::NoiseCellHash(seed, cx, cy) % 256), 255);
            break;
        }
        case ptk::kGeneratorTint:
            // Adding 127 before dividing by 255 rounds the product to nearest, and a factor of 255
            // leaves the image byte unchanged.
            out[c] = image ? std::uint8_t((image[(y * w + x) * 4 + c] * a[c] + 127) / 255) : 0;
            break;
        }
    }
}
} // namespace

ptk::GeneratorRecord MakeGenerator(std::uint32_t uid, std::uint32_t kind, std::uint32_t param,
                                   const std::uint8_t (&a)[4], const std::uint8_t (&b)[4])
{
    // Zeroed first, so colorInput and imageInput stay 0, meaning none, unless the caller sets
    // them.
    ptk::GeneratorRecord g{};
    g.uid = uid;
    g.kind = kind;
    g.param = param;
    std::memcpy(g.colorA, a, 4);
    std::memcpy(g.colorB, b, 4);
    // Size and seed are wired for every kind, so a graph that takes this record needs inputs with
    // both UIDs.
    g.sizeInput = kSizeInput;
    g.seedInput = kSeedInput;
    return g;
}

ptk::PackageBuilder StandardPackage(int sizeLog2)
{
    ptk::PackageBuilder builder;
    // The order here fixes the input indices that tests push by: 0 size, 1 seed, 2 colour, 3
    // image. The size is a base-2 logarithm, so 3 gives 8 x 8 pixels.
    builder.IntInput(kSizeInput, ptk::kInputInt2, "$outputsize", {sizeLog2, sizeLog2})
        .IntInput(kSeedInput, ptk::kInputInt1, "$randomseed", {7})
        .FloatInput(kColorInput, ptk::kInputFloat4, "tint", {1.0f, 1.0f, 1.0f, 1.0f})
        .ImageInput(kImageInput, "image");
    builder.Generator(MakeGenerator(kSolidOutput, ptk::kGeneratorSolid, 0, {200, 40, 10, 255}, {0, 0, 0, 0}));
    builder.Generator(MakeGenerator(kCheckerOutput, ptk::kGeneratorChecker, 4, {255, 255, 255, 255}, {0, 0, 0, 255}));
    builder.Generator(MakeGenerator(kGradientOutput, ptk::kGeneratorGradient, 0, {0, 0, 0, 255}, {255, 128, 64, 255}));
    builder.Generator(MakeGenerator(kNoiseOutput, ptk::kGeneratorNoise, 8, {0, 0, 0, 0}, {255, 255, 255, 255}));
    ptk::GeneratorRecord tint = MakeGenerator(kTintOutput, ptk::kGeneratorTint, 0, {255, 255, 255, 255}, {0, 0, 0, 0});
    tint.colorInput = kColorInput;
    tint.imageInput = kImageInput;
    builder.Generator(tint);
    return builder;
}

CountingContext::CountingContext()
{
    ptk::ContextInit(&context, this, ptk::kContextApiVersion, 0);
    // Both callbacks are installed before any handle is made on the context, so the blocks of a
    // handle pass through the counter.
    ptk::ContextSetCallback(context, ptk::kCallbackMalloc, &CountingMalloc);
    ptk::ContextSetCallback(context, ptk::kCallbackFree, &CountingFree);
}

CountingContext::~CountingContext() { ptk::ContextRelease(context); }

int CountingContext::LiveBlocks() { return gLiveBlocks.load(); }

ptk::OutputShuffle IdentityShuffle(std::uint32_t key)
{
    // Zeroing leaves rangesUsed at 0, so the 0..1 ranges set below describe the identity but are
    // not applied.
    ptk::OutputShuffle shuffle{};
    for (std::uint32_t c = 0; c < 4; ++c)
        shuffle.channels[c] = {key, c, 0.0f, 1.0f};
    return shuffle;
}

std::vector<std::uint8_t> LinkPackages(const std::vector<std::vector<std::uint8_t>>& packages,
                                       const std::vector<ShuffleRequest>& shuffles)
{
    ptk::LinkerContext* context = nullptr;
    ptk::LinkerHandle* handle = nullptr;
    std::vector<std::uint8_t> linked;
    if (ptk::LinkerContextInit(&context, ptk::kLinkerApiVersion, ptk::kLinkerVariant) != ptk::kOK)
        return linked;
    if (ptk::LinkerHandleInit(&handle, context) == ptk::kOK)
    {
        // Once a call fails, the short-circuit skips the calls after it, and the function returns
        // an empty vector after releasing the handle and context.
        bool good = true;
        for (const auto& package : packages)
            good = good && ptk::LinkerHandlePushAssembly(handle, package.data(), package.size()) == ptk::kOK;
        // With requests, everything is unselected first so that only the requested sources are
        // linked; without any, the linker's default selection stands.
        if (!shuffles.empty())
            good = good && ptk::LinkerHandleSelectOutputs(handle, ptk::kSelectUnselectAll, 0) == ptk::kOK;
        for (const ShuffleRequest& request : shuffles)
        {
            std::uint32_t key = 0;
            const ptk::OutputShuffle shuffle = IdentityShuffle(request.sourceKey);
            good = good && ptk::LinkerHandleShuffleOutput(handle, &key, request.format, request.mipmaps,
                                                          ptk::kShuffleOptionByUID, &shuffle) == ptk::kOK;
            good = good && ptk::LinkerHandleSelectOutputs(handle, ptk::kSelectSelect, request.sourceKey) == ptk::kOK;
        }
        const std::uint8_t* data = nullptr;
        std::size_t size = 0;
        // The bytes are copied while the handle still exists, so the result does not depend on
        // memory the linker gave out.
        if (good && ptk::LinkerHandleLink(handle, &data, &size) == ptk::kOK)
            linked.assign(data, data + size);
        ptk::LinkerHandleRelease(handle);
    }
    ptk::LinkerContextRelease(context);
    return linked;
}

std::vector<std::uint8_t> ReferenceOutput(const ptk::Graph& linked, std::uint32_t outputUid, const std::uint8_t* image)
{
    const ptk::LinkedOutputRecord* output = nullptr;
    for (const auto& candidate : linked.outputs)
        if (candidate.uid == outputUid)
            output = &candidate;
    if (output == nullptr)
        return {};
    // The source of channel 0 decides the size of the whole output; the other channels' sources
    // are evaluated at that size too.
    const ptk::GeneratorRecord* first = linked.FindGenerator(output->shuffle.channels[0].sourceKey);
    int w = 256, h = 256;
    if (const ptk::InputRecord* size = linked.FindInput(first->sizeInput))
    {
        // IntOf keeps the sign, so a negative logarithm clamps to 0 and gives one pixel instead of
        // counting as a huge unsigned number.
        w = 1 << std::clamp(IntOf(size->value[0]), 0, ptk::kMaxSizeLog2);
        h = 1 << std::clamp(IntOf(size->value[1]), 0, ptk::kMaxSizeLog2);
    }
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
            {
                const ptk::ShuffleChannel& channel = output->shuffle.channels[c];
                std::uint8_t source[4];
                ReferencePixel(linked, *linked.FindGenerator(channel.sourceKey), x, y, w, h, image, source);
                std::uint8_t v = source[channel.sourceChannel];
                if (output->shuffle.rangesUsed)
                {
                    // Maps 0..255 onto first..second and rounds. With the range 1 to 0, a source
                    // of 40 gives 215 + 0.5, cut to 215.
                    const float f = (channel.first + (channel.second - channel.first) * (float(v) / 255.0f)) * 255.0f + 0.5f;
                    v = std::uint8_t(std::clamp(f, 0.0f, 255.0f));
                }
                pixels[(std::size_t(y) * w + x) * 4 + c] = v;
            }
    return pixels;
}
} // namespace KitTesting
