/*
 * Holds the constant tables behind the blitter's choice of converter and its grey conversion,
 * built at compile time and handed out as pointers or copies. FindDirectConverterFormat turns a
 * format into its table position, which is also its DirectFormatIndex value.
 */
#include "Runtime/Image/PixelFormat.h"

namespace
{
// Entries must stay in DirectFormatIndex order, because callers index the table with those
// constants.
constexpr PixelFormat kDirectConverterFormats[kDirectFormatCount] = {
    PixelFormat::Luminance(0xFF, 0),
    PixelFormat(8, 0xE0, 0x1C, 0x03, 0, kPixelFormatInteger),
    PixelFormat(16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatInteger),
    PixelFormat(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelFormatInteger),
    PixelFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelFormatInteger),
    PixelFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFormatInteger),
    PixelFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, kPixelFormatInteger),
};

struct LuminanceWeightTable
{
    LuminanceWeight entries[256];
};

constexpr LuminanceWeightTable kLuminanceWeights = [] {
    LuminanceWeightTable table{};
    for (int i = 0; i < 256; ++i)
    {
        const float v = float(i);
        // Truncating each product makes full white 29 + 149 + 76 = 254, not 255.
        table.entries[i] = {uint8_t(v * 0.114f), uint8_t(v * 0.587f), uint8_t(v * 0.299f), 0};
    }
    return table;
}();
} // namespace

const PixelFormat* GetDirectConverterFormats() { return kDirectConverterFormats; }

int FindDirectConverterFormat(const PixelFormat& format)
{
    const PixelFormat* formats = GetDirectConverterFormats();
    for (int i = 0; i < kDirectFormatCount; ++i)
        if (formats[i] == format)
            return i;
    // A match needs equal flags as well as masks.
    return kDirectNone;
}

PixelFormat ReferenceColorFormat()
{
    return GetDirectConverterFormats()[kDirectARGB8888];
}

const LuminanceWeight* GetLuminanceWeights() { return kLuminanceWeights.entries; }
