/*
 * Pins down pixel-format descriptors, the luminance weight table, image allocation and texture
 * byte counts against fixed expected values. Several tests turn a texture format number into a
 * descriptor, then check its channel fields, its flags or its place in the direct-converter list.
 * The tests share no state of their own, so their order does not matter.
 */
#include "Runtime/Image/PixelImage.h"
#include "Runtime/Image/TextureFormat.h"

#include <gtest/gtest.h>

// A descriptor gives each channel a width and the position of its highest bit. RGB24 keeps blue in
// the third byte, bits 16 to 23, hence 23; a channel the format lacks reads as width 0 and top bit
// 255.
TEST(PixelFormat, ChannelCountsAndTopBitsFollowTheMasks)
{
    const PixelFormat rgb24 = TextureFormatToPixelFormat(kTexFormatRGB24);
    EXPECT_EQ(rgb24.bitCount[kChannelBlue], 8);
    EXPECT_EQ(rgb24.topBit[kChannelBlue], 23);
    EXPECT_EQ(rgb24.bitCount[kChannelAlpha], 0);
    EXPECT_EQ(rgb24.topBit[kChannelAlpha], 255);
    // The low bits of the flags carry the bits per pixel: 24 here for 3 bytes, 128 below for four
    // floats.
    EXPECT_EQ(rgb24.flags, 24u | kPixelFormatInteger | kPixelFormatRGB);
    EXPECT_EQ(rgb24.BytesPerPixel(), 3);

    const PixelFormat floats = TextureFormatToPixelFormat(kTexFormatARGBFloat);
    // For a float format topBit is the component's place, not a bit: in A, R, G, B order alpha is
    // 0 and blue 3.
    EXPECT_EQ(floats.topBit[kChannelBlue], 3);
    EXPECT_EQ(floats.topBit[kChannelAlpha], 0);
    EXPECT_EQ(floats.BytesPerPixel(), 16);
    EXPECT_EQ(floats.flags, 128u | kPixelFormatFloat | kPixelFormatRGB);
    EXPECT_EQ(TextureFormatToPixelFormat(kTexFormatRGBAHalf).flags, 64u | kPixelFormatHalf | kPixelFormatRGB);

    const PixelFormat argb4444 = TextureFormatToPixelFormat(kTexFormatARGB4444);
    EXPECT_EQ(argb4444.bitCount[kChannelRed], 4);
    EXPECT_EQ(argb4444.topBit[kChannelAlpha], 15);
}

TEST(PixelFormat, Alpha8AndLuminance8AreDifferentLuminanceFormats)
{
    const PixelFormat alpha8 = TextureFormatToPixelFormat(kTexFormatAlpha8);
    const PixelFormat lum8 = GetDirectConverterFormats()[kDirectLuminance8];
    EXPECT_EQ(alpha8.flags, 0x88000008u);
    EXPECT_EQ(lum8.flags, 0x88000008u);
    // Equal flags do not make equal formats, so the comparison has to look at the channels too;
    // otherwise alpha data would be taken for luminance.
    EXPECT_FALSE(alpha8 == lum8);
    EXPECT_EQ(FindDirectConverterFormat(alpha8), kDirectNone);
}

TEST(PixelFormat, TextureFormatsMatchingTheDirectList)
{
    // Matches follow the layout in memory, not the name: bytes B, G, R, A form the ARGB8888 word,
    // while ARGB32 itself finds no entry.
    const struct
    {
        int textureFormat;
        int index;
    } cases[] = {
        {kTexFormatBGRA32, kDirectARGB8888}, {kTexFormatRGB565, kDirectRGB565}, {kTexFormatARGB4444, kDirectARGB4444},
        {kTexFormatBGR24, kDirectRGB888},    {kTexFormatRGBA32, kDirectNone},   {kTexFormatARGB32, kDirectNone},
        {kTexFormatRGB24, kDirectNone},      {kTexFormatRGBA4444, kDirectNone}, {kTexFormatAlpha8, kDirectNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindDirectConverterFormat(TextureFormatToPixelFormat(c.textureFormat)), c.index) << c.textureFormat;
}

TEST(PixelFormat, UnknownAndCompressedFormatsHaveNoDescriptor)
{
    // Format 9 has two bytes per pixel but still no descriptor; 60 and -1 lie just outside the
    // valid range.
    for (int format : {0, 9, 10, 12, 15, 16, 18, 30, 45, 59, 60, -1})
        EXPECT_TRUE(TextureFormatToPixelFormat(format).IsNone()) << format;
}

TEST(PixelFormat, GreyLuminanceIsSlightlyBelowItsValue)
{
    const LuminanceWeight* table = GetLuminanceWeights();
    EXPECT_EQ(Luminance8(table, 0, 0, 0), 0u);
    EXPECT_EQ(Luminance8(table, 1, 1, 1), 0u);
    EXPECT_EQ(Luminance8(table, 255, 255, 255), 254u);
    // The three weights are truncated separately, so grey loses 1 or 2: 255 gives 76 + 149 + 29 =
    // 254, and 100 gives 29 + 58 + 11 = 98.
    for (uint32_t v = 1; v < 256; ++v)
    {
        const uint32_t l = Luminance8(table, v, v, v);
        EXPECT_TRUE(l == v - 1 || l == v - 2) << v << " -> " << l;
    }
    // Each weight is the single-precision product truncated.
    EXPECT_EQ(table[100].red, 29);   // 29.9
    EXPECT_EQ(table[100].green, 58); // 58.7
    EXPECT_EQ(table[100].blue, 11);  // 11.4
    EXPECT_EQ(table[100].unused, 0);
}

TEST(PixelImage, OwnedImageHasOneSparePixel)
{
    // Six pixels of 4 bytes take 24 bytes and the spare pixel adds 4, which makes 27 the last
    // valid index.
    PixelImage image(3, 2, TextureFormatToPixelFormat(kTexFormatRGBA32));
    EXPECT_EQ(image.rowBytes, 12);
    ASSERT_NE(image.pixels, nullptr);
    image.pixels[27] = 1; // the block is 28 bytes; under the sanitizers a short block fails here
    EXPECT_FALSE(image.IsEmpty());

    PixelImage empty(0, 5, TextureFormatToPixelFormat(kTexFormatRGBA32));
    EXPECT_TRUE(empty.IsEmpty());
    PixelImage noFormat(4, 4, PixelFormat());
    EXPECT_TRUE(noFormat.IsEmpty());
}

TEST(TextureFormat, BytesPerPixel)
{
    const int expected[18] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, 0, 0, 8};
    for (int f = 0; f < 18; ++f)
        EXPECT_EQ(GetBytesFromTextureFormat(f), expected[f]) << f;
    for (int f : {18, 30, 47, 59, 60, 1000, -3})
        EXPECT_EQ(GetBytesFromTextureFormat(f), 0) << f;
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(5, kTexFormatRGB24), 15);
}
