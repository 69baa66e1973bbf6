/*
 * Decodes ETC2 colour blocks and EAC alpha blocks into RGBA pixels. Each block is loaded as a
 * big-endian 64-bit number, so that bit 63 is the top bit of its first byte. DecodeETC2Block finds
 * the mode and passes the block to the matching decoder, and all of these store pixels through
 * Write. The image functions supply a per-block lambda to DecodeBlockRows, which joins colour and
 * alpha with ToRGBA.
 */
#include "Runtime/Image/ETC2Decoding.h"

#include "Runtime/Image/BlockDecoding.h"

namespace
{
// The small and large brightness step of each table; the pixel index chooses between them and
// their sign.
constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Offsets added to or taken from a base colour in the T and H modes.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// Codes 0 to 3 lower the base value (or leave it, with multiplier 0) and codes 4 to 7 keep or
// raise it.
constexpr int kEACModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8},
};

// count bits of v ending at bit top (inclusive).
inline int Bits(uint64_t v, int top, int count)
{
    // Bits(v, 63, 4) shifts by 60 and masks with 15. The field must lie inside the word, and count
    // must stay below 64 for the mask's shift to be defined.
    return int((v >> (top - count + 1)) & ((uint64_t(1) << count) - 1));
}

// Steps can leave the byte range: 250 + 183 is stored as 255.
inline uint8_t Clamp255(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
inline int Extend4(int v) { return v << 4 | v; }
// Repeats the top bits below, so that the full range is reached: 16 becomes 132 and 31 becomes
// 255.
inline int Extend5(int v) { return v << 3 | v >> 2; }
inline int Extend6(int v) { return v << 2 | v >> 4; }
inline int Extend7(int v) { return v << 1 | v >> 6; }
// Reads three bits as two's complement, -4 to 3: 5 is -3.
inline int Signed3(int v) { return v >= 4 ? v - 8 : v; }

struct RGB
{
    int r, g, b;
};

// The pixel index (0-3) of the pixel at column x, row y: msb in bits 16-31,
// lsb in bits 0-15, pixels numbered column by column.
inline int PixelIndex(uint64_t block, int x, int y)
{
    // Column 1, row 2 is pixel 6, with its high bit at 22 and its low bit at 6. Output is numbered
    // by rows instead, hence y * 4 + x in the callers.
    const int p = x * 4 + y;
    return int((block >> (16 + p)) & 1) << 1 | int((block >> p) & 1);
}

// Clamps here, so the mode decoders may pass colours outside 0 to 255. A transparent pixel loses
// its colour even when no alpha is wanted.
void Write(uint8_t* rgb, uint8_t* alpha, int pixel, RGB c, bool transparent)
{
    rgb[pixel * 3 + 0] = transparent ? 0 : Clamp255(c.r);
    rgb[pixel * 3 + 1] = transparent ? 0 : Clamp255(c.g);
    rgb[pixel * 3 + 2] = transparent ? 0 : Clamp255(c.b);
    if (alpha != nullptr)
        alpha[pixel] = transparent ? 0 : 255;
}

// Individual and differential modes: two sub-blocks with a base colour and a
// modifier table each.
void DecodeSubBlocks(uint64_t block, RGB base0, RGB base1, uint8_t* rgb, uint8_t* alpha, bool opaque)
{
    const bool flip = (block >> 32) & 1;
    const int table[2] = {Bits(block, 39, 3), Bits(block, 36, 3)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // With flip set the halves lie one above the other, otherwise side by side.
            const int sub = flip ? (y >= 2) : (x >= 2);
            const RGB base = sub ? base1 : base0;
            const int index = PixelIndex(block, x, y);
            const int a = kModifiers[table[sub]][0], b = kModifiers[table[sub]][1];
            // The high index bit gives the sign and the low bit the size of the step.
            int modifier = index == 0 ? a : index == 1 ? b : index == 2 ? -a : -b;
            // In a block that is not opaque, index 0 is the plain base colour and index 2 the
            // transparent pixel; 1 and 3 keep their large steps.
            if (!opaque && (index & 1) == 0)
                modifier = 0;
            Write(rgb, alpha, y * 4 + x, {base.r + modifier, base.g + modifier, base.b + modifier}, !opaque && index == 2);
        }
}

// Looks each pixel up in four ready colours, for the T and H modes. Index 2 is transparent in a
// block that is not opaque, whatever colour paint holds there.
void DecodePaint(uint64_t block, const RGB (&paint)[4], uint8_t* rgb, uint8_t* alpha, bool opaque)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = PixelIndex(block, x, y);
            Write(rgb, alpha, y * 4 + x, paint[index], !opaque && index == 2);
        }
}

void DecodeT(uint64_t block, uint8_t* rgb, uint8_t* alpha, bool opaque)
{
    // The first red skips bits 63-61 and 58. They carry no colour, but set the red overflow by
    // which DecodeETC2Block recognises this mode.
    const RGB c1 = {Extend4(Bits(block, 60, 2) << 2 | Bits(block, 57, 2)), Extend4(Bits(block, 55, 4)), Extend4(Bits(block, 51, 4))};
    const RGB c2 = {Extend4(Bits(block, 47, 4)), Extend4(Bits(block, 43, 4)), Extend4(Bits(block, 39, 4))};
    // Bit 33 between the two parts is the differential or opaque bit and is not part of the index.
    const int d = kDistances[Bits(block, 35, 2) << 1 | Bits(block, 32, 1)];
    const RGB paint[4] = {c1, {c2.r + d, c2.g + d, c2.b + d}, c2, {c2.r - d, c2.g - d, c2.b - d}};
    DecodePaint(block, paint, rgb, alpha, opaque);
}

void DecodeH(uint64_t block, uint8_t* rgb, uint8_t* alpha, bool opaque)
{
    const int r1 = Bits(block, 62, 4), g1 = Bits(block, 58, 3) << 1 | Bits(block, 52, 1);
    const int b1 = Bits(block, 51, 1) << 3 | Bits(block, 49, 3);
    const int r2 = Bits(block, 46, 4), g2 = Bits(block, 42, 4), b2 = Bits(block, 38, 4);
    // The order of the two colours supplies the lowest bit of the distance index, so only two bits
    // are stored. With bit 34 set, bit 32 clear and the first colour not smaller, the index is 5
    // and the distance 32.
    const int order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    const int d = kDistances[Bits(block, 34, 1) << 2 | Bits(block, 32, 1) << 1 | order];
    const RGB c1 = {Extend4(r1), Extend4(g1), Extend4(b1)}, c2 = {Extend4(r2), Extend4(g2), Extend4(b2)};
    const RGB paint[4] = {{c1.r + d, c1.g + d, c1.b + d}, {c1.r - d, c1.g - d, c1.b - d}, {c2.r + d, c2.g + d, c2.b + d},
                          {c2.r - d, c2.g - d, c2.b - d}};
    DecodePaint(block, paint, rgb, alpha, opaque);
}

// Spreads a colour gradient over the block from three colours: o at (0, 0), h at (4, 0) and v at
// (0, 4). There is no pixel index, so no pixel can be transparent.
void DecodePlanar(uint64_t block, uint8_t* rgb, uint8_t* alpha)
{
    const RGB o = {Extend6(Bits(block, 62, 6)), Extend7(Bits(block, 56, 1) << 6 | Bits(block, 54, 6)),
                   Extend6(Bits(block, 48, 1) << 5 | Bits(block, 44, 2) << 3 | Bits(block, 41, 3))};
    const RGB h = {Extend6(Bits(block, 38, 5) << 1 | Bits(block, 32, 1)), Extend7(Bits(block, 31, 7)), Extend6(Bits(block, 24, 6))};
    const RGB v = {Extend6(Bits(block, 18, 6)), Extend7(Bits(block, 12, 7)), Extend6(Bits(block, 5, 6))};
    // Adding 2 rounds the division by 4: with o = v = 0 and h = 255, x = 1 gives 257 >> 2 = 64.
    // Far corners can leave the byte range and rely on the clamp in Write.
    auto at = [](int x, int y, int o_, int h_, int v_) { return (x * (h_ - o_) + y * (v_ - o_) + 4 * o_ + 2) >> 2; };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            Write(rgb, alpha, y * 4 + x, {at(x, y, o.r, h.r, v.r), at(x, y, o.g, h.g, v.g), at(x, y, o.b, h.b, v.b)}, false);
}
} // namespace

void DecodeETC2Block(uint64_t block, uint8_t* rgb, uint8_t* alpha, bool punchThrough)
{
    const bool diff = (block >> 33) & 1;
    // Punch-through blocks have no individual mode: bit 33 tells whether they are opaque, and
    // their colours are read as base and difference either way.
    const bool opaque = !punchThrough || diff;
    if (!punchThrough && !diff)
    {
        const RGB base0 = {Extend4(Bits(block, 63, 4)), Extend4(Bits(block, 55, 4)), Extend4(Bits(block, 47, 4))};
        const RGB base1 = {Extend4(Bits(block, 59, 4)), Extend4(Bits(block, 51, 4)), Extend4(Bits(block, 43, 4))};
        DecodeSubBlocks(block, base0, base1, rgb, alpha, true);
        return;
    }
    const int r = Bits(block, 63, 5), g = Bits(block, 55, 5), b = Bits(block, 47, 5);
    const int r2 = r + Signed3(Bits(block, 58, 3)), g2 = g + Signed3(Bits(block, 50, 3)), b2 = b + Signed3(Bits(block, 42, 3));
    // A sum outside 0 to 31 is the mark of another mode: red 30 with difference 3 gives 33 and
    // selects T. The tests must stay in this order, because a T block may also overflow in green
    // or blue.
    if (r2 < 0 || r2 > 31)
        DecodeT(block, rgb, alpha, opaque);
    else if (g2 < 0 || g2 > 31)
        DecodeH(block, rgb, alpha, opaque);
    else if (b2 < 0 || b2 > 31)
        DecodePlanar(block, rgb, alpha);
    else
        DecodeSubBlocks(block, {Extend5(r), Extend5(g), Extend5(b)}, {Extend5(r2), Extend5(g2), Extend5(b2)}, rgb, alpha, opaque);
}

void DecodeEACAlphaBlock(uint64_t block, uint8_t* alpha)
{
    // Base, multiplier and table number fill the top 16 bits; the other 48 hold sixteen 3-bit
    // codes.
    const int base = Bits(block, 63, 8), multiplier = Bits(block, 55, 4);
    const int* table = kEACModifiers[Bits(block, 51, 4)];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int p = x * 4 + y;
            // Pixel 0 has the topmost code, at bits 45 to 47. Base 128, multiplier 2, table 0 and
            // code 7 give 128 + 14 * 2 = 156.
            alpha[y * 4 + x] = Clamp255(base + table[(block >> (45 - 3 * p)) & 7] * multiplier);
        }
}

namespace
{
// A null alpha makes all 16 pixels opaque.
void ToRGBA(const uint8_t* rgb, const uint8_t* alpha, uint8_t* rgba)
{
    for (int i = 0; i < 16; ++i)
    {
        rgba[i * 4 + 0] = rgb[i * 3 + 0];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = alpha != nullptr ? alpha[i] : 255;
    }
}
} // namespace

void DecompressETC2RGB(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<8>(dest, source, width, height, destWidth, destHeight, sourceBlocks, [](const uint8_t* block, uint8_t* rgba) {
        uint8_t rgb[48];
        DecodeETC2Block(LoadBigEndian64(block), rgb, nullptr, false);
        ToRGBA(rgb, nullptr, rgba);
    });
}

void DecompressETC2RGBA1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<8>(dest, source, width, height, destWidth, destHeight, sourceBlocks, [](const uint8_t* block, uint8_t* rgba) {
        uint8_t rgb[48], alpha[16];
        DecodeETC2Block(LoadBigEndian64(block), rgb, alpha, true);
        ToRGBA(rgb, alpha, rgba);
    });
}

void DecompressETC2RGBA8(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<16>(dest, source, width, height, destWidth, destHeight, sourceBlocks, [](const uint8_t* block, uint8_t* rgba) {
        uint8_t rgb[48], alpha[16];
        // The alpha block is the first 8 bytes and the colour block the next 8. The colour decoder
        // gets no alpha pointer, so the EAC values stay as they are.
        DecodeEACAlphaBlock(LoadBigEndian64(block), alpha);
        DecodeETC2Block(LoadBigEndian64(block + 8), rgb, nullptr, false);
        ToRGBA(rgb, alpha, rgba);
    });
}
