#pragma once
// A converter between two integer pixel formats of up to 32 bits, set up
// once per blit: per-channel shifts and masks and a row function chosen for
// the pixel sizes (or for the exact pair of listed formats). The row
// function runs once per destination row.
#include "Runtime/Image/PixelFormat.h"

enum ConvertKind : uint32_t
{
    kConvertScale = 1,
    kConvertFormat = 2,
    kConvertBilinear = 4, // only with kConvertScale
};

// One destination row: source row y0 (src), the row below or y0 itself at
// the bottom edge (srcNext), and the 16.16 source column stepping.
struct BlitRow
{
    uint8_t* dst = nullptr;
    const uint8_t* src = nullptr;
    const uint8_t* srcNext = nullptr;
    int count = 0;
    int64_t x = 0;
    int64_t xStep = 0;
    uint32_t yFraction = 0;
};

struct ChannelShift
{
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t mask = 0;

    uint32_t Apply(uint32_t in) const { return mask & ((in >> right) << left); }
};

struct PixelConverter
{
    using RowFunction = void (*)(const PixelConverter&, const BlitRow&);

    ChannelShift red, green, blue, alpha, luminance;
    uint32_t alphaFill = 0;
    PixelFormat dstFormat;
    PixelFormat srcFormat;
    uint32_t kind = 0;
    RowFunction rowFunction = nullptr; // null: no conversion

    void Setup(const PixelFormat& dst, const PixelFormat& src, uint32_t kind);

    // The generic mask-and-shift rule for one pixel.
    uint32_t ConvertColor(uint32_t in) const
    {
        return red.Apply(in) | green.Apply(in) | blue.Apply(in) | alpha.Apply(in) | alphaFill;
    }
    uint32_t ConvertToLuminance(uint32_t in, const struct LuminanceWeight* weights) const;
};

// The hand-written converters of the listed formats (null where the table
// has none); used by PixelConverter::Setup.
PixelConverter::RowFunction GetDirectRowFunction(int srcIndex, int dstIndex, bool scaled);
PixelConverter::RowFunction GetDirectBilinearRowFunction(int index);

// Little-endian pixels of 1 to 4 bytes.
template <int N>
inline uint32_t LoadPixel(const uint8_t* p)
{
    if constexpr (N == 1)
        return p[0];
    else if constexpr (N == 2)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    else if constexpr (N == 3)
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    else
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

template <int N>
inline void StorePixel(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    if constexpr (N >= 2)
        p[1] = uint8_t(v >> 8);
    if constexpr (N >= 3)
        p[2] = uint8_t(v >> 16);
    if constexpr (N >= 4)
        p[3] = uint8_t(v >> 24);
}
