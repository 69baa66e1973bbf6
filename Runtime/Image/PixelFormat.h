#pragma once
// A pixel as the blitter sees it: bits per pixel, kind, and where red, green,
// blue and alpha live. Integer pixels are one little-endian integer of 1 to 4
// bytes read through the masks; float and half pixels hold one element per
// channel, the channel's element index being the top bit of its 1-bit mask.
// The all-zero descriptor stands for "no format".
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

    PixelFormat() = default;
    PixelFormat(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kind);
    static PixelFormat Luminance(uint32_t luminanceMask, uint32_t alphaMask);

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
uint8_t MaskTopBit(uint32_t mask);
uint8_t MaskBitCount(uint32_t mask);

PixelFormat TextureFormatToPixelFormat(int textureFormat);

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
// precision, truncated) in bytes 0-2. Filled on first use, never changed.
struct LuminanceWeight
{
    uint8_t blue, green, red, unused;
};
const LuminanceWeight* GetLuminanceWeights();
inline uint32_t Luminance8(const LuminanceWeight* table, uint32_t r, uint32_t g, uint32_t b)
{
    return uint32_t(table[r].red) + table[g].green + table[b].blue;
}
