/*
 * Decodes DXT blocks into RGBA pixels, with one colour decoder shared by the three formats. The
 * block functions each fill 16 pixels, and the image functions pass them to DecodeBlockRows with
 * the block size, 8 or 16 bytes. In the 16-byte formats the alpha half comes first and the colour
 * half starts at byte 8.
 */
#include "Runtime/Image/DXTDecoding.h"

#include "Runtime/Image/BlockDecoding.h"

namespace
{
// a + (b - a) x weight / 256, rounded down; thirds are the weights 85 and 170.
inline int Lerp(int a, int b, int weight)
{
    // The shift also rounds negative products down, so the order of the ends matters: Lerp(0, 255,
    // 85) is 84, but Lerp(255, 0, 85) is 255 - 85 = 170.
    return a + (((b - a) * weight) >> 8);
}

// The colour half of every DXT block; fourColors forces the four-colour mode.
void DecodeColorBlock(const uint8_t* block, uint8_t* rgba, bool fourColors)
{
    const uint32_t c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
    const uint32_t indices = uint32_t(block[4]) | uint32_t(block[5]) << 8 | uint32_t(block[6]) << 16 | uint32_t(block[7]) << 24;
    auto expand = [](uint32_t c, int (&out)[3]) {
        // The top bits of each channel are repeated in the low bits it lacks: a 5-bit 16 becomes
        // 128 | 4 = 132, and 31 becomes 255.
        out[0] = int((c >> 8 & 0xF8) | (c >> 13 & 0x07));
        out[1] = int((c >> 3 & 0xFC) | (c >> 9 & 0x03));
        out[2] = int((c << 3 & 0xF8) | (c >> 2 & 0x07));
    };
    int colors[4][3];
    expand(c0, colors[0]);
    expand(c1, colors[1]);
    // The raw 16-bit values are compared, before widening. Equal endpoints give the three-colour
    // mode.
    const bool four = fourColors || c0 > c1;
    for (int k = 0; k < 3; ++k)
    {
        const int a = colors[0][k], b = colors[1][k];
        colors[2][k] = four ? Lerp(a, b, 85) : (a + b + 1) >> 1;
        colors[3][k] = four ? Lerp(a, b, 170) : 0;
    }
    for (int i = 0; i < 16; ++i)
    {
        const int* c = colors[(indices >> (2 * i)) & 3];
        rgba[i * 4 + 0] = uint8_t(c[0]);
        rgba[i * 4 + 1] = uint8_t(c[1]);
        rgba[i * 4 + 2] = uint8_t(c[2]);
        rgba[i * 4 + 3] = 255;
    }
}
} // namespace

void DecodeDXT1Block(const uint8_t* block, uint8_t* rgba)
{
    DecodeColorBlock(block, rgba, false);
}

void DecodeDXT3Block(const uint8_t* block, uint8_t* rgba)
{
    // The colour half goes first because it sets every alpha to 255, which the loop then
    // overwrites.
    DecodeColorBlock(block + 8, rgba, true);
    for (int i = 0; i < 16; ++i)
    {
        // Even pixels use the low nibble of their byte, odd ones the high nibble; 0xA becomes
        // 0xAA.
        const int nibble = (block[i / 2] >> (4 * (i & 1))) & 0xF;
        rgba[i * 4 + 3] = uint8_t(nibble << 4 | nibble);
    }
}

void DecodeDXT5Block(const uint8_t* block, uint8_t* rgba)
{
    DecodeColorBlock(block + 8, rgba, true);
    const int a0 = block[0], a1 = block[1];
    int alphas[8] = {a0, a1};
    // With a0 = 255 and a1 = 0, code 2 has weight 36 and gives 219. When a0 <= a1, codes 6 and 7
    // are the constants 0 and 255.
    for (int code = 2; code < 8; ++code)
    {
        // Weights of a1 in 256ths: (code - 1) x 255 / 7, or / 5 in the six-value mode.
        if (a0 > a1)
            alphas[code] = Lerp(a0, a1, (code - 1) * 255 / 7);
        else
            alphas[code] = code < 6 ? Lerp(a0, a1, (code - 1) * 255 / 5) : code == 6 ? 0 : 255;
    }
    // The shift drops the two endpoint bytes and leaves 48 bits, 3 for each pixel, with pixel 0
    // lowest.
    const uint64_t bits = LoadLittleEndian64(block) >> 16;
    for (int i = 0; i < 16; ++i)
        rgba[i * 4 + 3] = uint8_t(alphas[(bits >> (3 * i)) & 7]);
}

void DecompressDXT1(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<8>(dest, source, width, height, destWidth, destHeight, sourceBlocks, &DecodeDXT1Block);
}

void DecompressDXT3(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<16>(dest, source, width, height, destWidth, destHeight, sourceBlocks, &DecodeDXT3Block);
}

void DecompressDXT5(uint8_t* dest, const uint8_t* source, int width, int height, int destWidth, int destHeight,
                       int sourceBlocks)
{
    DecodeBlockRows<16>(dest, source, width, height, destWidth, destHeight, sourceBlocks, &DecodeDXT5Block);
}
