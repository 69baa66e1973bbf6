/*
 * Reads and writes single pixels, filtered samples and rectangles in raw image memory and compares
 * them with values worked out by hand. Inputs are tiny arrays whose bytes identify the pixel they
 * belong to, or DXT1 blocks of one solid colour each. Refused calls are checked through their
 * return value or fallback colour and through captured log messages, whose number matters as well
 * as their text. Where several arguments are bad at once, the tests also fix which check comes
 * first.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Image/ImagePixelAccess.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// An exact comparison of all four channel bytes, with no tolerance.
bool SameColor(const ColorRGBA32& a, const ColorRGBA32& b) { return std::memcmp(&a, &b, 4) == 0; }

// A DXT1 block of one solid RGB565 colour (all indices 0).
void SolidDXT1Block(uint8_t* block, uint16_t color)
{
    // The first endpoint is stored low byte first and the second is 0. Index 0 selects the first
    // endpoint, so all 16 texels get the given colour.
    block[0] = uint8_t(color);
    block[1] = uint8_t(color >> 8);
    block[2] = block[3] = 0;
    std::memset(block + 4, 0, 4);
}

// 8 x 8 DXT1: blocks red, green (top row of blocks), blue, white.
std::vector<uint8_t> FourBlockDXT1()
{
    // Blocks run left to right, then down, 8 bytes each, so the lower left block starts at byte
    // 16.
    std::vector<uint8_t> data(32);
    SolidDXT1Block(&data[0], 0xF800);
    SolidDXT1Block(&data[8], 0x07E0);
    SolidDXT1Block(&data[16], 0x001F);
    SolidDXT1Block(&data[24], 0xFFFF);
    return data;
}
} // namespace

TEST(PixelAccess, SinglePixelConversionsPerFormat)
{
    struct Case
    {
        int format;
        std::vector<uint8_t> bytes;
        ColorRGBA32 expected;
    };
    // Packed 16-bit pixels are read low byte first: {0x21, 0x43} is 0x4321. As ARGB4444 that is
    // alpha 4, red 3, green 2, blue 1, and each nibble is multiplied by 17, giving 68, 51, 34 and
    // 17. Formats without alpha read as 255, and Alpha8 reads as white with the stored alpha.
    const Case cases[] = {
        {kTexFormatAlpha8, {0x80}, {255, 255, 255, 128}},
        {kTexFormatRGB24, {1, 2, 3}, {1, 2, 3, 255}},
        {kTexFormatRGBA32, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {kTexFormatARGB32, {4, 1, 2, 3}, {1, 2, 3, 4}},
        {kTexFormatBGRA32, {3, 2, 1, 4}, {1, 2, 3, 4}},
        {kTexFormatRGB565, {0xFF, 0xFF}, {255, 255, 255, 255}},
        {kTexFormatRGB565, {0x00, 0x00}, {0, 0, 0, 255}},
        {kTexFormatRGB565, {0x00, 0xF8}, {255, 0, 0, 255}},
        {kTexFormatARGB4444, {0xFF, 0xFF}, {255, 255, 255, 255}},
        {kTexFormatARGB4444, {0x21, 0x43}, {51, 34, 17, 68}},
        {kTexFormatRGBA4444, {0x21, 0x43}, {68, 51, 34, 17}},
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 out;
        GetImagePixel(out, c.bytes.data(), 1, 1, c.format, true, 0, 0);
        EXPECT_TRUE(SameColor(out, c.expected)) << "format " << c.format << ": " << int(out.r) << "," << int(out.g)
                                                << "," << int(out.b) << "," << int(out.a);
    }
}

TEST(PixelAccess, ClampAndRepeatAddressing)
{
    const uint8_t row[4] = {10, 20, 30, 40}; // Alpha8, 4 x 1
    struct Case
    {
        int x;
        bool clamp;
        uint8_t alpha;
    };
    // Repeat must bring negative positions back into range, although % in C++ keeps the sign: -5 %
    // 4 is -1, which has to become 3, the pixel holding 40. The smallest int is a multiple of 4
    // and so maps to pixel 0.
    const Case cases[] = {{-1, false, 40}, {-1, true, 10}, {4, false, 10}, {4, true, 40},
                          {-5, false, 40}, {9, false, 20}, {-2147483647 - 1, false, 10}, {2, true, 30}};
    for (const Case& c : cases)
    {
        ColorRGBA32 out;
        GetImagePixel(out, row, 4, 1, kTexFormatAlpha8, c.clamp, c.x, 0);
        EXPECT_EQ(out.a, c.alpha) << c.x << (c.clamp ? " clamp" : " repeat");
    }
}

TEST(PixelAccess, RefusedFormatsGiveWhiteAndAMessage)
{
    const uint8_t bytes[64] = {};
    const char* message = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, Alpha8 or DXT";
    // One capture spans all three refusals, so the count of 3 at the end shows that each call
    // logged the message once.
    LogCapture log;
    ColorRGBA32 out;
    GetImagePixel(out, bytes, 4, 4, kTexFormatPVRTC_RGB4, true, 0, 0);
    EXPECT_TRUE(SameColor(out, {255, 255, 255, 255}));
    ColorRGBAf f;
    // Bilinear reads fewer formats than single pixels do.
    GetImagePixelBilinear(f, bytes, 4, 4, kTexFormatRGB565, true, 0, 0);
    EXPECT_EQ(f, (ColorRGBAf{1, 1, 1, 1}));
    ColorRGBAf block[4];
    // ARGB4444 is fine for single pixels, as tested above, but rectangle reads refuse it and
    // return false.
    EXPECT_FALSE(GetImagePixels(bytes, 2, 2, kTexFormatARGB4444, 0, 0, 2, 2, block));
    EXPECT_EQ(log.CountContaining(message), 3u);
}

TEST(PixelAccess, BilinearSamplesWithoutHalfTexelOffset)
{
    const uint8_t row[2 * 4] = {0, 0, 0, 0, 200, 100, 50, 255}; // RGBA32, 2 x 1
    ColorRGBAf out;
    GetImagePixelBilinear(out, row, 2, 1, kTexFormatRGBA32, true, 0, 0);
    EXPECT_EQ(out, (ColorRGBAf{0, 0, 0, 0}));
    // 0.25 * 2 is position 0.5, halfway between the two pixels, so red is 200 / 2 = 100. With a
    // half-texel offset the sample would fall on pixel 0 and give 0.
    GetImagePixelBilinear(out, row, 2, 1, kTexFormatRGBA32, true, 0.25f, 0);
    EXPECT_NEAR(out.r, 100 / 255.0f, 1e-5);
    EXPECT_NEAR(out.a, 127.5f / 255.0f, 1e-5);
    // Repeat wraps the right tap back to pixel 0.
    GetImagePixelBilinear(out, row, 2, 1, kTexFormatRGBA32, false, 0.75f, 0);
    EXPECT_NEAR(out.r, 100 / 255.0f, 1e-5);
    const uint8_t alpha = 0x80;
    // With a single pixel all taps land on it, so the coordinates do not matter.
    GetImagePixelBilinear(out, &alpha, 1, 1, kTexFormatAlpha8, true, 0.3f, 0.7f);
    EXPECT_NEAR(out.a, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(out.r, 1.0f, 1e-6);
    // Coordinates far outside, or not numbers, stay inside the image.
    for (float u : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        GetImagePixelBilinear(out, row, 2, 1, kTexFormatRGBA32, false, u, u);
}

TEST(PixelAccess, RectangleReadsCheckBoundsInOrder)
{
    const uint8_t bytes[16] = {};
    ColorRGBAf out[16];
    struct Case
    {
        int x, y, w, h;
        const char* message;
    };
    // In the second case both ends are outside, and the message shows that the far end is tested
    // before the negative start. In the last one 2147483647 + 1 does not fit in an int, so the
    // bounds check must not rely on a wrapped sum.
    const Case cases[] = {
        {0, 0, 0, 1, "Width and height must be positive"},
        {-1, 0, 6, 1, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {-1, 0, 2, 1, "Texture rectangle is out of bounds (-1 < 0)"},
        {0, -2, 1, 1, "Texture rectangle is out of bounds (-2 < 0)"},
        {1, 3, 1, 2, "Texture rectangle is out of bounds (3 + 2 > 4)"},
        {2147483647, 0, 1, 1, "Texture rectangle is out of bounds (2147483647 + 1 > 4)"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(GetImagePixels(bytes, 4, 4, kTexFormatAlpha8, c.x, c.y, c.w, c.h, out));
        EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
        // A refusal stops at its first failed check, so no second message may follow.
        EXPECT_EQ(log.Count(), 1u);
    }
}

TEST(PixelAccess, RectangleReadsRowAfterRow)
{
    uint8_t bytes[3 * 2 * 3];
    for (int i = 0; i < 18; ++i)
        bytes[i] = uint8_t(i * 10);
    ColorRGBAf out[2];
    // Rows are 9 bytes, so column 1 starts at byte 3 in the first row and at byte 12 in the
    // second, giving 30 and 120 for red. The output is packed to the rectangle's width, one pixel
    // a row here.
    ASSERT_TRUE(GetImagePixels(bytes, 3, 2, kTexFormatRGB24, 1, 0, 1, 2, out));
    EXPECT_EQ(out[0], (ColorRGBAf{30 / 255.0f, 40 / 255.0f, 50 / 255.0f, 1}));
    EXPECT_EQ(out[1], (ColorRGBAf{120 / 255.0f, 130 / 255.0f, 140 / 255.0f, 1}));
}

TEST(PixelAccess, DXTReadsDecodeTheBlocksThatHoldThePixels)
{
    const std::vector<uint8_t> data = FourBlockDXT1();
    ColorRGBA32 pixel;
    // (5, 6) lies in block column 1 and block row 1, the white block; (1, 6) below lies in the
    // blue one.
    GetImagePixel(pixel, data.data(), 8, 8, kTexFormatDXT1, true, 5, 6);
    EXPECT_TRUE(SameColor(pixel, {255, 255, 255, 255}));
    GetImagePixel(pixel, data.data(), 8, 8, kTexFormatDXT1, true, 1, 6);
    EXPECT_TRUE(SameColor(pixel, {0, 0, 255, 255}));
    ColorRGBAf one;
    ASSERT_TRUE(GetImagePixels(data.data(), 8, 8, kTexFormatDXT1, 5, 6, 1, 1, &one));
    EXPECT_EQ(one, (ColorRGBAf{1, 1, 1, 1}));
    // A rectangle across all four blocks.
    ColorRGBAf block[4];
    // The rectangle starts at (3, 3), the last pixel of the red block, so each of its four pixels
    // comes from a different block.
    ASSERT_TRUE(GetImagePixels(data.data(), 8, 8, kTexFormatDXT1, 3, 3, 2, 2, block));
    EXPECT_EQ(block[0], (ColorRGBAf{1, 0, 0, 1}));
    EXPECT_EQ(block[1], (ColorRGBAf{0, 1, 0, 1}));
    EXPECT_EQ(block[2], (ColorRGBAf{0, 0, 1, 1}));
    EXPECT_EQ(block[3], (ColorRGBAf{1, 1, 1, 1}));
    // Bilinear between red and green blocks, inside and at the edge.
    ColorRGBAf mixed;
    // Position 3.5 lies halfway between column 3, red, and column 4, green, so the two taps need
    // different blocks.
    GetImagePixelBilinear(mixed, data.data(), 8, 8, kTexFormatDXT1, true, 3.5f / 8, 0);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-5);
    EXPECT_NEAR(mixed.g, 0.5f, 1e-5);
    // Position 7.5 would also need column and row 8; clamping takes 7 again, so the result stays
    // pure white.
    GetImagePixelBilinear(mixed, data.data(), 8, 8, kTexFormatDXT1, true, 7.5f / 8, 7.5f / 8);
    EXPECT_EQ(mixed, (ColorRGBAf{1, 1, 1, 1}));
}

TEST(PixelAccess, WideDXTRectanglesUseALargerTemporary)
{
    // 256 x 4 DXT5: one block row whose decoded strip passes the stack size.
    std::vector<uint8_t> data(64 * 16, 0);
    for (int i = 0; i < 64; ++i)
    {
        // Both alpha endpoints are 255 and the indices are 0, so the texels are opaque.
        data[size_t(i) * 16] = 255; // alpha endpoints 255, 255
        data[size_t(i) * 16 + 1] = 255;
        // The low five bits of this byte are the blue channel: 0 in block 0 and 252 & 31 = 28 in
        // block 63. The last pixel must therefore be bluer than the first if the whole width was
        // decoded.
        data[size_t(i) * 16 + 8] = uint8_t(i * 4); // colour 0 blue component
    }
    std::vector<ColorRGBAf> out(256 * 4);
    ASSERT_TRUE(GetImagePixels(data.data(), 256, 4, kTexFormatDXT5, 0, 0, 256, 4, out.data()));
    EXPECT_EQ(out[0].a, 1.0f);
    EXPECT_GT(out[255 + 256 * 3].b, out[0].b);
}

TEST(PixelAccess, WritesConvertAndRefuseInOrder)
{
    std::vector<uint8_t> rgba(4 * 4 * 4, 0x11);
    const ColorRGBAf color{1.2f, -0.1f, 0.5f, 1};
    // Values are clamped to 0 to 1 before scaling: 1.2 becomes 255, -0.1 becomes 0, and 0.5 * 255
    // = 127.5 rounds up to 128.
    ASSERT_TRUE(SetImagePixels(rgba.data(), 4, 4, kTexFormatRGBA32, 1, 2, 1, 1, 1, &color));
    const uint8_t* p = &rgba[(2 * 4 + 1) * 4];
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{255, 0, 128, 255}));
    EXPECT_EQ(rgba[0], 0x11);

    uint8_t rgb565[2] = {};
    const ColorRGBAf orange{1, 0.5f, 0, 1};
    ASSERT_TRUE(SetImagePixels(rgb565, 1, 1, kTexFormatRGB565, 0, 0, 1, 1, 1, &orange));
    // Red 31 gives 0xF800 and green 32 of 63 gives 0x0400, together 0xFC00.
    EXPECT_EQ(rgb565[0] | rgb565[1] << 8, 0xFC00);

    uint8_t argb[4] = {};
    // NaN has to end up as 0. The stored order is alpha, red, green, blue, so 0.6 comes first as
    // 153.
    const ColorRGBAf nan{std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.4f, 0.6f};
    ASSERT_TRUE(SetImagePixels(argb, 1, 1, kTexFormatARGB32, 0, 0, 1, 1, 1, &nan));
    EXPECT_EQ(std::vector<uint8_t>(argb, argb + 4), (std::vector<uint8_t>{153, 0, 51, 102}));

    struct Case
    {
        int format, x, y, w, h, count;
        const char* message;
    };
    const char* formatMessage = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";
    // The first case has a bad format and an empty size, and the format is the one reported.
    // BGRA32 can be read but not written. A 3 x 3 rectangle needs 9 colours, so a count of 8 is
    // refused although it fits the image.
    const Case cases[] = {
        {kTexFormatDXT5, 0, 0, 0, 0, 0, formatMessage},
        {kTexFormatBGRA32, 0, 0, 1, 1, 1, formatMessage},
        {kTexFormatRGBA32, 0, 0, 0, 1, 1, "Width and height must be positive"},
        {kTexFormatRGBA32, 0, 0, 3, 3, 8, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 2, 0, 3, 1, 3, "Texture rectangle is out of bounds"},
        {kTexFormatRGBA32, 2147483647, 0, 1, 1, 1, "Texture rectangle is out of bounds"},
    };
    // Taken after the successful write, so the last check proves that the refused calls left the
    // whole image unchanged.
    const std::vector<uint8_t> before = rgba;
    const std::vector<ColorRGBAf> colors(9, color);
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(SetImagePixels(rgba.data(), 4, 4, c.format, c.x, c.y, c.w, c.h, c.count, colors.data()));
        EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
    }
    EXPECT_EQ(rgba, before);
}
