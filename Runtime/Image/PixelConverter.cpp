#include "Runtime/Image/PixelConverter.h"

#include "Runtime/Base/CpuFeatures.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{
// The shifts that move bit `from` to bit `to`: in >> right << left.
ChannelShift MoveBit(int from, int to)
{
    const int k = to - from;
    ChannelShift c;
    c.left = k > 0 ? uint32_t(k) : 0;
    c.right = k <= 0 ? uint32_t(-k) : 0;
    return c;
}

// The source channel with its top bit on the destination's: truncation when
// narrowing, zero padding when widening.
ChannelShift AlignChannel(uint32_t dstMask, uint32_t srcMask)
{
    if (dstMask == 0 || srcMask == 0)
        return {};
    ChannelShift c = MoveBit(MaskTopBit(srcMask), MaskTopBit(dstMask));
    c.mask = dstMask & ((srcMask >> c.right) << c.left);
    return c;
}

// The channel brought to 8 bits (top bit to bit 7).
ChannelShift EightBitWindow(uint32_t srcMask)
{
    if (srcMask == 0)
        return {};
    ChannelShift c = MoveBit(MaskTopBit(srcMask), 7);
    c.mask = (srcMask >> c.right) << c.left;
    return c;
}

// Bilinear channel: left and right bring the 8-bit window down (the bits
// below the channel included); mask is the output mask, applied after
// shifting back.
ChannelShift BilinearChannel(uint32_t mask)
{
    if (mask == 0)
        return {};
    ChannelShift c = MoveBit(MaskTopBit(mask), 7);
    c.mask = mask & ((0xFFu >> c.left) << c.right);
    return c;
}

template <int SB, bool Scaled>
inline const uint8_t* SourcePixel(const BlitRow& row, int i, int64_t pos)
{
    if constexpr (Scaled)
        return row.src + (pos >> 16) * SB;
    else
        return row.src + ptrdiff_t(i) * SB;
}

using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Pixels4Narrow = uint16_t __attribute__((vector_size(8)));

Pixels4 ApplyFour(const ChannelShift& c, Pixels4 in) { return c.mask & ((in >> c.right) << c.left); }

// The generic rule four 32-bit source pixels at a time (every lane shifts
// alike, so the vector registers do it); returns the pixels done.
template <int DB>
int GenericColorFour(const PixelConverter& c, const uint8_t* src, uint8_t* dst, int count)
{
    const ChannelShift r = c.red, g = c.green, b = c.blue, a = c.alpha;
    const uint32_t fill = c.alphaFill;
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        Pixels4 in;
        std::memcpy(&in, src + i * 4, 16);
        const Pixels4 out = ApplyFour(r, in) | ApplyFour(g, in) | ApplyFour(b, in) | ApplyFour(a, in) | fill;
        if constexpr (DB == 4)
            std::memcpy(dst + i * 4, &out, 16);
        else
        {
            const Pixels4Narrow narrow = __builtin_convertvector(out, Pixels4Narrow);
            std::memcpy(dst + i * 2, &narrow, 8);
        }
    }
    return i;
}

// Everything the loop reads is copied into locals first: the stores could
// otherwise alias the converter and the row record, and the unscaled loop
// would not vectorise.
template <int SB, int DB, bool Scaled>
void GenericColorRow(const PixelConverter& c, const BlitRow& row)
{
    const ChannelShift r = c.red, g = c.green, b = c.blue, a = c.alpha;
    const uint32_t fill = c.alphaFill;
    const uint8_t* src = row.src;
    uint8_t* dst = row.dst;
    const int count = row.count;
    if constexpr (!Scaled)
    {
        int i = 0;
        if constexpr (SB == 4 && (DB == 2 || DB == 4))
            i = GenericColorFour<DB>(c, src, dst, count);
        for (; i < count; ++i)
        {
            const uint32_t in = LoadPixel<SB>(src + i * SB);
            StorePixel<DB>(dst + i * DB, r.Apply(in) | g.Apply(in) | b.Apply(in) | a.Apply(in) | fill);
        }
    }
    else
    {
        int64_t pos = row.x;
        const int64_t step = row.xStep;
        for (int i = 0; i < count; ++i, pos += step)
        {
            const uint32_t in = LoadPixel<SB>(src + (pos >> 16) * SB);
            StorePixel<DB>(dst + i * DB, r.Apply(in) | g.Apply(in) | b.Apply(in) | a.Apply(in) | fill);
        }
    }
}

// When every channel moves by the same number of bits modulo 32 (a swizzle
// of whole 8-bit channels, such as ARGB to RGBA), the four shifts of a
// 32-bit pixel are one rotation: each channel's mask keeps only the bits
// that its own shifts bring, so the rotated word masked by their union is
// the generic row's result.
uint32_t ChannelRotation(const ChannelShift& c) { return (c.right - c.left) & 31u; }

bool ChannelsShareRotation(const PixelConverter& c)
{
    const ChannelShift* channels[4] = {&c.red, &c.green, &c.blue, &c.alpha};
    int rotation = -1;
    for (const ChannelShift* channel : channels)
    {
        if (channel->mask == 0)
            continue;
        const int k = int(ChannelRotation(*channel));
        if (rotation >= 0 && k != rotation)
            return false;
        rotation = k;
    }
    return rotation >= 0;
}

// Sixteen pixels a step, in vectors of the processor's own width (16 pixels
// for AVX-512, 8 for AVX2, 4 for SSE2): a wider vector type than the
// target has makes the compiler store each result through the stack. The
// loop's stores could alias its loads, so it would not vectorise by itself.
using Pixels4 = uint32_t __attribute__((vector_size(16)));
using Pixels8 = uint32_t __attribute__((vector_size(32)));
using Pixels16 = uint32_t __attribute__((vector_size(64)));

template <typename Pixels>
[[gnu::always_inline]] inline void RotatePixelsBody(const uint8_t* src, uint8_t* dst, int count, uint32_t rotation,
                                                    uint32_t mask, uint32_t fill)
{
    const uint32_t left = (32u - rotation) & 31u;  // no shift by 32 when nothing rotates
    constexpr int Bytes = sizeof(Pixels);
    static_assert(64 % Bytes == 0);
    int i = 0;
    for (; i + 16 <= count; i += 16)
        for (int k = 0; k < 64; k += Bytes)
        {
            Pixels in;
            std::memcpy(&in, src + i * 4 + k, sizeof(in));
            const Pixels out = (((in >> rotation) | (in << left)) & mask) | fill;
            std::memcpy(dst + i * 4 + k, &out, sizeof(out));
        }
    for (; i < count; ++i)
    {
        const uint32_t in = LoadPixel<4>(src + i * 4);
        StorePixel<4>(dst + i * 4, (std::rotr(in, int(rotation)) & mask) | fill);
    }
}

using RotatePixelsFunction = void (*)(const uint8_t*, uint8_t*, int, uint32_t, uint32_t, uint32_t);

void RotatePixelsBaseline(const uint8_t* src, uint8_t* dst, int count, uint32_t rotation, uint32_t mask, uint32_t fill)
{
    RotatePixelsBody<Pixels4>(src, dst, count, rotation, mask, fill);
}

// On x86-64 the loop is also built for AVX-512 and AVX2, and the widest the
// processor runs is picked at the first call. The choice is made in code,
// not by an ifunc resolver: a resolver runs while the program is relocated,
// before a sanitizer's runtime exists, and an instrumented one dies there.
#if defined(__x86_64__)
__attribute__((target("avx512f"))) void RotatePixelsAvx512(const uint8_t* src, uint8_t* dst, int count,
                                                           uint32_t rotation, uint32_t mask, uint32_t fill)
{
    RotatePixelsBody<Pixels16>(src, dst, count, rotation, mask, fill);
}

// A rotation by whole bytes (every swizzle of 8-bit channels) is one byte
// shuffle within each pixel: fewer operations a vector than the two shifts,
// and none for the mask and fill when they keep every bit.
template <bool Masked>
__attribute__((target("avx2"))) void ShufflePixelsAvx2(const uint8_t* src, uint8_t* dst, int count,
                                                       uint32_t rotation, uint32_t mask, uint32_t fill)
{
    const int bytes = int(rotation / 8);
    alignas(32) uint8_t control[32];
    for (int i = 0; i < 32; ++i)
        control[i] = uint8_t((i & ~3) + ((i + bytes) & 3)); // byte i of a pixel takes byte i + rotation / 8
    const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(control));
    const __m256i keep = _mm256_set1_epi32(int(mask));
    const __m256i add = _mm256_set1_epi32(int(fill));
    int i = 0;
    for (; i + 16 <= count; i += 16)
    {
        for (int at = i; at < i + 16; at += 8) // two vectors a step
        {
            const __m256i in = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + at * 4));
            __m256i out = _mm256_shuffle_epi8(in, order);
            if constexpr (Masked)
                out = _mm256_or_si256(_mm256_and_si256(out, keep), add);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + at * 4), out);
        }
    }
    for (; i < count; ++i)
        StorePixel<4>(dst + i * 4, (std::rotr(LoadPixel<4>(src + i * 4), int(rotation)) & mask) | fill);
}

__attribute__((target("avx2"))) void RotatePixelsAvx2(const uint8_t* src, uint8_t* dst, int count, uint32_t rotation,
                                                      uint32_t mask, uint32_t fill)
{
    if (rotation % 8 != 0)
        RotatePixelsBody<Pixels8>(src, dst, count, rotation, mask, fill);
    else if (mask == ~0u && fill == 0)
        ShufflePixelsAvx2<false>(src, dst, count, rotation, mask, fill);
    else
        ShufflePixelsAvx2<true>(src, dst, count, rotation, mask, fill);
}

RotatePixelsFunction WidestRotatePixels()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f"))
        return RotatePixelsAvx512;
    if (CpuHasAvx2())
        return RotatePixelsAvx2;
    return RotatePixelsBaseline;
}
#else
RotatePixelsFunction WidestRotatePixels() { return RotatePixelsBaseline; }
#endif

void RotatePixels(const uint8_t* src, uint8_t* dst, int count, uint32_t rotation, uint32_t mask, uint32_t fill)
{
    static const RotatePixelsFunction widest = WidestRotatePixels();
    widest(src, dst, count, rotation, mask, fill);
}

void RotatedColorRow(const PixelConverter& c, const BlitRow& row)
{
    const ChannelShift* channels[4] = {&c.red, &c.green, &c.blue, &c.alpha};
    uint32_t rotation = 0, mask = 0;
    for (const ChannelShift* channel : channels)
        if (channel->mask != 0)
        {
            rotation = ChannelRotation(*channel);
            mask |= channel->mask;
        }
    RotatePixels(row.src, row.dst, row.count, rotation, mask, c.alphaFill);
}

template <int SB, int DB, bool Scaled>
void GenericLuminanceRow(const PixelConverter& c, const BlitRow& row)
{
    const LuminanceWeight* weights = GetLuminanceWeights();
    uint8_t* dst = row.dst;
    int64_t pos = row.x;
    for (int i = 0; i < row.count; ++i, pos += row.xStep, dst += DB)
        StorePixel<DB>(dst, c.ConvertToLuminance(LoadPixel<SB>(SourcePixel<SB, Scaled>(row, i, pos)), weights));
}

template <int B>
void NearestCopyRow(const PixelConverter&, const BlitRow& row)
{
    uint8_t* dst = row.dst;
    int64_t pos = row.x;
    for (int i = 0; i < row.count; ++i, pos += row.xStep, dst += B)
        StorePixel<B>(dst, LoadPixel<B>(row.src + (pos >> 16) * B));
}

inline uint32_t FilterChannel(const ChannelShift& c, uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx,
                              uint32_t fy)
{
    auto window = [&](uint32_t p) { return ((p >> c.right) << c.left) & 0xFFu; };
    const uint32_t top = (window(p00) * (65536 - fx) + window(p01) * fx) >> 16;
    const uint32_t bottom = (window(p10) * (65536 - fx) + window(p11) * fx) >> 16;
    const uint32_t v = (top * (65536 - fy) + bottom * fy) >> 16;
    return c.mask & ((v >> c.left) << c.right);
}

// Every non-empty channel filtered on its 8-bit window; the luminance kind
// has only its luminance (blue) and alpha masks, so it needs no family of its own.
template <int B>
void GenericBilinearRow(const PixelConverter& c, const BlitRow& row)
{
    const ChannelShift* channels[4] = {&c.red, &c.green, &c.blue, &c.alpha};
    const uint32_t fy = row.yFraction;
    uint8_t* dst = row.dst;
    int64_t pos = row.x;
    for (int i = 0; i < row.count; ++i, pos += row.xStep, dst += B)
    {
        const int64_t x0 = pos >> 16;
        const uint32_t fx = uint32_t(pos & 0xFFFF);
        const int64_t x1 = fx != 0 ? x0 + 1 : x0;
        const uint32_t p00 = LoadPixel<B>(row.src + x0 * B), p01 = LoadPixel<B>(row.src + x1 * B);
        const uint32_t p10 = LoadPixel<B>(row.srcNext + x0 * B), p11 = LoadPixel<B>(row.srcNext + x1 * B);
        uint32_t out = 0;
        for (const ChannelShift* ch : channels)
            if (ch->mask != 0)
                out |= FilterChannel(*ch, p00, p01, p10, p11, fx, fy);
        StorePixel<B>(dst, out);
    }
}

using RowFunction = PixelConverter::RowFunction;

template <template <int, int, bool> class Family>
RowFunction PickBySize(int sb, int db, bool scaled);

template <int SB, int DB, bool Scaled>
struct ColorFamily
{
    static constexpr RowFunction value = &GenericColorRow<SB, DB, Scaled>;
};
template <int SB, int DB, bool Scaled>
struct LuminanceFamily
{
    static constexpr RowFunction value = &GenericLuminanceRow<SB, DB, Scaled>;
};

template <template <int, int, bool> class Family, int SB, bool Scaled>
RowFunction PickDestination(int db)
{
    switch (db)
    {
    case 1: return Family<SB, 1, Scaled>::value;
    case 2: return Family<SB, 2, Scaled>::value;
    case 3: return Family<SB, 3, Scaled>::value;
    case 4: return Family<SB, 4, Scaled>::value;
    default: return nullptr;
    }
}

template <template <int, int, bool> class Family, bool Scaled>
RowFunction PickSource(int sb, int db)
{
    switch (sb)
    {
    case 1: return PickDestination<Family, 1, Scaled>(db);
    case 2: return PickDestination<Family, 2, Scaled>(db);
    case 3: return PickDestination<Family, 3, Scaled>(db);
    case 4: return PickDestination<Family, 4, Scaled>(db);
    default: return nullptr;
    }
}

template <template <int, int, bool> class Family>
RowFunction PickBySize(int sb, int db, bool scaled)
{
    return scaled ? PickSource<Family, true>(sb, db) : PickSource<Family, false>(sb, db);
}

RowFunction PickSameSize(int b, bool bilinear)
{
    switch (b)
    {
    case 1: return bilinear ? &GenericBilinearRow<1> : &NearestCopyRow<1>;
    case 2: return bilinear ? &GenericBilinearRow<2> : &NearestCopyRow<2>;
    case 3: return bilinear ? &GenericBilinearRow<3> : &NearestCopyRow<3>;
    case 4: return bilinear ? &GenericBilinearRow<4> : &NearestCopyRow<4>;
    default: return nullptr;
    }
}
} // namespace

uint32_t PixelConverter::ConvertToLuminance(uint32_t in, const LuminanceWeight* weights) const
{
    const uint32_t l = Luminance8(weights, red.Apply(in), green.Apply(in), blue.Apply(in));
    return luminance.Apply(l) | alpha.Apply(in) | alphaFill;
}

void PixelConverter::Setup(const PixelFormat& dst, const PixelFormat& src, uint32_t kind_)
{
    rowFunction = nullptr;
    GetDirectConverterFormats();
    const int sb = src.BytesPerPixel();
    const int db = dst.BytesPerPixel();
    if (sb < 1 || sb > 4 || db < 1 || db > 4)
        return;
    dstFormat = dst;
    srcFormat = src;
    kind = kind_;
    const int i = FindDirectConverterFormat(src);
    const int j = FindDirectConverterFormat(dst);

    if (kind == kConvertScale)
    {
        rowFunction = PickSameSize(sb, false);
        return;
    }
    if (kind == kConvertFormat || kind == (kConvertFormat | kConvertScale))
    {
        const bool scaled = (kind & kConvertScale) != 0;
        if (i != kDirectNone && j != kDirectNone)
            rowFunction = GetDirectRowFunction(i, j, scaled);
        if (rowFunction != nullptr)
            return;

        const bool lumSource = src.Has(kPixelFormatLuminance);
        const uint32_t srcRed = lumSource ? src.blueMask : src.redMask;
        const uint32_t srcGreen = lumSource ? src.blueMask : src.greenMask;
        alpha = AlignChannel(dst.alphaMask, src.alphaMask);
        alphaFill = src.alphaMask == 0 ? dst.alphaMask : 0;
        if (dst.Has(kPixelFormatLuminance))
        {
            red = EightBitWindow(srcRed);
            green = EightBitWindow(srcGreen);
            blue = EightBitWindow(src.blueMask);
            const uint32_t m = dst.blueMask;
            if (m != 0)
            {
                luminance = MoveBit(7, MaskTopBit(m));
                luminance.mask = m & ((0xFFu >> luminance.right) << luminance.left);
            }
            rowFunction = PickBySize<LuminanceFamily>(sb, db, scaled);
        }
        else
        {
            red = AlignChannel(dst.redMask, srcRed);
            green = AlignChannel(dst.greenMask, srcGreen);
            blue = AlignChannel(dst.blueMask, src.blueMask);
            rowFunction = sb == 4 && db == 4 && !scaled && ChannelsShareRotation(*this)
                              ? &RotatedColorRow
                              : PickBySize<ColorFamily>(sb, db, scaled);
        }
        return;
    }
    if (kind == (kConvertScale | kConvertBilinear))
    {
        if (i >= kDirectRGB565)
        {
            rowFunction = GetDirectBilinearRowFunction(i);
            return;
        }
        red = BilinearChannel(src.redMask);
        green = BilinearChannel(src.greenMask);
        blue = BilinearChannel(src.blueMask);
        alpha = BilinearChannel(src.alphaMask);
        rowFunction = PickSameSize(sb, true);
    }
}
