// Hand-written converters between the listed formats (1 RGB 332, 2 RGB 565,
// 3 RGB 888, 4 ARGB 1555, 5 ARGB 4444, 6 ARGB 8888) and their bilinear
// filters. They give the generic rule's results, except that the alpha of
// 1555 -> 4444, 1555 -> 8888 and 4444 -> 8888 is widened by bit replication.
#include "Runtime/Image/PixelConverter.h"

#include <cstring>
#include <utility>

namespace
{
// Bytes a pixel, indexed by format number. Entry 0 only keeps the numbering from 1; kHasDirect
// excludes it, so no row function is built with it.
constexpr int kBytes[kDirectFormatCount] = {1, 1, 2, 3, 2, 2, 4};

// False for a format paired with itself, so a plain copy gets no function from this table.
template <int S, int D>
constexpr bool kHasDirect = S >= 1 && D >= 1 && S != D;

// Converts one pixel held in the low bits of p. Each term masks one channel and shifts it to its
// new place: widened colour channels get zeros below, narrowed ones lose their low bits. Absent
// source alpha becomes all ones. For example, 332 value 0xFF becomes 565 value 0xE000 | 0x0700 |
// 0x0018 = 0xE718.
template <int S, int D>
inline uint32_t DirectConvert(uint32_t p)
{
    // The decimal digits are source and destination, so 26 is 565 to 8888. Only the matching
    // branch is compiled, and a pair without one stops the build at the static_assert.
    constexpr int pair = S * 10 + D;
    if constexpr (pair == 12) return (p & 0xE0) << 8 | (p & 0x1C) << 6 | (p & 0x03) << 3;
    else if constexpr (pair == 13) return (p & 0xE0) << 16 | (p & 0x1C) << 11 | (p & 0x03) << 6;
    else if constexpr (pair == 14) return 0x8000 | (p & 0xE0) << 7 | (p & 0x1C) << 5 | (p & 0x03) << 3;
    else if constexpr (pair == 15) return 0xF000 | (p & 0xE0) << 4 | (p & 0x1C) << 3 | (p & 0x03) << 2;
    else if constexpr (pair == 16) return 0xFF000000 | (p & 0xE0) << 16 | (p & 0x1C) << 11 | (p & 0x03) << 6;
    else if constexpr (pair == 21) return (p >> 8 & 0xE0) | (p >> 6 & 0x1C) | (p >> 3 & 0x03);
    else if constexpr (pair == 23) return (p & 0xF800) << 8 | (p & 0x07E0) << 5 | (p & 0x001F) << 3;
    else if constexpr (pair == 24) return 0x8000 | (p >> 1 & 0x7FE0) | (p & 0x001F);
    else if constexpr (pair == 25) return 0xF000 | (p >> 4 & 0x0F00) | (p >> 3 & 0x00F0) | (p >> 1 & 0x000F);
    else if constexpr (pair == 26) return 0xFF000000 | (p & 0xF800) << 8 | (p & 0x07E0) << 5 | (p & 0x001F) << 3;
    else if constexpr (pair == 31) return (p >> 16 & 0xE0) | (p >> 11 & 0x1C) | (p >> 6 & 0x03);
    else if constexpr (pair == 32) return (p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F);
    else if constexpr (pair == 34) return 0x8000 | (p >> 9 & 0x7C00) | (p >> 6 & 0x03E0) | (p >> 3 & 0x001F);
    else if constexpr (pair == 35) return 0xF000 | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F);
    else if constexpr (pair == 36) return 0xFF000000 | p;
    else if constexpr (pair == 41) return (p >> 7 & 0xE0) | (p >> 5 & 0x1C) | (p >> 3 & 0x03);
    else if constexpr (pair == 42) return (p & 0x7C00) << 1 | (p & 0x03E0) << 1 | (p & 0x001F);
    else if constexpr (pair == 43) return (p & 0x7C00) << 9 | (p & 0x03E0) << 6 | (p & 0x001F) << 3;
    else if constexpr (pair == 45)
        return (p >> 3 & 0x0F00) | (p >> 2 & 0x00F0) | (p >> 1 & 0x000F) | ((p & 0x8000) ? 0xF000 : 0);
    else if constexpr (pair == 46)
        return (p & 0x7C00) << 9 | (p & 0x03E0) << 6 | (p & 0x001F) << 3 | ((p & 0x8000) ? 0xFF000000 : 0);
    else if constexpr (pair == 51) return (p >> 4 & 0xE0) | (p >> 3 & 0x1C) | (p >> 2 & 0x03);
    else if constexpr (pair == 52) return (p & 0x0F00) << 4 | (p & 0x00F0) << 3 | (p & 0x000F) << 1;
    else if constexpr (pair == 53) return (p & 0x0F00) << 12 | (p & 0x00F0) << 8 | (p & 0x000F) << 4;
    else if constexpr (pair == 54) return (p & 0x8000) | (p & 0x0F00) << 3 | (p & 0x00F0) << 2 | (p & 0x000F) << 1;
    else if constexpr (pair == 56)
        return (p & 0x0F00) << 12 | (p & 0x00F0) << 8 | (p & 0x000F) << 4 | (p >> 12) * 0x11000000;
    else if constexpr (pair == 61) return (p >> 16 & 0xE0) | (p >> 11 & 0x1C) | (p >> 6 & 0x03);
    else if constexpr (pair == 62) return (p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F);
    else if constexpr (pair == 63) return p & 0xFFFFFF;
    else if constexpr (pair == 64) return (p >> 16 & 0x8000) | (p >> 9 & 0x7C00) | (p >> 6 & 0x03E0) | (p >> 3 & 0x001F);
    else if constexpr (pair == 65) return (p >> 16 & 0xF000) | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F);
    else
        static_assert(pair < 0, "no direct converter for this pair");
}

// Converts one row pixel by pixel. Scaled selects at compile time between stepping through the
// source and reading it in sequence, so neither loop tests for it.
template <int S, int D, bool Scaled>
void DirectRow(const PixelConverter&, const BlitRow& row)
{
    constexpr int SB = kBytes[S], DB = kBytes[D];
    // Locals, so that the stores cannot alias the row record.
    const uint8_t* src = row.src;
    uint8_t* dst = row.dst;
    const int count = row.count;
    if constexpr (Scaled)
    {
        // Positions have 16 fraction bits, which the shift drops, so this picks pixels without
        // filtering: from 0 with a step of 0x18000, pixels 0, 1, 3 and 4 are read.
        int64_t pos = row.x;
        const int64_t step = row.xStep;
        for (int i = 0; i < count; ++i, pos += step)
            StorePixel<DB>(dst + i * DB, DirectConvert<S, D>(LoadPixel<SB>(src + (pos >> 16) * SB)));
    }
    else
    {
        for (int i = 0; i < count; ++i)
            StorePixel<DB>(dst + i * DB, DirectConvert<S, D>(LoadPixel<SB>(src + i * SB)));
    }
}

// Between 16-bit formats: when source and destination share their address
// remainder modulo 4, two pixels per 32-bit load and store.
template <int S, int D>
void DirectRow16Paired(const PixelConverter& c, const BlitRow& row)
{
    // Equal low address bits mean that one leading pixel can bring both pointers to a multiple of
    // 4 together. If they differ, or there are fewer than two pixels, the plain row does the work.
    const uintptr_t srcAddr = reinterpret_cast<uintptr_t>(row.src);
    const uintptr_t dstAddr = reinterpret_cast<uintptr_t>(row.dst);
    if (((srcAddr ^ dstAddr) & 3) != 0 || row.count < 2)
    {
        DirectRow<S, D, false>(c, row);
        return;
    }
    const uint8_t* src = row.src;
    uint8_t* dst = row.dst;
    int left = row.count;
    // Converts the leading pixel on its own. At least one pixel is left afterwards, since count is
    // 2 or more here.
    if (srcAddr & 2)
    {
        StorePixel<2>(dst, DirectConvert<S, D>(LoadPixel<2>(src)));
        src += 2, dst += 2, --left;
    }
    for (; left >= 2; left -= 2, src += 4, dst += 4)
    {
        uint32_t pair;
        std::memcpy(&pair, src, 4);
        // Each half is converted where it stands, so the pixels keep their order. The low result
        // is not masked before the OR, so a converter between 16-bit formats must return nothing
        // above bit 15.
        const uint32_t out = DirectConvert<S, D>(pair & 0xFFFF) | DirectConvert<S, D>(pair >> 16) << 16;
        std::memcpy(dst, &out, 4);
    }
    // An odd pixel at the end has no partner for a 32-bit load, which would read and write past
    // the row.
    if (left)
        StorePixel<2>(dst, DirectConvert<S, D>(LoadPixel<2>(src)));
}

// Names the row function for one pair, or null where there is no converter. The constexpr test
// keeps DirectRow from being instantiated for such pairs, where DirectConvert would not compile.
template <int S, int D>
PixelConverter::RowFunction DirectFor(bool scaled)
{
    if constexpr (!kHasDirect<S, D>)
        return nullptr;
    else
    {
        // Scaling is decided before pairing, because the paired loop reads neighbouring source
        // pixels and ignores xStep.
        if (scaled)
            return &DirectRow<S, D, true>;
        if constexpr (kBytes[S] == 2 && kBytes[D] == 2)
            return &DirectRow16Paired<S, D>;
        return &DirectRow<S, D, false>;
    }
}

// Turns run-time format numbers into template arguments: the index sequence expands into one
// DirectFor for each pair, source by source. With a count of 7, source 2 and destination 6 are
// entry 20. There is no range check here; the caller makes it.
template <size_t... I>
PixelConverter::RowFunction DirectLookup(int s, int d, bool scaled, std::index_sequence<I...>)
{
    using Fn = PixelConverter::RowFunction (*)(bool);
    static constexpr Fn table[] = {&DirectFor<int(I / kDirectFormatCount), int(I % kDirectFormatCount)>...};
    return table[s * kDirectFormatCount + d](scaled);
}

// Bilinear filtering at each channel's own width with W weight levels.
struct Channel
{
    // The number of the channel's lowest bit, and its width in bits.
    int shift, bits;
};

// Blends the four pixels around each position: first along row.src and row.srcNext, then between
// the two results. Every division by W drops its remainder, so changing the order of the steps can
// change results.
template <int B, int WeightBits, int ChannelCount>
void FilterRow(const BlitRow& row, const Channel (&channels)[ChannelCount], uint32_t copyMask)
{
    constexpr uint32_t W = 1u << WeightBits;
    // Keeps the top WeightBits of the fraction: 0x8000 with 5 bits is weight 16 of 32.
    const uint32_t wy = row.yFraction >> (16 - WeightBits);
    uint8_t* dst = row.dst;
    int64_t pos = row.x;
    for (int i = 0; i < row.count; ++i, pos += row.xStep, dst += B)
    {
        const int64_t x0 = pos >> 16;
        const uint32_t fx = uint32_t(pos & 0xFFFF);
        // A position exactly on a pixel does not touch the next one, which may lie past the row's
        // end. Any other fraction reads x0 + 1, even when wx comes out as 0, so the row must hold
        // that pixel.
        const int64_t x1 = fx != 0 ? x0 + 1 : x0;
        const uint32_t wx = (fx >> (16 - WeightBits)) & (W - 1);
        const uint32_t p00 = LoadPixel<B>(row.src + x0 * B), p01 = LoadPixel<B>(row.src + x1 * B);
        const uint32_t p10 = LoadPixel<B>(row.srcNext + x0 * B), p11 = LoadPixel<B>(row.srcNext + x1 * B);
        // Bits in copyMask are taken unfiltered from the upper left pixel. They must not overlap a
        // listed channel, because the results are ORed in.
        uint32_t out = p00 & copyMask;
        for (const Channel& ch : channels)
        {
            const uint32_t m = (1u << ch.bits) - 1;
            auto c = [&](uint32_t p) { return (p >> ch.shift) & m; };
            // With values 0 and 31 and weight 16 of 32 this is 496 / 32 = 15, the half dropped.
            const uint32_t top = (c(p00) * (W - wx) + c(p01) * wx) / W;
            const uint32_t bottom = (c(p10) * (W - wx) + c(p11) * wx) / W;
            // The weights add up to W, so a result cannot exceed the channel's maximum and spill
            // into its neighbour.
            out |= ((top * (W - wy) + bottom * wy) / W) << ch.shift;
        }
        StorePixel<B>(dst, out);
    }
}

constexpr Channel k565[] = {{11, 5}, {5, 6}, {0, 5}};
constexpr Channel k888[] = {{16, 8}, {8, 8}, {0, 8}};
// Bit 15 is not listed: filtered as a one-bit channel it would drop to 0 as soon as one weighted
// pixel had it clear.
constexpr Channel k1555[] = {{10, 5}, {5, 5}, {0, 5}};
constexpr Channel k4444[] = {{12, 4}, {8, 4}, {4, 4}, {0, 4}};
constexpr Channel k8888[] = {{24, 8}, {16, 8}, {8, 8}, {0, 8}};

// Five weight bits serve all three channels here, including the 6-bit green.
void Bilinear565(const PixelConverter&, const BlitRow& row) { FilterRow<2, 5>(row, k565, 0); }
void Bilinear888(const PixelConverter&, const BlitRow& row) { FilterRow<3, 8>(row, k888, 0); }
// The alpha bit is copied from the first source pixel.
void Bilinear1555(const PixelConverter&, const BlitRow& row) { FilterRow<2, 5>(row, k1555, 0x8000); }
void Bilinear4444(const PixelConverter&, const BlitRow& row) { FilterRow<2, 4>(row, k4444, 0); }
void Bilinear8888(const PixelConverter&, const BlitRow& row) { FilterRow<4, 8>(row, k8888, 0); }
} // namespace

// Null means that no direct converter exists: for an index out of range, for index 0 and for equal
// formats. Callers have to test for it.
PixelConverter::RowFunction GetDirectRowFunction(int srcIndex, int dstIndex, bool scaled)
{
    // Checked before the lookup, which indexes its table with these numbers directly.
    if (srcIndex < 0 || srcIndex >= kDirectFormatCount || dstIndex < 0 || dstIndex >= kDirectFormatCount)
        return nullptr;
    return DirectLookup(srcIndex, dstIndex, scaled, std::make_index_sequence<kDirectFormatCount * kDirectFormatCount>());
}

// Filters work within one format, so a single index is enough. Format 1 (RGB 332) has no filter
// and gets null like any unknown index.
PixelConverter::RowFunction GetDirectBilinearRowFunction(int index)
{
    switch (index)
    {
    case kDirectRGB565: return &Bilinear565;
    case kDirectRGB888: return &Bilinear888;
    case kDirectARGB1555: return &Bilinear1555;
    case kDirectARGB4444: return &Bilinear4444;
    case kDirectARGB8888: return &Bilinear8888;
    default: return nullptr;
    }
}
