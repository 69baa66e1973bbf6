#include "Platform/ProceduralTextureKit/Pvrtc.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ProceduralTextureKit
{
namespace
{
std::uint32_t SpreadToEvenBits(std::uint32_t v)
{
    v &= 0xFFFF;
    v = (v | v << 8) & 0x00FF00FF;
    v = (v | v << 4) & 0x0F0F0F0F;
    v = (v | v << 2) & 0x33333333;
    return (v | v << 1) & 0x55555555;
}

// Colour words of both ends, and the 8-bit values the decoder expands them to.
struct BlockEnds
{
    std::uint32_t word;   // B high, A low, mode bit 0 clear
    int a[4], b[4];       // as decoded, 0..255
};

int Expand5(int v) { return v << 3 | v >> 2; }
int Expand4(int v) { return Expand5(v << 1 | v >> 3); }
int Expand3(int v) { return Expand5(v << 2 | v >> 1); }

BlockEnds EncodeEnds(const std::uint8_t* low, const std::uint8_t* high, bool opaque)
{
    BlockEnds ends{};
    if (opaque)
    {
        const int ar = low[0] >> 3, ag = low[1] >> 3, ab = low[2] >> 4;
        const int br = high[0] >> 3, bg = high[1] >> 3, bb = high[2] >> 3;
        const std::uint32_t a = 0x8000u | std::uint32_t(ar) << 10 | std::uint32_t(ag) << 5 | std::uint32_t(ab) << 1;
        const std::uint32_t b = 0x8000u | std::uint32_t(br) << 10 | std::uint32_t(bg) << 5 | std::uint32_t(bb);
        ends.word = b << 16 | a;
        ends.a[0] = Expand5(ar), ends.a[1] = Expand5(ag), ends.a[2] = Expand4(ab), ends.a[3] = 255;
        ends.b[0] = Expand5(br), ends.b[1] = Expand5(bg), ends.b[2] = Expand5(bb), ends.b[3] = 255;
        return ends;
    }
    const int aa = low[3] >> 5, ar = low[0] >> 4, ag = low[1] >> 4, ab = low[2] >> 5;
    const int ba = high[3] >> 5, br = high[0] >> 4, bg = high[1] >> 4, bb = high[2] >> 4;
    const std::uint32_t a = std::uint32_t(aa) << 12 | std::uint32_t(ar) << 8 | std::uint32_t(ag) << 4 | std::uint32_t(ab) << 1;
    const std::uint32_t b = std::uint32_t(ba) << 12 | std::uint32_t(br) << 8 | std::uint32_t(bg) << 4 | std::uint32_t(bb);
    ends.word = b << 16 | a;
    ends.a[0] = Expand4(ar), ends.a[1] = Expand4(ag), ends.a[2] = Expand3(ab), ends.a[3] = (aa << 1) * 17;
    ends.b[0] = Expand4(br), ends.b[1] = Expand4(bg), ends.b[2] = Expand4(bb), ends.b[3] = (ba << 1) * 17;
    return ends;
}

// The nearest of the blends 0, 3/8, 5/8 and 1 from A to B.
std::uint32_t NearestModulation(const std::uint8_t* pixel, const BlockEnds& ends)
{
    static constexpr int kWeights[4] = {0, 3, 5, 8};
    std::uint32_t best = 0;
    int bestError = -1;
    for (std::uint32_t m = 0; m < 4; ++m)
    {
        int error = 0;
        for (int c = 0; c < 4; ++c)
        {
            const int value = (ends.a[c] * (8 - kWeights[m]) + ends.b[c] * kWeights[m]) / 8;
            error += (value - pixel[c]) * (value - pixel[c]);
        }
        if (bestError < 0 || error < bestError)
            best = m, bestError = error;
    }
    return best;
}

// Pixel (x, y) of the level, repeated past its sides.
const std::uint8_t* PixelAt(const std::uint8_t* rgba, int width, int height, int x, int y)
{
    return rgba + (std::size_t(y % height) * width + x % width) * 4;
}

void EncodeBlock(const std::uint8_t* rgba, int width, int height, int bx, int by, std::uint8_t* out)
{
    std::uint8_t low[4] = {255, 255, 255, 255}, high[4] = {0, 0, 0, 0};
    bool opaque = true;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const std::uint8_t* p = PixelAt(rgba, width, height, bx * 4 + x, by * 4 + y);
            for (int c = 0; c < 4; ++c)
                low[c] = std::min(low[c], p[c]), high[c] = std::max(high[c], p[c]);
            opaque = opaque && p[3] == 255;
        }
    const BlockEnds ends = EncodeEnds(low, high, opaque);
    std::uint32_t modulation = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            modulation |= NearestModulation(PixelAt(rgba, width, height, bx * 4 + x, by * 4 + y), ends)
                          << (2 * (y * 4 + x));
    for (int i = 0; i < 4; ++i)
    {
        out[i] = std::uint8_t(modulation >> (8 * i));
        out[4 + i] = std::uint8_t(ends.word >> (8 * i));
    }
}
} // namespace

std::uint32_t PvrtcBlockIndex(std::uint32_t gridWidth, std::uint32_t gridHeight, std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t smaller = std::min(gridWidth, gridHeight);
    const int shift = std::countr_zero(std::bit_floor(std::max(smaller, 1u)));
    const std::uint32_t low = smaller - 1;
    const std::uint32_t rest = gridHeight < gridWidth ? x : y;
    return SpreadToEvenBits(y & low) | SpreadToEvenBits(x & low) << 1 | (rest >> shift) << (2 * shift);
}

std::size_t PvrtcLevelBytes(int width, int height)
{
    return std::size_t(std::max(width, 8)) * std::size_t(std::max(height, 8)) / 2;
}

void EncodePvrtc4(const std::uint8_t* rgba, int width, int height, std::uint8_t* destination)
{
    const auto gridWidth = std::uint32_t(std::max(width, 8) / 4), gridHeight = std::uint32_t(std::max(height, 8) / 4);
    for (std::uint32_t by = 0; by < gridHeight; ++by)
        for (std::uint32_t bx = 0; bx < gridWidth; ++bx)
            EncodeBlock(rgba, width, height, int(bx), int(by),
                        destination + std::size_t(PvrtcBlockIndex(gridWidth, gridHeight, bx, by)) * 8);
}
} // namespace ProceduralTextureKit
