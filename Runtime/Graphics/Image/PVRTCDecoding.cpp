/*
 * Decodes PVRTC blocks of 2 or 4 bits per pixel into four bytes per pixel: red, green, blue,
 * alpha. Each 8-byte block holds a modulation word and a colour word with two colours, A and B.
 * For each pixel DecompressPVRTC takes the four blocks whose centres surround it, interpolates A
 * and B between them and blends the two by the pixel's modulation weight. The unpacked blocks stay
 * in a Window that is refilled only when the pixel moves on to another four.
 */
#include "Runtime/Graphics/Image/PVRTCDecoding.h"

#include <algorithm>
#include <bit>

// Index of block (x, y) in storage order. The bits of y and x are interleaved, y lowest, for as
// many bits as the smaller side has; what is left of the longer side's coordinate goes on top. In
// an 8 x 2 grid, (5, 1) interleaves to 3 and adds (5 >> 1) << 2 = 8, giving 11. Both sides must be
// powers of two.
uint32_t PVRTCTwiddle(uint32_t gridWidth, uint32_t gridHeight, uint32_t x, uint32_t y)
{
    const uint32_t smaller = std::min(gridWidth, gridHeight);
    uint32_t rest = gridHeight < gridWidth ? x : y;
    uint32_t twiddled = 0;
    int shift = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++shift)
    {
        if (y & bit)
            twiddled |= 1u << (2 * shift);
        if (x & bit)
            twiddled |= 1u << (2 * shift + 1);
    }
    return twiddled | (rest >> shift) << (2 * shift);
}

namespace
{
struct Color
{
    int r, g, b, a; // 5-bit colour, 4-bit alpha
};

Color UnpackColorA(uint32_t word)
{
    // Blue has only four bits here, because bit 0 of the word selects the modulation mode; its top
    // bit is repeated as the lowest, so 1000 becomes 10001.
    if (word & 0x8000) // opaque RGB 5-5-4
        return {int(word >> 10 & 0x1F), int(word >> 5 & 0x1F), int((word & 0x1E) | (word >> 4 & 0x1)), 15};
    // translucent ARGB 3-4-4-3
    const int r = int(word >> 8 & 0xF), g = int(word >> 4 & 0xF), b = int(word >> 1 & 0x7);
    // Repeating the top bits widens each channel to the full 5-bit range: 15 becomes 31, and a
    // 3-bit 7 also becomes 31. Alpha is only doubled, so a translucent colour reaches at most 14
    // of 15.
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
// Greater than the largest plain weight, 8, so a marked weight cannot be confused with one; the
// only one made is 4 + 10 = 14.
constexpr int kPunchThrough = 10; // added to a weight: the pixel's alpha becomes 0

// Four neighbouring blocks P Q / R S unpacked: their colours and the
// modulation of their pixels on one grid of 2 x 2 blocks.
struct Window
{
    // Index 0 is P, 1 is Q to its right, 2 is R below P and 3 is S.
    Color a[4], b[4];
    int weight[16][8]; // [x][y]: a weight in eighths (+ kPunchThrough), or a raw 2-bit value for 2 bpp
    int mode[16][8];   // 2 bpp: 0 all stored, 1 from four neighbours, 2 horizontal, 3 vertical
};

// Two bits per pixel, lowest bits first, row by row; (ox, oy) is the block's corner in the window.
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
                // 2 bpp keeps raw values that index kStandardWeights later, so a set bit is stored
                // as 3 and ends as weight 8.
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
        // The mode has to be read before the bits that carry it are overwritten. With bits 21 and
        // 20 at 1 and 0 the fill is horizontal and that pixel's value becomes 3.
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
            // Block offsets are even, so the checkerboard runs on unbroken into the neighbouring
            // blocks.
            if (((x ^ y) & 1) == 0)
            {
                w.weight[ox + x][oy + y] = int(modulation & 3);
                modulation >>= 2;
            }
            else
                w.weight[ox + x][oy + y] = 0;
        }
}

// A pixel without a stored value averages its neighbours, which always have one, even across a
// block edge. Weights 0, 3, 5 and 8 give (16 + 2) / 4 = 4. Callers pass x in 4..11 and y in 2..5,
// so the neighbours stay inside the window.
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
        // Words are assembled byte by byte, lowest first, so neither source alignment nor host
        // byte order matters.
        const uint8_t* p = source + size_t(PVRTCTwiddle(gridWidth, gridHeight, bx, by)) * 8;
        modulation = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        color = uint32_t(p[4]) | uint32_t(p[5]) << 8 | uint32_t(p[6]) << 16 | uint32_t(p[7]) << 24;
    }

    void Unpack(uint32_t bx0, uint32_t by0, Window& w) const
    {
        // Neighbours wrap round: right of the last column comes the first. The masks need
        // power-of-two grid sides.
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
    // The four weights add up to 16 for 4-pixel blocks and 32 for 8-pixel ones. The shifts below
    // scale this sum to 0..255: colour 31 in a 4-pixel block gives 496, then 7 + 248 = 255.
    const int sum = (p * (blockWidth - u) + q * u) * (4 - v) + (r * (blockWidth - u) + s * u) * v;
    if (blockWidth == 4)
        return alpha ? (sum >> 4) + sum : (sum >> 6) + (sum >> 1);
    return alpha ? (sum >> 5) + (sum >> 1) : (sum >> 7) + (sum >> 2);
}
} // namespace

// Returns false, writing nothing, for null pointers, sides that are not positive powers of two, or
// a row shorter than the width. The source must hold 8 bytes for every block of the grid, which
// has at least 2 x 2 blocks even for a smaller picture.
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
    // The masks run over the grid's pixels, at least two blocks a side.
    const int paddedWidth = int(decoder.gridWidth) * decoder.blockWidth, paddedHeight = int(decoder.gridHeight) * 4;
    const int bw = decoder.blockWidth;

    Window window;
    // No key is negative, so the first pixel always fills the window.
    int64_t cached = -1;
    for (int y = 0; y < height; ++y)
    {
        // Block colours sit at block centres, hence the shift by half a block. With 8 padded rows,
        // y = 0 gives row 6: block row 1 at v = 2, blended with row 0 by wrapping.
        const int gy = (y - 2) & (paddedHeight - 1);
        const uint32_t by0 = uint32_t(gy / 4);
        const int v = gy % 4;
        uint8_t* out = dest + size_t(y) * size_t(destRowPixels) * 4;
        for (int x = 0; x < width; ++x, out += 4)
        {
            const int gx = (x - bw / 2) & (paddedWidth - 1);
            const uint32_t bx0 = uint32_t(gx / bw);
            const int u = gx % bw;
            const int64_t key = int64_t(by0) << 32 | bx0;
            if (key != cached)
            {
                decoder.Unpack(bx0, by0, window);
                cached = key;
            }
            // Adding the half block back finds the pixel's own modulation: v = 2 gives row 4, the
            // first row of the lower block.
            const int mx = u + bw / 2, my = v + 2;
            int weight = twoBitsPerPixel ? ModulationWeight2(window, mx, my) : window.weight[mx][my];
            const bool transparent = weight > kPunchThrough;
            if (transparent)
                weight -= kPunchThrough;
            const Color* A = window.a;
            const Color* B = window.b;
            int channels[2][4];
            for (int k = 0; k < 2; ++k)
            {
                const Color* c = k == 0 ? A : B;
                channels[k][0] = Interpolate(c[0].r, c[1].r, c[2].r, c[3].r, u, v, bw, false);
                channels[k][1] = Interpolate(c[0].g, c[1].g, c[2].g, c[3].g, u, v, bw, false);
                channels[k][2] = Interpolate(c[0].b, c[1].b, c[2].b, c[3].b, u, v, bw, false);
                channels[k][3] = Interpolate(c[0].a, c[1].a, c[2].a, c[3].a, u, v, bw, true);
            }
            // Weights are eighths of B: A = 100, B = 200 and weight 3 give (300 + 800) >> 3 = 137.
            // With weights of 0..8 the sum is never negative, even where B is below A.
            for (int c = 0; c < 4; ++c)
                out[c] = uint8_t(((channels[1][c] - channels[0][c]) * weight + channels[0][c] * 8) >> 3);
            // Only alpha is cleared; the colour keeps its half-way blend.
            if (transparent)
                out[3] = 0;
        }
    }
    return true;
}
