// Integer conversions checked against a reference written from the channel
// rule: each channel's value moved to the destination channel keeping its top
// bits (truncating or padding with zeros), luminance from the weight table.
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/Tests/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace
{
// Blits small random images between pairs of integer formats and compares each result with a value
// worked out from the channel masks alone. BlitPixels does the work under test; MoveChannel and
// ReferenceConvert give the expected pixel, and two further references give the bilinear ones.
// Destinations begin filled with kGuard, so a pixel that must stay untouched can be told from one
// that was written. The generators have fixed seeds, so a failing case comes back on the next run.
// Hand-worked values sit beside the sweeps, because a reference that shared a mistake with the
// converter would agree with it.
struct NamedFormat
{
    const char* name;
    PixelFormat format;
};

PixelFormat LuminanceAlpha16()
{
    PixelFormat f = PixelFormat::Luminance(0x00FF, 0xFF00);
    // The flags are replaced whole, not added to, so everything the format needs must be in this
    // value.
    f.flags = 16 | kPixelFormatInteger | kPixelFormatLuminance;
    return f;
}

// Channel widths run from 1 bit (ARGB1555 alpha) to 10 (A2R10G10B10 colour), so the pairings reach
// truncation, padding and channels that one side lacks.
std::vector<NamedFormat> IntegerFormats()
{
    const PixelFormat* list = GetDirectConverterFormats();
    return {
        {"Alpha8", TextureFormatToPixelFormat(kTexFormatAlpha8)},
        {"ARGB4444", TextureFormatToPixelFormat(kTexFormatARGB4444)},
        {"RGB24", TextureFormatToPixelFormat(kTexFormatRGB24)},
        {"RGBA32", TextureFormatToPixelFormat(kTexFormatRGBA32)},
        {"ARGB32", TextureFormatToPixelFormat(kTexFormatARGB32)},
        {"RGB565", TextureFormatToPixelFormat(kTexFormatRGB565)},
        {"BGR24", TextureFormatToPixelFormat(kTexFormatBGR24)},
        {"RGBA4444", TextureFormatToPixelFormat(kTexFormatRGBA4444)},
        {"BGRA32", TextureFormatToPixelFormat(kTexFormatBGRA32)},
        {"Luminance8", list[kDirectLuminance8]},
        {"RGB332", list[kDirectRGB332]},
        {"ARGB1555", list[kDirectARGB1555]},
        {"A2R10G10B10", PixelFormat(32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, kPixelFormatInteger)},
        {"LuminanceAlpha16", LuminanceAlpha16()},
    };
}

// Both helpers expect a non-zero mask whose set bits are contiguous. For 0x07E0 Low is 5 and Width
// is 32 - 21 - 5 = 6; for 0 Width would be -32, which is no use as a shift count.
int Low(uint32_t m) { return std::countr_zero(m); }
int Width(uint32_t m) { return 32 - std::countl_zero(m) - Low(m); }

// Moves one channel in three steps: bring it down to bit 0, fit it to the new width, shift it up
// into place. A 4-bit A becomes A0 in 8 bits, or AA with replicate set; an 8-bit 9A becomes 9 in 4
// bits.
uint32_t MoveChannel(uint32_t p, uint32_t srcMask, uint32_t dstMask, bool replicate = false)
{
    // A channel missing on either side contributes no bits. Returning here also keeps zero masks
    // away from Width.
    if (srcMask == 0 || dstMask == 0)
        return 0;
    const int sw = Width(srcMask), dw = Width(dstMask);
    uint32_t v = (p & srcMask) >> Low(srcMask);
    if (dw <= sw)
        v >>= sw - dw;
    else if (replicate)
    {
        uint32_t wide = 0;
        // Appends whole copies of the value until at least dw bits are filled, which can overshoot
        // when dw is not a multiple of sw.
        for (int filled = 0; filled < dw; filled += sw)
            wide = wide << sw | v;
        // Drops the overshoot from the low end. From 3 bits to 8, three copies make 9 bits, so 101
        // becomes 101101101 and then 10110110.
        v = wide >> (((dw + sw - 1) / sw) * sw - dw);
    }
    else
        v <<= dw - sw;
    return (v << Low(dstMask)) & dstMask;
}

// Builds the whole expected pixel from independent channels. The results can be joined with OR
// because each one is confined to its own destination mask.
uint32_t ReferenceConvert(const PixelFormat& dst, const PixelFormat& src, uint32_t p, bool replicateAlpha)
{
    const bool lumSrc = src.Has(kPixelFormatLuminance);
    // A luminance source keeps its value in blueMask, so red and green are read from there too and
    // the grey spreads to all three colours.
    const uint32_t sr = lumSrc ? src.blueMask : src.redMask, sg = lumSrc ? src.blueMask : src.greenMask;
    // A source without alpha counts as opaque, so all destination alpha bits are set. If the
    // destination has no alpha either, the mask is 0 and nothing is added.
    const uint32_t alpha = src.alphaMask == 0 ? dst.alphaMask : MoveChannel(p, src.alphaMask, dst.alphaMask, replicateAlpha);
    if (dst.Has(kPixelFormatLuminance))
    {
        const uint32_t r8 = MoveChannel(p, sr, 0xFF), g8 = MoveChannel(p, sg, 0xFF), b8 = MoveChannel(p, src.blueMask, 0xFF);
        // Each product is cut to an integer before the sum, so white gives 76 + 149 + 29 = 254 and
        // not 255. Adding the floats first would give other results. A luminance source takes this
        // path too, so its 255 also arrives as 254.
        const uint32_t l = uint32_t(float(r8) * 0.299f) + uint32_t(float(g8) * 0.587f) + uint32_t(float(b8) * 0.114f);
        return MoveChannel(l, 0xFF, dst.blueMask) | alpha;
    }
    return MoveChannel(p, sr, dst.redMask) | MoveChannel(p, sg, dst.greenMask) | MoveChannel(p, src.blueMask, dst.blueMask) | alpha;
}

// The three listed pairs whose hand-written converters replicate alpha bits.
bool ReplicatesAlpha(const PixelFormat& dst, const PixelFormat& src)
{
    // The choice goes by listed pair, not by channel width: ARGB4444 to BGRA32 turns alpha A into
    // AA, while RGBA4444 to RGBA32 turns it into A0.
    const int s = FindDirectConverterFormat(src), d = FindDirectConverterFormat(dst);
    return (s == kDirectARGB1555 && (d == kDirectARGB4444 || d == kDirectARGB8888)) ||
           (s == kDirectARGB4444 && d == kDirectARGB8888);
}

// Sends a single pixel through the full BlitPixels path. A row of one pixel says nothing about
// code that handles several at once, which is why the row tests exist.
uint32_t ConvertOne(int dstTextureFormat, int srcTextureFormat, uint32_t p)
{
    TestImage src(1, 1, TextureFormatToPixelFormat(srcTextureFormat));
    TestImage dst(1, 1, TextureFormatToPixelFormat(dstTextureFormat));
    src.SetPixel(0, 0, p);
    BlitPixels(dst.View(), src.View(), kBlitCopy);
    return dst.Pixel(0, 0);
}

// Takes the formats directly, for callers that pick them from the direct converter list instead of
// by texture format number.
uint32_t ConvertOne(const PixelFormat& dstFormat, const PixelFormat& srcFormat, uint32_t p)
{
    TestImage src(1, 1, srcFormat), dst(1, 1, dstFormat);
    src.SetPixel(0, 0, p);
    BlitPixels(dst.View(), src.View(), kBlitCopy);
    return dst.Pixel(0, 0);
}
} // namespace

TEST(PixelConverter, EveryPairMatchesTheChannelRule)
{
    // One generator runs through all the combinations in order, so adding a format, layout or size
    // changes the random pixels of the cases after it.
    std::mt19937 rng(35);
    const std::vector<NamedFormat> formats = IntegerFormats();
    struct Layout
    {
        int srcOffset, dstOffset, srcExtra, dstExtra;
    };
    // The offset pairs are equal, unequal, even and odd, so source and destination need not share
    // an alignment.
    const Layout layouts[] = {{0, 0, 0, 0}, {2, 2, 2, 6}, {1, 3, 1, 3}, {2, 0, 4, 2}};
    struct Size
    {
        int sw, sh, dw, dh;
    };
    // In order: equal sizes, narrower but taller, wider but shorter, and a single pixel that has
    // to fill six.
    const Size sizes[] = {{7, 3, 7, 3}, {9, 2, 5, 4}, {3, 5, 13, 2}, {1, 1, 6, 1}};
    for (const NamedFormat& s : formats)
        for (const NamedFormat& d : formats)
        {
            // Equal formats follow other rules: bilinear really filters them, and the reference
            // would turn a luminance of 255 into 254 where a copy keeps it.
            if (s.format == d.format)
                continue;
            const bool replicate = ReplicatesAlpha(d.format, s.format);
            for (const Layout& l : layouts)
                for (const Size& z : sizes)
                    for (int mode : {kBlitCopy, kBlitScale, kBlitBilinear})
                    {
                        // ASSERT leaves the test at the first mismatch, so this trace is what
                        // tells which of the many combinations failed.
                        SCOPED_TRACE(std::string(s.name) + " -> " + d.name + " mode " + std::to_string(mode) + " size " +
                                     std::to_string(z.sw) + "x" + std::to_string(z.sh) + " offsets " +
                                     std::to_string(l.srcOffset) + "," + std::to_string(l.dstOffset));
                        TestImage src(z.sw, z.sh, s.format, l.srcOffset, l.srcExtra);
                        TestImage dst(z.dw, z.dh, d.format, l.dstOffset, l.dstExtra);
                        src.Randomize(rng);
                        BlitPixels(dst.View(), src.View(), mode);
                        // Between different formats bilinear falls back to nearest.
                        const bool scaled = mode != kBlitCopy && (z.sw != z.dw || z.sh != z.dh);
                        // A plain copy touches only the area both images share: 9x2 into 5x4
                        // writes 5x2. The scaling modes fill the whole destination, and with equal
                        // sizes the minimum is that same size.
                        const int w = scaled ? z.dw : std::min(z.sw, z.dw), h = scaled ? z.dh : std::min(z.sh, z.dh);
                        for (int y = 0; y < z.dh; ++y)
                            for (int x = 0; x < z.dw; ++x)
                            {
                                // Outside the written area each byte must still hold the fill
                                // value. In copy mode 3x5 into 13x2 leaves columns 3 to 12
                                // untouched.
                                if (x >= w || y >= h)
                                {
                                    for (int b = 0; b < dst.bpp; ++b)
                                        ASSERT_EQ(dst.At(x, y)[b], kGuard) << x << "," << y;
                                    continue;
                                }
                                // When scaling, the expected pixel is the single source pixel
                                // NearestIndex picks; a copy keeps the coordinates as they are.
                                const int sx = scaled ? NearestIndex(z.sw, z.dw, x) : x;
                                const int sy = scaled ? NearestIndex(z.sh, z.dh, y) : y;
                                ASSERT_EQ(dst.Pixel(x, y), ReferenceConvert(d.format, s.format, src.Pixel(sx, sy), replicate))
                                    << "pixel " << x << "," << y << " from " << std::hex << src.Pixel(sx, sy);
                            }
                        ASSERT_TRUE(dst.GuardsIntact());
                    }
        }
}

TEST(PixelConverter, PairedSixteenBitPathsMatchSinglePixelsForEveryAlignment)
{
    const PixelFormat* list = GetDirectConverterFormats();
    const int sixteen[] = {kDirectRGB565, kDirectARGB1555, kDirectARGB4444};
    std::mt19937 rng(7);
    for (int s : sixteen)
        for (int d : sixteen)
        {
            if (s == d)
                continue;
            // Width 1 has no pair, 2 is exactly one, 8 is several, and 3 and 11 leave a single
            // pixel at the end. Offsets 0 and 2 differ by one 16-bit pixel, so the two sides can
            // start on different halves of a 32-bit word.
            for (int width : {1, 2, 3, 8, 11})
                for (int srcOffset : {0, 2})
                    for (int dstOffset : {0, 2})
                    {
                        TestImage src(width, 1, list[s], srcOffset), dst(width, 1, list[d], dstOffset);
                        src.Randomize(rng);
                        BlitPixels(dst.View(), src.View(), kBlitCopy);
                        // Of the six ordered pairs only ARGB1555 to ARGB4444 replicates alpha, so
                        // a set bit must arrive as F and not as the padded 8.
                        for (int x = 0; x < width; ++x)
                            ASSERT_EQ(dst.Pixel(x, 0), ReferenceConvert(list[d], list[s], src.Pixel(x, 0), ReplicatesAlpha(list[d], list[s])))
                                << s << "->" << d << " width " << width << " offsets " << srcOffset << dstOffset << " x " << x;
                        ASSERT_TRUE(dst.GuardsIntact());
                    }
        }
}

TEST(PixelConverter, WholeChannelSwizzlesMatchTheChannelRuleAcrossLongRows)
{
    // Rows long enough for the wide steps of a whole-channel swizzle and the
    // pixels left after them, from unaligned memory.
    std::mt19937 rng(36);
    // The last two have no alpha: to them the alpha byte is masked off, from
    // them it is filled.
    const PixelFormat formats[] = {TextureFormatToPixelFormat(kTexFormatARGB32),
                                   TextureFormatToPixelFormat(kTexFormatRGBA32),
                                   TextureFormatToPixelFormat(kTexFormatBGRA32),
                                   PixelFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0, kPixelFormatInteger),
                                   PixelFormat(32, 0x0000FF00, 0x00FF0000, 0xFF000000, 0, kPixelFormatInteger)};
    // Measured in blocks of 16, the widths are one exact block, one block plus 1, one plus 15, and
    // four plus 5, so the leftover varies from none to almost a full block.
    for (const PixelFormat& s : formats)
        for (const PixelFormat& d : formats)
            for (int width : {16, 17, 31, 69})
            {
                // The reference builds its result from the masks only, so a byte no mask covers is
                // 0 there and would differ from copied random data. Same-format pairs with alpha
                // stay in, since their masks cover all 32 bits.
                if (&s == &d && s.alphaMask == 0)
                    continue; // copied whole, the unused byte too
                // The odd offsets misalign 32-bit pixels on both sides, and the second row checks
                // the step from one row to the next.
                TestImage src(width, 2, s, 1, 4), dst(width, 2, d, 3);
                src.Randomize(rng);
                BlitPixels(dst.View(), src.View(), kBlitCopy);
                // Replication is off because all channels here are 8 bits wide, so values move
                // unchanged. A destination without alpha must get 0 in its unused byte, whatever
                // the source held there.
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < width; ++x)
                        ASSERT_EQ(dst.Pixel(x, y), ReferenceConvert(d, s, src.Pixel(x, y), false))
                            << "from " << &s - formats << " to " << &d - formats << " width " << width << " x " << x
                            << " y " << y;
                ASSERT_TRUE(dst.GuardsIntact());
            }
}

TEST(PixelConverter, HandDerivedConversions)
{
    const PixelFormat* list = GetDirectConverterFormats();
    const PixelFormat bgra = TextureFormatToPixelFormat(kTexFormatBGRA32);
    const PixelFormat argb4444 = TextureFormatToPixelFormat(kTexFormatARGB4444);
    // Colour zero-padded, alpha opaque.
    EXPECT_EQ(ConvertOne(kTexFormatBGRA32, kTexFormatRGB565, 0xFFFF), 0xFFF8FCF8u);
    // Hand-written: alpha replicated, colour padded; generic: alpha padded.
    EXPECT_EQ(ConvertOne(kTexFormatBGRA32, kTexFormatARGB4444, 0xA5C3), 0xAA50C030u);
    // The digits are R 5, G C, B 3, A A. RGBA32 has red in the low byte, so they come out in
    // reverse order, each followed by a zero digit.
    EXPECT_EQ(ConvertOne(kTexFormatRGBA32, kTexFormatRGBA4444, 0x5C3A), 0xA030C050u);
    // The single alpha bit is repeated four times, giving F.
    EXPECT_EQ(ConvertOne(argb4444, list[kDirectARGB1555], 0x8000), 0xF000u);
    EXPECT_EQ(ConvertOne(bgra, list[kDirectARGB1555], 0x8000), 0xFF000000u);
    // Alpha bit clear, colours full: each 5-bit 31 loses its lowest bit and becomes F.
    EXPECT_EQ(ConvertOne(argb4444, list[kDirectARGB1555], 0x7FFF), 0x0FFFu);
    // Narrowing keeps the top digit of each byte without rounding: 9A, 12, 34, 56 give 9, 1, 3, 5.
    EXPECT_EQ(ConvertOne(kTexFormatARGB4444, kTexFormatBGRA32, 0x9A123456), 0x9135u);
    EXPECT_EQ(ConvertOne(kTexFormatAlpha8, kTexFormatRGBA32, 0x44332211), 0x44u);
    EXPECT_EQ(ConvertOne(TextureFormatToPixelFormat(kTexFormatRGBA32), list[kDirectLuminance8], 0x5A), 0xFF5A5A5Au);
    // Alpha8 has no colour masks, so the colour becomes black while alpha moves to the high byte.
    EXPECT_EQ(ConvertOne(kTexFormatRGBA32, kTexFormatAlpha8, 0x5A), 0x5A000000u);
    // Luminance has no alpha and Alpha8 keeps nothing else, so 5A is lost and the result is
    // opaque.
    EXPECT_EQ(ConvertOne(TextureFormatToPixelFormat(kTexFormatAlpha8), list[kDirectLuminance8], 0x5A), 0xFFu);
    // 76 + 149 + 29, each weighted channel truncated on its own.
    EXPECT_EQ(ConvertOne(list[kDirectLuminance8], bgra, 0xFFFFFFFF), 254u);
}

TEST(PixelConverter, NoConversionForWideOrMissingFormats)
{
    // A 64-bit pixel format, for which no converter is set up even though its masks all lie in the
    // low 32 bits.
    const PixelFormat wide(64, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, kPixelFormatInteger);
    TestImage src(2, 2, TextureFormatToPixelFormat(kTexFormatRGBA32)), dst(2, 2, wide);
    std::mt19937 rng(1);
    src.Randomize(rng);
    BlitPixels(dst.View(), src.View(), kBlitCopy);
    BlitPixels(dst.View(), src.View(), kBlitScale);
    // The whole buffer is compared, so this shows that neither the copy nor the scale wrote a
    // single byte.
    EXPECT_TRUE(std::all_of(dst.buffer.begin(), dst.buffer.end(), [](uint8_t b) { return b == kGuard; }));

    TestImage none(2, 2, TextureFormatToPixelFormat(kTexFormatRGBA32));
    // A default-constructed format stands on the source side here and on the destination side in
    // the next call; both blits must leave the buffer as it was.
    BlitPixels(none.View(), PixelImage(2, 2, 8, PixelFormat(), src.buffer.data()), kBlitCopy);
    BlitPixels(PixelImage(2, 2, 8, PixelFormat(), none.buffer.data()), src.View(), kBlitCopy);
    EXPECT_TRUE(std::all_of(none.buffer.begin(), none.buffer.end(), [](uint8_t b) { return b == kGuard; }));

    PixelConverter converter;
    // With no conversion available, Setup leaves rowFunction null, so a caller has to test it
    // before use.
    converter.Setup(dst.format, src.format, kConvertFormat);
    EXPECT_EQ(converter.rowFunction, nullptr);
    // A bilinear setup leaves rowFunction null too, even for a format that BlitPixels can filter.
    converter.Setup(src.format, src.format, kConvertBilinear);
    EXPECT_EQ(converter.rowFunction, nullptr);
}

namespace
{
// Bilinear references. Listed formats filter each channel at its own width
// with W weight levels; the others filter 8-bit windows with 16-bit weights.
struct DirectLayout
{
    // Weights run from 0 to 2^weightBits - 1, so 5 bits means steps of 1/32.
    int weightBits;
    std::vector<std::pair<int, int>> channels; // shift, bits
    // Bits taken unfiltered from the top-left pixel, such as the ARGB1555 alpha bit.
    uint32_t copied;
};

// Filters along x on both rows, then along y, with an integer division after each step. The order
// matters: corners 0, 1 over 3, 4 at the halfway point give 0 and 3, then 1, where a single
// division of the sum would give 2.
uint32_t ReferenceDirectBilinear(const DirectLayout& l, uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy)
{
    const int W = 1 << l.weightBits;
    // Keeps only the top bits of the 16-bit fraction: one half, 0x8000, becomes 16 of 32 with 5
    // weight bits.
    const int wx = int(fx >> (16 - l.weightBits)), wy = int(fy >> (16 - l.weightBits));
    uint32_t out = p00 & l.copied;
    for (auto [shift, bits] : l.channels)
    {
        auto c = [&](uint32_t p) { return int((p >> shift) & ((1u << bits) - 1)); };
        const int top = (c(p00) * (W - wx) + c(p01) * wx) / W;
        const int bottom = (c(p10) * (W - wx) + c(p11) * wx) / W;
        // No mask is needed, because a weighted mean never exceeds its largest input and so stays
        // within the channel's bits.
        out |= uint32_t((top * (W - wy) + bottom * wy) / W) << shift;
    }
    return out;
}

uint32_t ReferenceGenericBilinear(const PixelFormat& f, uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy)
{
    uint32_t out = 0;
    for (uint32_t m : {f.redMask, f.greenMask, f.blueMask, f.alphaMask})
    {
        if (m == 0)
            continue;
        // Position of the channel's highest bit. Below bit 7 the window is shifted left and padded
        // with zeros: the 2-bit blue of RGB332 has its top at bit 1 and moves up by 6.
        const int top = 31 - std::countl_zero(m);
        // The eight bits from the channel's top bit down (neighbouring bits included).
        auto window = [&](uint32_t p) { return top >= 7 ? (p >> (top - 7)) & 0xFF : (p << (7 - top)) & 0xFF; };
        const uint64_t h0 = (uint64_t(window(p00)) * (65536 - fx) + uint64_t(window(p01)) * fx) >> 16;
        const uint64_t h1 = (uint64_t(window(p10)) * (65536 - fx) + uint64_t(window(p11)) * fx) >> 16;
        const uint32_t v = uint32_t((h0 * (65536 - fy) + h1 * fy) >> 16);
        // The mask removes what neighbouring bits left in the window. A 10-bit channel gets only 8
        // filtered bits back, so its two lowest bits are always 0, even where a sample falls
        // exactly on a pixel.
        out |= m & (top >= 7 ? v << (top - 7) : v >> (7 - top));
    }
    return out;
}
} // namespace

TEST(PixelConverter, BilinearRescalingMatchesTheReference)
{
    const PixelFormat* list = GetDirectConverterFormats();
    struct Case
    {
        const char* name;
        PixelFormat format;
        // Selects the reference: a layout for the listed formats, null for the ones filtered
        // through 8-bit windows.
        const DirectLayout* direct;
    };
    const DirectLayout l565{5, {{11, 5}, {5, 6}, {0, 5}}, 0};
    const DirectLayout l888{8, {{16, 8}, {8, 8}, {0, 8}}, 0};
    const DirectLayout l1555{5, {{10, 5}, {5, 5}, {0, 5}}, 0x8000};
    const DirectLayout l4444{4, {{12, 4}, {8, 4}, {4, 4}, {0, 4}}, 0};
    const DirectLayout l8888{8, {{24, 8}, {16, 8}, {8, 8}, {0, 8}}, 0};
    const Case cases[] = {
        {"RGB565", list[kDirectRGB565], &l565},
        {"RGB888", list[kDirectRGB888], &l888},
        {"ARGB1555", list[kDirectARGB1555], &l1555},
        {"ARGB4444", list[kDirectARGB4444], &l4444},
        {"ARGB8888", list[kDirectARGB8888], &l8888},
        {"RGBA32", TextureFormatToPixelFormat(kTexFormatRGBA32), nullptr},
        {"RGB24", TextureFormatToPixelFormat(kTexFormatRGB24), nullptr},
        {"RGBA4444", TextureFormatToPixelFormat(kTexFormatRGBA4444), nullptr},
        {"Alpha8", TextureFormatToPixelFormat(kTexFormatAlpha8), nullptr},
        {"Luminance8", list[kDirectLuminance8], nullptr},
        {"RGB332", list[kDirectRGB332], nullptr},
        {"A2R10G10B10", PixelFormat(32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, kPixelFormatInteger), nullptr},
    };
    struct Size
    {
        int sw, sh, dw, dh;
    };
    // In order: smaller both ways, larger both ways, taller only, down to one pixel, and a single
    // row that has no row below it.
    const Size sizes[] = {{7, 5, 3, 2}, {3, 2, 8, 5}, {5, 4, 5, 9}, {2, 2, 1, 1}, {4, 1, 9, 1}};
    std::mt19937 rng(99);
    for (const Case& c : cases)
        for (const Size& z : sizes)
        {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(z.sw) + "x" + std::to_string(z.sh) + " -> " +
                         std::to_string(z.dw) + "x" + std::to_string(z.dh));
            TestImage src(z.sw, z.sh, c.format, 1, 3), dst(z.dw, z.dh, c.format, 2, 1);
            src.Randomize(rng);
            BlitPixels(dst.View(), src.View(), kBlitBilinear);
            for (int y = 0; y < z.dh; ++y)
                for (int x = 0; x < z.dw; ++x)
                {
                    // Positions are fixed point with 16 fraction bits. For the middle of three
                    // samples across two pixels, x0 is 0 and fx is 0x8000.
                    const int64_t px = BilinearPosition(z.sw, z.dw, x), py = BilinearPosition(z.sh, z.dh, y);
                    const int x0 = int(px >> 16), y0 = int(py >> 16);
                    const uint32_t fx = uint32_t(px & 0xFFFF), fy = uint32_t(py & 0xFFFF);
                    // With a zero fraction the right neighbour is the pixel itself, so a sample
                    // exactly on the last column does not read past the row. Rows are clamped to
                    // the last one instead, which also covers images one pixel high.
                    const int x1 = fx ? x0 + 1 : x0, y1 = std::min(y0 + 1, z.sh - 1);
                    const uint32_t p00 = src.Pixel(x0, y0), p01 = src.Pixel(x1, y0), p10 = src.Pixel(x0, y1), p11 = src.Pixel(x1, y1);
                    const uint32_t expected = c.direct ? ReferenceDirectBilinear(*c.direct, p00, p01, p10, p11, fx, fy)
                                                       : ReferenceGenericBilinear(c.format, p00, p01, p10, p11, fx, fy);
                    ASSERT_EQ(dst.Pixel(x, y), expected) << x << "," << y;
                }
            ASSERT_TRUE(dst.GuardsIntact());
        }
}

TEST(PixelConverter, HandDerivedBilinearValues)
{
    const PixelFormat* list = GetDirectConverterFormats();
    // RGB 888 from 0 to 255 halfway: 127; RGB 565 red 0 to 31 halfway: 15.
    TestImage src888(2, 1, list[kDirectRGB888]), dst888(3, 1, list[kDirectRGB888]);
    src888.SetPixel(0, 0, 0);
    src888.SetPixel(1, 0, 0xFFFFFF);
    BlitPixels(dst888.View(), src888.View(), kBlitBilinear);
    EXPECT_EQ(dst888.Pixel(1, 0), 0x7F7F7Fu);
    TestImage src565(2, 1, list[kDirectRGB565]), dst565(3, 1, list[kDirectRGB565]);
    src565.SetPixel(0, 0, 0);
    src565.SetPixel(1, 0, 0xF800);
    BlitPixels(dst565.View(), src565.View(), kBlitBilinear);
    EXPECT_EQ(dst565.Pixel(1, 0), 15u << 11);
    // 2 pixels to 5 samples 0, 0.25, 0.5, 0.75, 1.
    const PixelFormat rgba = TextureFormatToPixelFormat(kTexFormatRGBA32);
    TestImage src(2, 1, rgba), dst(5, 1, rgba);
    src.SetPixel(0, 0, 0);
    src.SetPixel(1, 0, 0xFFFFFFFF);
    BlitPixels(dst.View(), src.View(), kBlitBilinear);
    // Results are truncated, not rounded: 255 x 0.25 = 63.75 gives 3F, 127.5 gives 7F and 191.25
    // gives BF.
    const uint32_t expected[] = {0, 0x3F3F3F3F, 0x7F7F7F7F, 0xBFBFBFBF, 0xFFFFFFFF};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(dst.Pixel(x, 0), expected[x]) << x;
    // The ARGB 1555 alpha bit comes from the first pixel, never filtered.
    TestImage a(2, 1, list[kDirectARGB1555]), b(3, 1, list[kDirectARGB1555]);
    a.SetPixel(0, 0, 0x0000);
    a.SetPixel(1, 0, 0x8000);
    BlitPixels(b.View(), a.View(), kBlitBilinear);
    EXPECT_EQ(b.Pixel(1, 0), 0u);
    // The last sample lies exactly on the second pixel, which is then the first of its four, so
    // its bit is the one copied.
    EXPECT_EQ(b.Pixel(2, 0), 0x8000u);
}
