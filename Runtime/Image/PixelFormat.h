#pragma once
// A pixel as the blitter sees it: bits per pixel, kind, and where red, green,
// blue and alpha live. Integer pixels are one little-endian integer of 1 to 4
// bytes read through the masks; float and half pixels hold one element per
// channel, the channel's element index being the top bit of its 1-bit mask.
// The all-zero descriptor stands for "no format".
#include "Runtime/Image/TextureFormat.h"

#include <bit>
#include <cstddef>
#include <cstdint>

enum PixelFormatKind : uint32_t
{
    kPixelFormatInteger = 0x80000000u,
    kPixelFormatHalf = 0x40000000u,
    kPixelFormatFloat = 0x20000000u,
    kPixelFormatRGB = 0x10000000u,
    kPixelFormatLuminance = 0x08000000u, // one channel in the blue mask, standing for r, g and b
};

// Index of the channel counts and top bits.
enum PixelChannel
{
    kChannelBlue = 0,
    kChannelGreen = 1,
    kChannelRed = 2,
    kChannelAlpha = 3,
};

struct PixelFormat
{
    uint32_t flags = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
    uint32_t alphaMask = 0;
    uint8_t bitCount[4] = {}; // blue, green, red, alpha
    uint8_t topBit[4] = {};   // blue, green, red, alpha; 255 for an empty mask

    constexpr PixelFormat() = default;
    constexpr PixelFormat(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kind);
    static constexpr PixelFormat Luminance(uint32_t luminanceMask, uint32_t alphaMask);

    int BytesPerPixel() const { return int((flags >> 3) & 0x1FFF); }
    bool Has(uint32_t kind) const { return (flags & kind) != 0; }
    bool IsNone() const { return flags == 0; }
    // Equal flags and masks; counts and top bits follow from them.
    bool operator==(const PixelFormat& o) const
    {
        return flags == o.flags && redMask == o.redMask && greenMask == o.greenMask && blueMask == o.blueMask &&
               alphaMask == o.alphaMask;
    }
};

// Highest set bit of a mask, 255 for 0; bit count from lowest to highest set bit.
constexpr uint8_t MaskTopBit(uint32_t mask) { return mask == 0 ? 255 : uint8_t(31 - std::countl_zero(mask)); }
constexpr uint8_t MaskBitCount(uint32_t mask)
{
    return mask == 0 ? 0 : uint8_t(MaskTopBit(mask) - std::countr_zero(mask) + 1);
}

constexpr PixelFormat::PixelFormat(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha,
                                   uint32_t kind)
    : flags(bits | kind | kPixelFormatRGB), redMask(red), greenMask(green), blueMask(blue), alphaMask(alpha)
{
    const uint32_t masks[4] = {blueMask, greenMask, redMask, alphaMask};
    for (int c = 0; c < 4; ++c)
    {
        bitCount[c] = MaskBitCount(masks[c]);
        topBit[c] = MaskTopBit(masks[c]);
    }
}

constexpr PixelFormat PixelFormat::Luminance(uint32_t luminanceMask, uint32_t alpha)
{
    PixelFormat f(8, 0, 0, luminanceMask, alpha, kPixelFormatInteger);
    f.flags = 8 | kPixelFormatInteger | kPixelFormatLuminance;
    return f;
}

constexpr PixelFormat TextureFormatToPixelFormat(int textureFormat)
{
    switch (textureFormat)
    {
    case kTexFormatAlpha8: return PixelFormat::Luminance(0, 0xFF);
    case kTexFormatARGB4444: return PixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFormatInteger);
    case kTexFormatRGB24: return PixelFormat(24, 0x0000FF, 0x00FF00, 0xFF0000, 0, kPixelFormatInteger);
    case kTexFormatRGBA32: return PixelFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000, kPixelFormatInteger);
    case kTexFormatARGB32: return PixelFormat(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF, kPixelFormatInteger);
    case kTexFormatARGBFloat: return PixelFormat(128, 2, 4, 8, 1, kPixelFormatFloat);
    case kTexFormatRGB565: return PixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatInteger);
    case kTexFormatBGR24: return PixelFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelFormatInteger);
    case kTexFormatRGBA4444: return PixelFormat(16, 0xF000, 0x0F00, 0x00F0, 0x000F, kPixelFormatInteger);
    case kTexFormatBGRA32: return PixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelFormatInteger);
    case kTexFormatRGBAHalf: return PixelFormat(64, 1, 2, 4, 8, kPixelFormatHalf);
    default: return PixelFormat();
    }
}

// The seven formats with hand-written converters, by index: luminance 8,
// RGB 332, RGB 565, RGB 888, ARGB 1555, ARGB 4444, ARGB 8888.
enum DirectFormatIndex
{
    kDirectLuminance8 = 0,
    kDirectRGB332,
    kDirectRGB565,
    kDirectRGB888,
    kDirectARGB1555,
    kDirectARGB4444,
    kDirectARGB8888,
    kDirectFormatCount,
    kDirectNone = -1,
};
const PixelFormat* GetDirectConverterFormats();
int FindDirectConverterFormat(const PixelFormat& format);

// The reference colour format: a word 0xAARRGGBB (BGRA32 bytes).
PixelFormat ReferenceColorFormat();

// Luminance weights: entry i holds i x 0.114, i x 0.587, i x 0.299 (single
// precision, truncated) in bytes 0-2. A constant table.
struct LuminanceWeight
{
    uint8_t blue, green, red, unused;
};
const LuminanceWeight* GetLuminanceWeights();
inline uint32_t Luminance8(const LuminanceWeight* table, uint32_t r, uint32_t g, uint32_t b)
{
    return uint32_t(table[r].red) + table[g].green + table[b].blue;
}
