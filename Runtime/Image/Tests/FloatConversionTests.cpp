/*
 * Checks the half-float conversions against plain double arithmetic, then uses BlitPixels to
 * convert and rescale images with float and half pixels. Half to float is tested for all 65536
 * inputs, float to half by listed edge cases and an even sweep of bit patterns. Float pixels store
 * their elements as A, R, G, B and half pixels as R, G, B, A, so the same element number names
 * different channels in the two. Combinations that cannot be rescaled must log a message and leave
 * the destination alone.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Image/FloatImageConversion.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/Tests/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Comparing bits instead of values tells -0 from +0 and lets two equal NaNs match.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Half to float by arithmetic on the fields.
uint32_t ReferenceHalfToFloatBits(uint16_t h)
{
    const bool negative = h & 0x8000;
    const int exponent = (h >> 10) & 0x1F, mantissa = h & 0x3FF;
    // Infinity and NaN are built from bits, since arithmetic cannot carry a NaN payload. The shift
    // by 13 lines the 10-bit mantissa up with the top of the 23-bit one.
    if (exponent == 31)
        return (negative ? 0x80000000u : 0) | 0x7F800000u | uint32_t(mantissa) << 13;
    // Subnormals count in units of 2^-24; other values have the hidden bit 1024 added. 0x3C00 has
    // exponent 15 and mantissa 0, so it is 1024 x 2^-10 = 1.
    const double magnitude = exponent == 0 ? std::ldexp(double(mantissa), -24) : std::ldexp(double(1024 + mantissa), exponent - 25);
    return Bits(float(negative ? -magnitude : magnitude));
}

// Float to half by arithmetic: round half up in magnitude, overflow to
// infinity, below half the smallest subnormal to +0; NaNs stay NaNs.
uint16_t ReferenceFloatToHalf(float f)
{
    const uint16_t sign = (Bits(f) >> 16) & 0x8000;
    if (std::isnan(f))
    {
        const uint32_t kept = (Bits(f) & 0x7FFFFF) >> 13;
        // If the ten bits that remain are all zero, 0x200 is set, because 0x7C00 with an empty
        // mantissa would mean infinity.
        return uint16_t(sign | 0x7C00 | (kept ? kept : 0x200));
    }
    const double a = std::fabs(double(f));
    // Plain 0 is returned, so the sign is lost here: -0 and -2^-26 both become +0.
    if (a == 0.0 || a < std::ldexp(1.0, -25))
        return 0;
    // 65520 is halfway between 65504, the largest finite half, and 65536. Ties go up, so it is
    // already infinity.
    if (a >= 65520.0)
        return uint16_t(sign | 0x7C00);
    // Rounding can reach 1024 here. That is 0x0400, the bit pattern of the smallest normal half,
    // so the carry needs no extra step.
    if (a < std::ldexp(1.0, -14))
        return uint16_t(sign | uint16_t(std::floor(a * std::ldexp(1.0, 24) + 0.5)));
    int e = int(std::floor(std::log2(a)));
    // log2 may round up to a whole number just below a power of two, which would make e one too
    // large.
    if (std::ldexp(1.0, e) > a)
        --e;
    double r = std::floor((a / std::ldexp(1.0, e) - 1.0) * 1024.0 + 0.5);
    // A mantissa rounded up to 1024 means the next power of two, so it restarts at 0 with e one
    // higher. The 65520 check above keeps e from passing 15.
    if (r == 1024.0)
        r = 0, ++e;
    return uint16_t(sign | (e + 15) << 10 | int(r));
}
} // namespace

TEST(HalfFloat, EveryHalfConvertsExactly)
{
    // The counter is wider than 16 bits; a uint16_t would wrap to 0 and the loop would never end.
    for (uint32_t h = 0; h < 65536; ++h)
        ASSERT_EQ(Bits(HalfToFloat(uint16_t(h))), ReferenceHalfToFloatBits(uint16_t(h))) << std::hex << h;
    EXPECT_EQ(HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(HalfToFloat(0x7C00), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Bits(HalfToFloat(0x8000)), 0x80000000u);
}

TEST(HalfFloat, EveryHalfSurvivesTheRoundTrip)
{
    for (uint32_t h = 0; h < 65536; ++h)
    {
        const uint16_t back = FloatToHalf(HalfToFloat(uint16_t(h)));
        // Negative zero is the one half that changes, as it narrows to +0. NaNs come back whole
        // because their payload sits in the bits that narrowing keeps.
        ASSERT_EQ(back, h == 0x8000 ? 0 : h) << std::hex << h;
    }
}

TEST(HalfFloat, FloatEdgeValues)
{
    const struct
    {
        float value;
        uint16_t half;
    } cases[] = {
        {65504.0f, 0x7BFF},
        {65519.996f, 0x7BFF},
        {65520.0f, 0x7C00},
        {1e10f, 0x7C00},
        {-1e10f, 0xFC00},
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.0f, 0},
        {-0.0f, 0},
        {std::ldexp(1.0f, -14), 0x0400},
        {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0001},
        {-std::ldexp(1.0f, -25), 0x8001},
        {std::ldexp(1.0f, -26), 0},
        {-std::ldexp(1.0f, -26), 0},
        {std::ldexp(1.5f, -25), 0x0001},
        {std::ldexp(1.5f, -24), 0x0002}, // half up
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},
        {1.0f + std::ldexp(1.0f, -12), 0x3C00},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::numeric_limits<float>::denorm_min(), 0},
        {std::bit_cast<float>(0x7FC00000u), 0x7E00},
        {std::bit_cast<float>(0x7F802000u), 0x7C01},
        {std::bit_cast<float>(0xFF800001u), 0xFE00}, // NaN with only low bits stays NaN
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FloatToHalf(c.value), c.half) << c.value;
        // The reference has to meet the hand-written values as well, since the sweep below relies
        // on it.
        EXPECT_EQ(ReferenceFloatToHalf(c.value), c.half) << c.value;
    }
}

TEST(HalfFloat, SweepOfFloatPatternsMatchesTheReference)
{
    // About 4.3 million patterns. The odd step varies the low bits as well as the high ones, and
    // the 64-bit counter can pass 2^32 and stop.
    for (uint64_t bits = 0; bits < (uint64_t(1) << 32); bits += 997)
    {
        const float f = std::bit_cast<float>(uint32_t(bits));
        ASSERT_EQ(FloatToHalf(f), ReferenceFloatToHalf(f)) << std::hex << bits;
    }
}

namespace
{
// These are set by function calls before main runs, so TextureFormatToPixelFormat has to work that
// early.
const PixelFormat kFloat = TextureFormatToPixelFormat(kTexFormatARGBFloat);
const PixelFormat kHalf = TextureFormatToPixelFormat(kTexFormatRGBAHalf);
const PixelFormat kRGBA32Pixels = TextureFormatToPixelFormat(kTexFormatRGBA32);
// Expected values are written as n * k, because n / 255 can differ in the last bit and the
// comparisons are exact.
constexpr float k = 1.0f / 255.0f;

// Copies the values in memory order, A first. The count is not checked, so pass no more than four
// for one pixel.
void SetFloats(TestImage& image, int x, int y, std::initializer_list<float> values)
{
    std::memcpy(image.At(x, y), values.begin(), values.size() * sizeof(float));
}

float FloatAt(TestImage& image, int x, int y, int element)
{
    float f;
    std::memcpy(&f, image.At(x, y) + element * 4, 4);
    return f;
}

uint16_t HalfAt(TestImage& image, int x, int y, int element)
{
    uint16_t h;
    std::memcpy(&h, image.At(x, y) + element * 2, 2);
    return h;
}

// Takes values in R, G, B, A order and narrows them with FloatToHalf, so they are subject to its
// rounding and overflow.
void SetHalfs(TestImage& image, int x, int y, std::initializer_list<float> values)
{
    int e = 0;
    for (float v : values)
    {
        const uint16_t h = FloatToHalf(v);
        std::memcpy(image.At(x, y) + 2 * e++, &h, 2);
    }
}
} // namespace

TEST(FloatBlit, BytesToFloatScalesByOneOver255)
{
    TestImage src(1, 1, TextureFormatToPixelFormat(kTexFormatBGRA32)), dst(1, 1, kFloat);
    src.SetPixel(0, 0, 0xFFFF8000); // A 255, R 255, G 128, B 0
    BlitPixels(dst.View(), src.View(), kBlitCopy);
    EXPECT_EQ(FloatAt(dst, 0, 0, 0), 1.0f); // alpha
    EXPECT_EQ(FloatAt(dst, 0, 0, 1), 1.0f);
    EXPECT_EQ(FloatAt(dst, 0, 0, 2), 128.0f * k);
    EXPECT_EQ(FloatAt(dst, 0, 0, 3), 0.0f);

    // Other integer formats go through BGRA32; a missing alpha reads as 255.
    TestImage white(1, 1, TextureFormatToPixelFormat(kTexFormatRGB565));
    white.SetPixel(0, 0, 0xFFFF);
    BlitPixels(dst.View(), white.View(), kBlitCopy);
    EXPECT_EQ(FloatAt(dst, 0, 0, 0), 1.0f);
    // RGB565 widens with zero bits: red 31 becomes 248 and green 63 becomes 252, so white falls
    // just short of 1.0.
    EXPECT_EQ(FloatAt(dst, 0, 0, 1), 248.0f * k);
    EXPECT_EQ(FloatAt(dst, 0, 0, 2), 252.0f * k);
    EXPECT_EQ(FloatAt(dst, 0, 0, 3), 248.0f * k);

    TestImage half(1, 1, kHalf);
    BlitPixels(half.View(), white.View(), kBlitCopy);
    EXPECT_EQ(HalfAt(half, 0, 0, 0), FloatToHalf(248.0f * k));
    // 0x3C00 is 1.0: the alpha that RGB565 lacks is filled in as opaque.
    EXPECT_EQ(HalfAt(half, 0, 0, 3), 0x3C00);
}

TEST(FloatBlit, FloatToBytesRoundsAndClamps)
{
    TestImage half(1, 1, kHalf), out(1, 1, kRGBA32Pixels);
    SetHalfs(half, 0, 0, {1.5f, -0.25f, 0.5f, 1.0f});
    BlitPixels(out.View(), half.View(), kBlitCopy);
    // From the low byte up: R 1.5 clamps to 255, G -0.25 to 0, B 0.5 gives 0.5 x 255 + 0.5 = 128,
    // and A is 255.
    EXPECT_EQ(out.Pixel(0, 0), 0xFF8000FFu);

    const float inf = std::numeric_limits<float>::infinity();
    TestImage floats(1, 1, kFloat);
    SetFloats(floats, 0, 0, {std::nanf(""), inf, -inf, 0.2f}); // A R G B
    BlitPixels(out.View(), floats.View(), kBlitCopy);
    EXPECT_EQ(out.At(0, 0)[0], 255); // +inf
    EXPECT_EQ(out.At(0, 0)[1], 0);   // -inf
    EXPECT_EQ(out.At(0, 0)[2], 51);  // 0.2 x 255 + 0.5
    EXPECT_EQ(out.At(0, 0)[3], 0);   // NaN
}

TEST(FloatBlit, UnscaledConversionCoversOnlyTheCommonRegion)
{
    // Through the BGRA32 temporary into RGB565: the pixels outside the
    // source's size keep their values.
    TestImage floats(2, 1, kFloat), dst(3, 2, TextureFormatToPixelFormat(kTexFormatRGB565));
    // The order is A, R, G, B, so the first pixel is opaque red and the next one opaque blue.
    SetFloats(floats, 0, 0, {1, 1, 0, 0});
    SetFloats(floats, 1, 0, {1, 0, 0, 1});
    BlitPixels(dst.View(), floats.View(), kBlitCopy);
    EXPECT_EQ(dst.Pixel(0, 0), 0xF800u);
    EXPECT_EQ(dst.Pixel(1, 0), 0x001Fu);
    // Two untouched kGuard bytes read as one 16-bit pixel.
    EXPECT_EQ(dst.Pixel(2, 0), 0xCDCDu);
    EXPECT_EQ(dst.Pixel(0, 1), 0xCDCDu);
    EXPECT_TRUE(dst.GuardsIntact());

    TestImage bytes(1, 1, kRGBA32Pixels), wide(2, 2, kFloat);
    bytes.SetPixel(0, 0, 0xFFFFFFFF);
    BlitPixels(wide.View(), bytes.View(), kBlitCopy);
    EXPECT_EQ(FloatAt(wide, 0, 0, 0), 1.0f);
    EXPECT_EQ(wide.At(1, 0)[0], kGuard);
}

TEST(FloatBlit, FloatToHalfInHalfOrder)
{
    TestImage floats(2, 1, kFloat), half(2, 1, kHalf);
    SetFloats(floats, 0, 0, {1.0f, 65504.0f, 65520.0f, -0.0f}); // A R G B
    // Around the smallest half: 2^-26 drops to 0, 2^-24 is exactly 1 unit, and 2^-25 is a tie that
    // rounds up to 1.
    SetFloats(floats, 1, 0, {std::ldexp(1.0f, -26), std::ldexp(1.0f, -24), std::ldexp(1.0f, -25), 0.5f});
    BlitPixels(half.View(), floats.View(), kBlitCopy);
    // Alpha moves from first place to last, so float element 1 is read back as half element 0.
    EXPECT_EQ(HalfAt(half, 0, 0, 0), 0x7BFF); // R
    EXPECT_EQ(HalfAt(half, 0, 0, 1), 0x7C00); // G
    EXPECT_EQ(HalfAt(half, 0, 0, 2), 0x0000); // B
    EXPECT_EQ(HalfAt(half, 0, 0, 3), 0x3C00); // A
    EXPECT_EQ(HalfAt(half, 1, 0, 0), 0x0001);
    EXPECT_EQ(HalfAt(half, 1, 0, 1), 0x0001);
    EXPECT_EQ(HalfAt(half, 1, 0, 2), 0x3800);
    EXPECT_EQ(HalfAt(half, 1, 0, 3), 0x0000);

    // And back: the halves widen exactly.
    TestImage again(2, 1, kFloat);
    BlitPixels(again.View(), half.View(), kBlitCopy);
    EXPECT_EQ(FloatAt(again, 0, 0, 1), 65504.0f);
    // 65520 overflowed on the way to half, so infinity comes back and not the original number.
    EXPECT_EQ(FloatAt(again, 0, 0, 2), std::numeric_limits<float>::infinity());
    EXPECT_EQ(FloatAt(again, 1, 0, 1), std::ldexp(1.0f, -24));
}

TEST(FloatBlit, BilinearRescalingOfFloatImages)
{
    TestImage src(2, 2, kFloat), dst(3, 3, kFloat);
    SetFloats(src, 0, 0, {0.0f, 1.0f, 2.0f, 3.0f});
    SetFloats(src, 1, 0, {4.0f, 5.0f, 6.0f, 7.0f});
    SetFloats(src, 0, 1, {8.0f, 9.0f, 10.0f, 11.0f});
    SetFloats(src, 1, 1, {12.0f, 13.0f, 14.0f, 15.0f});
    // Float images are filtered in both modes. Nearest sampling would put one of the corners in
    // the centre, not their mean.
    for (int mode : {kBlitScale, kBlitBilinear})
    {
        BlitPixels(dst.View(), src.View(), mode);
        for (int e = 0; e < 4; ++e)
        {
            EXPECT_EQ(FloatAt(dst, 0, 0, e), float(e));
            EXPECT_EQ(FloatAt(dst, 2, 0, e), float(4 + e));
            EXPECT_EQ(FloatAt(dst, 0, 2, e), float(8 + e));
            EXPECT_EQ(FloatAt(dst, 2, 2, e), float(12 + e));
            // (0 + 4 + 8 + 12) / 4 = 6, plus e for each element.
            EXPECT_EQ(FloatAt(dst, 1, 1, e), float(6 + e)); // the mean of the four
            EXPECT_EQ(FloatAt(dst, 1, 0, e), float(2 + e));
        }
    }
    // Scaled bytes to float: converted at the source size, then filtered.
    TestImage bytes(2, 1, kRGBA32Pixels), wide(3, 1, kFloat);
    bytes.SetPixel(0, 0, 0);
    bytes.SetPixel(1, 0, 0xFFFFFFFF);
    BlitPixels(wide.View(), bytes.View(), kBlitBilinear);
    // Exactly 0.5 shows the order of the steps: filtering the bytes first would give 127, or about
    // 0.498.
    EXPECT_EQ(FloatAt(wide, 1, 0, 0), 0.5f);
    // Scaled float to bytes: filtered at the destination size, then converted.
    TestImage back(3, 1, kRGBA32Pixels);
    BlitPixels(back.View(), wide.View(), kBlitCopy);
    // 0.5 x 255 + 0.5 = 128, which is 0x80 in all four channels.
    EXPECT_EQ(back.Pixel(1, 0), 0x80808080u);
}

TEST(FloatBlit, UnsupportedRescalingLogsAndLeavesTheDestination)
{
    const char* only = "Bilinear floating-point blitter is only supported for RGBA float formats";
    const char* different = "Bilinear floating-point blitter is not supported for different pixel formats";
    const struct
    {
        // Destination first, as in BlitPixels. Float paired with half gets the message about
        // different formats; the other pairs listed get the one about RGBA float.
        PixelFormat dst, src;
        const char* message;
    } cases[] = {
        {kHalf, kHalf, only}, {kHalf, kRGBA32Pixels, only}, {kRGBA32Pixels, kHalf, only}, {kFloat, kHalf, different}, {kHalf, kFloat, different},
    };
    for (const auto& c : cases)
        for (int mode : {kBlitScale, kBlitBilinear})
        {
            // A new capture for each blit, so the count of 1 applies to that call alone.
            LogCapture log;
            // The sizes must differ, because without rescaling these pairs are simply copied or
            // converted.
            TestImage src(2, 2, c.src), dst(3, 3, c.dst);
            std::mt19937 rng(5);
            src.Randomize(rng);
            BlitPixels(dst.View(), src.View(), mode);
            EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
            EXPECT_TRUE(std::all_of(dst.buffer.begin(), dst.buffer.end(), [](uint8_t b) { return b == kGuard; }));
        }
    // Direct calls check the formats themselves.
    LogCapture log;
    TestImage a(2, 2, kFloat), b(2, 2, kRGBA32Pixels);
    // Mismatched formats give one message and a matching pair that is not float gives the other,
    // so each is expected exactly once.
    ScaleFloatBilinear(a.View(), b.View());
    ScaleFloatBilinear(b.View(), b.View());
    EXPECT_EQ(log.CountContaining(different), 1u);
    EXPECT_EQ(log.CountContaining(only), 1u);
}
