#include "Runtime/Image/PixelFormat.h"

#include "Runtime/Image/TextureFormat.h"

#include <bit>

uint8_t MaskTopBit(uint32_t mask)
{
    return mask == 0 ? 255 : uint8_t(31 - std::countl_zero(mask));
}

uint8_t MaskBitCount(uint32_t mask)
{
    return mask == 0 ? 0 : uint8_t(MaskTopBit(mask) - std::countr_zero(mask) + 1);
}

namespace
{
void FillChannelInfo(PixelFormat& f)
{
    const uint32_t masks[4] = {f.blueMask, f.greenMask, f.redMask, f.alphaMask};
    for (int c = 0; c < 4; ++c)
    {
        f.bitCount[c] = MaskBitCount(masks[c]);
        f.topBit[c] = MaskTopBit(masks[c]);
    }
}
} // namespace

PixelFormat::PixelFormat(uint32_t bits, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha, uint32_t kind)
    : flags(bits | kind | kPixelFormatRGB), redMask(red), greenMask(green), blueMask(blue), alphaMask(alpha)
{
    FillChannelInfo(*this);
}

PixelFormat PixelFormat::Luminance(uint32_t luminanceMask, uint32_t alpha)
{
    PixelFormat f;
    f.flags = 8 | kPixelFormatInteger | kPixelFormatLuminance;
    f.blueMask = luminanceMask;
    f.alphaMask = alpha;
    FillChannelInfo(f);
    return f;
}

PixelFormat TextureFormatToPixelFormat(int textureFormat)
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

const PixelFormat* GetDirectConverterFormats()
{
    // Function-local static: a thread-safe one-time build.
    static const PixelFormat formats[kDirectFormatCount] = {
        PixelFormat::Luminance(0xFF, 0),
        PixelFormat(8, 0xE0, 0x1C, 0x03, 0, kPixelFormatInteger),
        PixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatInteger),
        PixelFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelFormatInteger),
        PixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelFormatInteger),
        PixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFormatInteger),
        PixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelFormatInteger),
    };
    return formats;
}

int FindDirectConverterFormat(const PixelFormat& format)
{
    const PixelFormat* formats = GetDirectConverterFormats();
    for (int i = 0; i < kDirectFormatCount; ++i)
        if (formats[i] == format)
            return i;
    return kDirectNone;
}

PixelFormat ReferenceColorFormat()
{
    return GetDirectConverterFormats()[kDirectARGB8888];
}

const LuminanceWeight* GetLuminanceWeights()
{
    struct Table
    {
        LuminanceWeight entries[256];
        Table()
        {
            for (int i = 0; i < 256; ++i)
            {
                const float v = float(i);
                entries[i] = {uint8_t(v * 0.114f), uint8_t(v * 0.587f), uint8_t(v * 0.299f), 0};
            }
        }
    };
    static const Table table;
    return table.entries;
}
