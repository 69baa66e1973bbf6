#include "Runtime/Image/PVRTCDecoding.h"

#include <algorithm>
#include <bit>

namespace
{
// The bits of v spread to the even positions.
uint32_t SpreadBits(uint32_t v)
{
    v &= 0xFFFF;
    v = (v | v << 8) & 0x00FF00FF;
    v = (v | v << 4) & 0x0F0F0F0F;
    v = (v | v << 2) & 0x33333333;
    return (v | v << 1) & 0x55555555;
}
} // namespace

uint32_t PVRTCTwiddle(uint32_t gridWidth, uint32_t gridHeight, uint32_t x, uint32_t y)
{
    const uint32_t smaller = std::min(gridWidth, gridHeight);
    const int shift = std::countr_zero(std::bit_floor(std::max(smaller, 1u)));
    const uint32_t low = smaller - 1;
    const uint32_t rest = gridHeight < gridWidth ? x : y;
    return SpreadBits(y & low) | SpreadBits(x & low) << 1 | (rest >> shift) << (2 * shift);
}

namespace
{
struct Color
{
    int channel[4]; // red, green, blue of 5 bits, alpha of 4
};

Color UnpackColorA(uint32_t word)
{
    if (word & 0x8000) // opaque RGB 5-5-4
        return {int(word >> 10 & 0x1F), int(word >> 5 & 0x1F), int((word & 0x1E) | (word >> 4 & 0x1)), 15};
    // translucent ARGB 3-4-4-3
    const int r = int(word >> 8 & 0xF), g = int(word >> 4 & 0xF), b = int(word >> 1 & 0x7);
    return {r << 1 | r >> 3, g << 1 | g >> 3, b << 2 | b >> 1, int(word >> 12 & 0x7) << 1};
}

Color UnpackColorB(uint32_t word)
{
    if (word & 0x80000000u) // opaque RGB 5-5-5
        return {int(word >> 26 & 0x1F), int(word >> 21 & 0x1F), int(word >> 16 & 0x1F), 15};
    // translucent ARGB 3-4-4-4
    const int r = int(word >> 24 & 0xF), g = int(word >> 20 & 0xF), b = int(word >> 16 & 0xF);
    return {r << 1 | r >> 3, g << 1 | g >> 3, b << 1 | b >> 3, int(word >> 28 & 0x7) << 1};
}

constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThrough = 10; // added to a weight: the pixel's alpha becomes 0

// Four neighbouring blocks P Q / R S unpacked: their colours and the
// modulation of their pixels on one grid of 2 x 2 blocks.
struct Window
{
    Color a[4], b[4];
    int weight[16][8]; // [x][y]: a weight in eighths (+ kPunchThrough), or a raw 2-bit value for 2 bpp
    int mode[16][8];   // 2 bpp: 0 all stored, 1 from four neighbours, 2 horizontal, 3 vertical
};

void UnpackModulation4(uint32_t modulation, uint32_t color, Window& w, int ox, int oy)
{
    const bool punch = color & 1;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x, modulation >>= 2)
        {
            const int v = int(modulation & 3);
            w.weight[ox + x][oy + y] = punch ? (v == 0 ? 0 : v == 1 ? 4 : v == 2 ? 4 + kPunchThrough : 8) : kStandardWeights[v];
            w.mode[ox + x][oy + y] = 0;
        }
}

void UnpackModulation2(uint32_t modulation, uint32_t color, Window& w, int ox, int oy)
{
    if ((color & 1) == 0)
    {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x, modulation >>= 1)
            {
                w.weight[ox + x][oy + y] = (modulation & 1) ? 3 : 0;
                w.mode[ox + x][oy + y] = 0;
            }
        return;
    }
    // Checkerboard of 2-bit values; bit 0 (and bit 20) choose how the other
    // half is filled, and are then replaced by the bits beside them.
    int mode = 1;
    if (modulation & 1)
    {
        mode = (modulation & (1u << 20)) ? 3 : 2;
        if (modulation & (1u << 21))
            modulation |= 1u << 20;
        else
            modulation &= ~(1u << 20);
    }
    if (modulation & 2)
        modulation |= 1;
    else
        modulation &= ~1u;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
        {
            w.mode[ox + x][oy + y] = mode;
            if (((x ^ y) & 1) == 0)
            {
                w.weight[ox + x][oy + y] = int(modulation & 3);
                modulation >>= 2;
            }
            else
                w.weight[ox + x][oy + y] = 0;
        }
}

int ModulationWeight2(const Window& w, int x, int y)
{
    auto stored = [&](int px, int py) { return kStandardWeights[w.weight[px][py]]; };
    const int mode = w.mode[x][y];
    if (mode == 0 || ((x ^ y) & 1) == 0)
        return stored(x, y);
    if (mode == 1)
        return (stored(x, y - 1) + stored(x, y + 1) + stored(x - 1, y) + stored(x + 1, y) + 2) / 4;
    if (mode == 2)
        return (stored(x - 1, y) + stored(x + 1, y) + 1) / 2;
    return (stored(x, y - 1) + stored(x, y + 1) + 1) / 2;
}

struct Decoder
{
    const uint8_t* source;
    uint32_t gridWidth, gridHeight;
    int blockWidth; // 4 or 8
    bool twoBpp;

    void ReadBlock(uint32_t bx, uint32_t by, uint32_t& modulation, uint32_t& color) const
    {
        const uint8_t* p = source + size_t(PVRTCTwiddle(gridWidth, gridHeight, bx, by)) * 8;
        modulation = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        color = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
    }

    void Unpack(uint32_t bx0, uint32_t by0, Window& w) const
    {
        const uint32_t bx1 = (bx0 + 1) & (gridWidth - 1), by1 = (by0 + 1) & (gridHeight - 1);
        const uint32_t xs[4] = {bx0, bx1, bx0, bx1}, ys[4] = {by0, by0, by1, by1};
        for (int i = 0; i < 4; ++i)
        {
            uint32_t modulation, color;
            ReadBlock(xs[i], ys[i], modulation, color);
            w.a[i] = UnpackColorA(color);
            w.b[i] = UnpackColorB(color);
            const int ox = (i & 1) * blockWidth, oy = (i >> 1) * 4;
            if (twoBpp)
                UnpackModulation2(modulation, color, w, ox, oy);
            else
                UnpackModulation4(modulation, color, w, ox, oy);
        }
    }
};

// Bilinear interpolation of one channel of P Q R S at (u, v), widened to 8 bits.
int Interpolate(int p, int q, int r, int s, int u, int v, int blockWidth, bool alpha)
{
    const int sum = (p * (blockWidth - u) + q * u) * (4 - v) + (r * (blockWidth - u) + s * u) * v;
    if (blockWidth == 4)
        return alpha ? (sum >> 4) + sum : (sum >> 6) + (sum >> 1);
    return alpha ? (sum >> 5) + (sum >> 1) : (sum >> 7) + (sum >> 2);
}

// One pixel: colours A and B interpolated at (u, v), blended by the pixel's
// modulation weight in eighths.
void DecodePixel(const Window& window, int u, int v, int bw, bool twoBpp, uint8_t* out)
{
    const int mx = u + bw / 2, my = v + 2;
    int weight = twoBpp ? ModulationWeight2(window, mx, my) : window.weight[mx][my];
    const bool transparent = weight > kPunchThrough;
    if (transparent)
        weight -= kPunchThrough;
    for (int c = 0; c < 4; ++c)
    {
        const Color* A = window.a;
        const Color* B = window.b;
        const int a = Interpolate(A[0].channel[c], A[1].channel[c], A[2].channel[c], A[3].channel[c], u, v, bw, c == 3);
        const int b = Interpolate(B[0].channel[c], B[1].channel[c], B[2].channel[c], B[3].channel[c], u, v, bw, c == 3);
        out[c] = uint8_t(((b - a) * weight + a * 8) >> 3);
    }
    if (transparent)
        out[3] = 0;
}
} // namespace

bool DecompressPVRTC(uint8_t* dest, const uint8_t* source, int width, int height, int destRowPixels, bool twoBitsPerPixel)
{
    if (dest == nullptr || source == nullptr || width <= 0 || height <= 0 || !std::has_single_bit(uint32_t(width)) ||
        !std::has_single_bit(uint32_t(height)) || destRowPixels < width)
        return false;
    Decoder decoder;
    decoder.source = source;
    decoder.blockWidth = twoBitsPerPixel ? 8 : 4;
    decoder.twoBpp = twoBitsPerPixel;
    decoder.gridWidth = uint32_t(std::max(width / decoder.blockWidth, 2));
    decoder.gridHeight = uint32_t(std::max(height / 4, 2));
    // Positions wrap over the grid's pixels, at least two blocks a side.
    const int paddedWidth = int(decoder.gridWidth) * decoder.blockWidth, paddedHeight = int(decoder.gridHeight) * 4;
    const int bw = decoder.blockWidth;

    // Pixel (x, y) lies in the window of blocks (bx0, by0) to (bx0 + 1, by0 + 1)
    // with bx0 = ((x - bw / 2) mod paddedWidth) / bw, at offset u, v from the
    // centre of block (bx0, by0). Each window is unpacked once and fills the
    // bw x 4 pixels between the four block centres.
    Window window;
    for (uint32_t by0 = 0; by0 < decoder.gridHeight; ++by0)
        for (uint32_t bx0 = 0; bx0 < decoder.gridWidth; ++bx0)
        {
            bool unpacked = false;
            for (int v = 0; v < 4; ++v)
            {
                const int y = (int(by0) * 4 + 2 + v) & (paddedHeight - 1);
                if (y >= height)
                    continue;
                uint8_t* row = dest + size_t(y) * size_t(destRowPixels) * 4;
                for (int u = 0; u < bw; ++u)
                {
                    const int x = (int(bx0) * bw + bw / 2 + u) & (paddedWidth - 1);
                    if (x >= width)
                        continue;
                    if (!unpacked)
                    {
                        decoder.Unpack(bx0, by0, window);
                        unpacked = true;
                    }
                    DecodePixel(window, u, v, bw, twoBitsPerPixel, row + size_t(x) * 4);
                }
            }
        }
    return true;
}
