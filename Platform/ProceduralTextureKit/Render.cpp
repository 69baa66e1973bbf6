#include "Platform/ProceduralTextureKit/Render.h"

#include "Platform/ProceduralTextureKit/Pvrtc.h"

#include <algorithm>
#include <cstring>

namespace ProceduralTextureKit
{
namespace
{
// a + (b - a) t / range, rounded, per channel.
void Blend(const std::uint8_t* a, const std::uint8_t* b, int t, int range, std::uint8_t* out)
{
    for (int c = 0; c < 4; ++c)
        out[c] = std::uint8_t((a[c] * (range - t) + b[c] * t + range / 2) / range);
}

void FillPixels(std::uint8_t* destination, const std::uint8_t* color, int count)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(destination + i * 4, color, 4);
}

void CopyRowDown(std::uint8_t* pixels, int width, int from, int to)
{
    std::memcpy(pixels + std::size_t(to) * width * 4, pixels + std::size_t(from) * width * 4, std::size_t(width) * 4);
}

// First pixel of cell c when n cells split length pixels.
int CellStart(int c, int n, int length) { return int((std::int64_t(c) * length + n - 1) / n); }

// Cells of a grid: each row of cells is filled once and copied down.
template<class CellColor> void RenderCells(int cells, int width, int height, std::uint8_t* pixels, CellColor color)
{
    int previousCellRow = -1;
    for (int y = 0; y < height; ++y)
    {
        const int cy = int(std::int64_t(y) * cells / height);
        if (cy == previousCellRow)
        {
            CopyRowDown(pixels, width, y - 1, y);
            continue;
        }
        previousCellRow = cy;
        std::uint8_t* row = pixels + std::size_t(y) * width * 4;
        for (int cx = 0; cx < cells; ++cx)
        {
            const int x0 = CellStart(cx, cells, width), x1 = CellStart(cx + 1, cells, width);
            std::uint8_t value[4];
            color(cx, cy, value);
            FillPixels(row + x0 * 4, value, x1 - x0);
        }
    }
}

void RenderGradient(const std::uint8_t* a, const std::uint8_t* b, bool vertical, int width, int height,
                    std::uint8_t* pixels)
{
    if (!vertical)
    {
        for (int x = 0; x < width; ++x)
            Blend(a, b, x, std::max(width - 1, 1), pixels + x * 4);
        for (int y = 1; y < height; ++y)
            CopyRowDown(pixels, width, 0, y);
        return;
    }
    for (int y = 0; y < height; ++y)
    {
        std::uint8_t value[4];
        Blend(a, b, y, std::max(height - 1, 1), value);
        FillPixels(pixels + std::size_t(y) * width * 4, value, width);
    }
}

void RenderTint(const std::uint8_t* color, const std::uint8_t* image, int count, std::uint8_t* pixels)
{
    if (image == nullptr)
    {
        std::memset(pixels, 0, std::size_t(count) * 4);
        return;
    }
    for (int i = 0; i < count * 4; ++i)
        pixels[i] = std::uint8_t((image[i] * color[i & 3] + 127) / 255);
}
} // namespace

std::uint32_t NoiseCellHash(std::uint32_t seed, std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    return h ^ (h >> 15);
}

void RenderGenerator(const GeneratorRecord& generator, const GeneratorInputs& inputs, int width, int height,
                     std::uint8_t* pixels)
{
    const std::uint8_t* a = inputs.color;
    const std::uint8_t* b = generator.colorB;
    switch (generator.kind)
    {
    case kGeneratorSolid:
        FillPixels(pixels, a, width);
        for (int y = 1; y < height; ++y)
            CopyRowDown(pixels, width, 0, y);
        return;
    case kGeneratorChecker:
        RenderCells(int(generator.param), width, height, pixels, [&](int cx, int cy, std::uint8_t* out) {
            std::memcpy(out, ((cx + cy) & 1) ? b : a, 4);
        });
        return;
    case kGeneratorGradient:
        RenderGradient(a, b, generator.param == 1, width, height, pixels);
        return;
    case kGeneratorNoise:
        RenderCells(int(generator.param), width, height, pixels, [&](int cx, int cy, std::uint8_t* out) {
            Blend(a, b, int(NoiseCellHash(inputs.seed, std::uint32_t(cx), std::uint32_t(cy)) & 0xFF), 255, out);
        });
        return;
    case kGeneratorTint:
        RenderTint(a, inputs.image, width * height, pixels);
        return;
    }
}

std::uint8_t ShuffleValue(std::uint8_t source, const ShuffleChannel& channel, bool rangesUsed)
{
    if (!rangesUsed)
        return source;
    const float v = channel.first + (channel.second - channel.first) * (float(source) / 255.0f);
    const float scaled = v * 255.0f + 0.5f;
    return std::uint8_t(scaled <= 0.0f ? 0.0f : scaled >= 255.0f ? 255.0f : scaled);
}

int MipLevelCount(int width, int height, unsigned mipmaps)
{
    int full = 1;
    for (int side = std::max(width, height); side > 1; side >>= 1)
        ++full;
    return mipmaps == 0 ? full : std::min(full, int(mipmaps));
}

std::size_t LevelBytes(int width, int height, unsigned format)
{
    return format == kOutputPVRTC4 ? PvrtcLevelBytes(width, height) : std::size_t(width) * height * 4;
}

std::size_t ChainBytes(int width, int height, unsigned format, int levels)
{
    std::size_t total = 0;
    for (int level = 0; level < levels; ++level)
        total += LevelBytes(std::max(width >> level, 1), std::max(height >> level, 1), format);
    return total;
}

void DownsampleLevel(const std::uint8_t* source, int width, int height, std::uint8_t* destination)
{
    const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
    const int dx = width > 1 ? 1 : 0, dy = height > 1 ? width : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const std::uint8_t* p = source + (std::size_t(y) * (height > 1 ? 2 : 1) * width + x * (width > 1 ? 2 : 1)) * 4;
            std::uint8_t* out = destination + (std::size_t(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c)
                out[c] = std::uint8_t((p[c] + p[dx * 4 + c] + p[dy * 4 + c] + p[(dx + dy) * 4 + c] + 2) / 4);
        }
}
} // namespace ProceduralTextureKit
