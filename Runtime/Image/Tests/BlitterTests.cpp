/*
 * Checks the blitter's stepping arithmetic, scaling, clipping, flipping and clearing on small
 * images with known pixels. Most sources come from Counting, where a pixel's value is its index,
 * so an expected row directly names the source pixels that were picked. Results are read back as
 * whole pixels, or compared as whole buffers where nothing may change. Untouched destination
 * memory is recognised by the kGuard byte.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Image/ImageBlitter.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/Tests/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const PixelFormat kRGBA32 = TextureFormatToPixelFormat(kTexFormatRGBA32);

// A one-row or one-column RGBA32 image whose pixel i holds i.
TestImage Counting(int w, int h)
{
    TestImage image(w, h, kRGBA32);
    // The index runs on across rows, so in a 4-wide image row 1 starts at 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetPixel(x, y, uint32_t(y * w + x));
    return image;
}

std::vector<uint32_t> RowOf(TestImage& image, int y = 0)
{
    std::vector<uint32_t> row;
    for (int x = 0; x < image.width; ++x)
        row.push_back(image.Pixel(x, y));
    return row;
}
} // namespace

// Steps and starts are 16.16 fixed point, 0x10000 being one source pixel. Nearest sampling steps
// by source / destination and starts half a step in: 4 to 2 gives step 2.0 and start 1.0. Bilinear
// enlargement maps end to end: 2 to 5 gives (2 - 1) / (5 - 1) = 0.25. Bilinear shrinking from 4 to
// 2 steps 2.0 from 0.5.
TEST(BlitStep, NearestAndBilinearStepping)
{
    EXPECT_EQ(NearestBlitStep(4, 2).step, 0x20000);
    EXPECT_EQ(NearestBlitStep(4, 2).start, 0x10000);
    EXPECT_EQ(NearestBlitStep(2, 4).step, 0x8000);
    EXPECT_EQ(NearestBlitStep(2, 4).start, 0x4000);
    EXPECT_EQ(BilinearBlitStep(2, 5).step, 0x4000);
    EXPECT_EQ(BilinearBlitStep(2, 5).start, 0);
    EXPECT_EQ(BilinearBlitStep(4, 2).step, 0x20000);
    EXPECT_EQ(BilinearBlitStep(4, 2).start, 0x8000);
    EXPECT_EQ(BilinearBlitStep(1, 1).step, 0);
    // Sides of 32768 and more no longer overflow.
    EXPECT_EQ(NearestBlitStep(70000, 1).step, int64_t(70000) << 16);
    // The expected value is (40000 - 1) source intervals over 80000 - 1 destination intervals,
    // computed in 64 bits.
    EXPECT_EQ(BilinearBlitStep(40000, 80000).step, ((int64_t(40000) << 16) - 65536) / 79999);
}

TEST(BlitPixels, NearestScalingPicksPixelCentres)
{
    // Halving samples positions 1.0 and 3.0, hence pixels 1 and 3.
    TestImage four = Counting(4, 1), two(2, 1, kRGBA32);
    BlitPixels(two.View(), four.View(), kBlitScale);
    EXPECT_EQ(RowOf(two), (std::vector<uint32_t>{1, 3}));
    // Doubling samples 0.25, 0.75, 1.25 and 1.75, whose whole parts are 0, 0, 1, 1.
    TestImage src = Counting(2, 1), dst(4, 1, kRGBA32);
    BlitPixels(dst.View(), src.View(), kBlitScale);
    EXPECT_EQ(RowOf(dst), (std::vector<uint32_t>{0, 0, 1, 1}));
    TestImage three = Counting(3, 1), six(6, 1, kRGBA32);
    BlitPixels(six.View(), three.View(), kBlitScale);
    EXPECT_EQ(RowOf(six), (std::vector<uint32_t>{0, 0, 1, 1, 2, 2}));
}

TEST(BlitPixels, CopyModeNeverRescales)
{
    // With unequal sizes the copy takes the top-left 2 x 2 corner. Its second row reads 4 and 5
    // because the source is 4 pixels wide.
    TestImage src = Counting(4, 4), dst(2, 2, kRGBA32);
    BlitPixels(dst.View(), src.View(), kBlitCopy);
    EXPECT_EQ(RowOf(dst, 0), (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(RowOf(dst, 1), (std::vector<uint32_t>{4, 5}));
    // Same size and format in bilinear mode: a plain copy, no filtering.
    TestImage a = Counting(3, 3), b(3, 3, kRGBA32);
    BlitPixels(b.View(), a.View(), kBlitBilinear);
    EXPECT_EQ(a.buffer, b.buffer);
    // An unknown mode copies.
    TestImage c(2, 2, kRGBA32);
    BlitPixels(c.View(), src.View(), 7);
    EXPECT_EQ(RowOf(c, 1), (std::vector<uint32_t>{4, 5}));
}

TEST(BlitPixels, BilinearRowsShrinkAndStayInsideTheSource)
{
    // Four rows to two samples rows 0.5 and 2.5.
    TestImage src(1, 4, kRGBA32), dst(1, 2, kRGBA32);
    const uint32_t rows[] = {0x00000000, 0x40404040, 0x80808080, 0xC0C0C0C0};
    for (int y = 0; y < 4; ++y)
        src.SetPixel(0, y, rows[y]);
    BlitPixels(dst.View(), src.View(), kBlitBilinear);
    // Row 0.5 lies midway between 0x00 and 0x40, giving 0x20; row 2.5 lies midway between 0x80 and
    // 0xC0, giving 0xA0.
    EXPECT_EQ(dst.Pixel(0, 0), 0x20202020u);
    EXPECT_EQ(dst.Pixel(0, 1), 0xA0A0A0A0u);

    // Two rows to five: the last row is the last source row exactly. The
    // source is a block of exactly its rows, so a read below it would be
    // outside the vector (caught under the sanitizers).
    std::vector<uint8_t> exact(8);
    // Bytes 0 and 4 are the first channel of the two 4-byte rows. With a step of 0.25 the fifth
    // sample falls at exactly 1.0, so it must give 200 with nothing blended in from a third row.
    exact[0] = 10, exact[4] = 200;
    TestImage five(1, 5, kRGBA32);
    BlitPixels(five.View(), PixelImage(1, 2, 4, kRGBA32, exact.data()), kBlitBilinear);
    EXPECT_EQ(five.At(0, 4)[0], 200);
    EXPECT_EQ(five.At(0, 0)[0], 10);
}

TEST(BlitPixels, WideSourcesScaleCorrectly)
{
    // 70000 << 16 does not fit in 32 bits, so a narrower position would wrap. One destination
    // pixel samples the middle, 35000; two samples step by 35000 from 17500.
    TestImage wide = Counting(70000, 1), one(1, 1, kRGBA32);
    BlitPixels(one.View(), wide.View(), kBlitScale);
    EXPECT_EQ(one.Pixel(0, 0), 35000u);
    TestImage two(2, 1, kRGBA32);
    BlitPixels(two.View(), wide.View(), kBlitScale);
    EXPECT_EQ(RowOf(two), (std::vector<uint32_t>{17500, 52500}));

    // Bilinear enlargement of a tall column keeps both ends exact.
    TestImage tall(1, 40000, kRGBA32);
    for (int y = 0; y < 40000; ++y)
        tall.SetPixel(0, y, y < 20000 ? 0 : 0xFFFFFFFF);
    TestImage taller(1, 80000, kRGBA32);
    BlitPixels(taller.View(), tall.View(), kBlitBilinear);
    EXPECT_EQ(taller.Pixel(0, 0), 0u);
    EXPECT_EQ(taller.Pixel(0, 79999), 0xFFFFFFFFu);
    // Destination row 39000 maps to about source row 19499 and row 41000 to about 20499, on either
    // side of the change at 20000.
    EXPECT_EQ(taller.Pixel(0, 39000), 0u);
    EXPECT_EQ(taller.Pixel(0, 41000), 0xFFFFFFFFu);
}

TEST(BlitPixels, EmptyImagesHaveNoEffect)
{
    TestImage src = Counting(2, 2), dst(2, 2, kRGBA32);
    // The calls cover null source pixels, a zero-width source, a zero-height destination and two
    // default images. The destination must still hold its fill bytes in every position.
    BlitPixels(dst.View(), PixelImage(2, 2, 8, kRGBA32, nullptr), kBlitCopy);
    BlitPixels(dst.View(), PixelImage(0, 2, 8, kRGBA32, src.buffer.data()), kBlitScale);
    BlitPixels(PixelImage(2, 0, 8, kRGBA32, dst.buffer.data()), src.View(), kBlitScale);
    BlitPixels(PixelImage(), PixelImage(), kBlitBilinear);
    EXPECT_TRUE(std::all_of(dst.buffer.begin(), dst.buffer.end(), [](uint8_t b) { return b == kGuard; }));
}

TEST(BlitPixelsAt, ClipsToTheDestination)
{
    TestImage src = Counting(4, 2);
    TestImage dst(3, 3, kRGBA32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            dst.SetPixel(x, y, 0xEEEEEEEE);
    // Source columns 0 and 1 fall left of the destination, so columns 2 and 3 land at x = 0 and 1.
    // The source ends there, so x = 2 keeps its old value, and row 0 lies above the placed image.
    BlitPixelsAt(dst.View(), -2, 1, src.View());
    EXPECT_EQ(RowOf(dst, 0), (std::vector<uint32_t>{0xEEEEEEEE, 0xEEEEEEEE, 0xEEEEEEEE}));
    EXPECT_EQ(RowOf(dst, 1), (std::vector<uint32_t>{2, 3, 0xEEEEEEEE}));
    EXPECT_EQ(RowOf(dst, 2), (std::vector<uint32_t>{6, 7, 0xEEEEEEEE}));

    const std::vector<uint8_t> before = dst.buffer;
    // These placements just touch the right, left and top edges: the 4-wide source at x = -4 ends
    // where the destination begins. No overlap means no write.
    BlitPixelsAt(dst.View(), 3, 0, src.View());
    BlitPixelsAt(dst.View(), -4, 0, src.View());
    BlitPixelsAt(dst.View(), 0, -2, src.View());
    EXPECT_EQ(dst.buffer, before);

    // Into a different format: the overlap is converted.
    TestImage small(2, 2, TextureFormatToPixelFormat(kTexFormatAlpha8));
    BlitPixelsAt(small.View(), 1, 1, src.View());
    EXPECT_EQ(small.At(1, 1)[0], 0); // source pixel 0's alpha byte
    // The pixel outside the overlap keeps its fill byte, which also tells the converted 0 apart
    // from an untouched pixel.
    EXPECT_EQ(small.At(0, 0)[0], kGuard);
}

// Rectangles are x, y, width, height, and a shared edge does not count as overlap: one starting at
// x = 4 misses one that spans 0 to 4. Empty rectangles intersect nothing, even when they lie
// inside the other.
TEST(IntersectRect, OverlapAndTouchingEdges)
{
    IntRect r;
    EXPECT_FALSE(IntersectRect(r, {0, 0, 4, 4}, {4, 0, 2, 2}));
    EXPECT_FALSE(IntersectRect(r, {0, 0, 4, 4}, {0, -2, 4, 2}));
    ASSERT_TRUE(IntersectRect(r, {0, 0, 4, 4}, {-2, 1, 4, 10}));
    // Horizontally -2..2 meets 0..4 in 0..2; vertically 1..11 meets 0..4 in 1..4, hence width 2
    // and height 3.
    EXPECT_EQ(r, (IntRect{0, 1, 2, 3}));
    ASSERT_TRUE(IntersectRect(r, {1, 1, 2, 2}, {0, 0, 10, 10}));
    EXPECT_EQ(r, (IntRect{1, 1, 2, 2}));
    EXPECT_FALSE(IntersectRect(r, {0, 0, 4, 4}, {1, 1, 0, 0}));
}

// Row y must afterwards equal row 2 - y of a copy taken before the flip, with the guard bytes
// around the pixels unchanged. The integer format tried at the end has the size and masks of
// RGBAHalf and differs in its kind flag, so size alone must not select a flip.
TEST(FlipPixelImageY, ReversesRowsOfEveryKind)
{
    for (int format : {kTexFormatAlpha8, kTexFormatRGB565, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatRGBAHalf, kTexFormatARGBFloat})
    {
        TestImage image(3, 3, TextureFormatToPixelFormat(format), 0, 2);
        // Seeding with the format number gives the same pixels on every run.
        std::mt19937 rng(format);
        image.Randomize(rng);
        const TestImage before = image;
        FlipPixelImageY(image.View());
        for (int y = 0; y < 3; ++y)
            EXPECT_TRUE(std::equal(image.At(0, y), image.At(0, y) + 3 * image.bpp, const_cast<TestImage&>(before).At(0, 2 - y)))
                << format << " row " << y;
        EXPECT_TRUE(image.GuardsIntact());
    }
    // A kind that no flip handles stays unchanged.
    TestImage odd(2, 2, PixelFormat(64, 1, 2, 4, 8, kPixelFormatInteger));
    std::mt19937 rng(3);
    odd.Randomize(rng);
    const std::vector<uint8_t> before = odd.buffer;
    FlipPixelImageY(odd.View());
    EXPECT_EQ(odd.buffer, before);
}

TEST(ClearPixelImage, WritesTheSelectedChannels)
{
    struct Case
    {
        PixelFormat format;
        uint32_t color;
        int flags;
        uint32_t initial;
        uint32_t expected;
    };
    // Luminance goes through the truncated weight table: white gives 76 + 149 + 29 = 254, and 0x80
    // gives 38 + 75 + 14 = 127.
    const PixelFormat lum8 = GetDirectConverterFormats()[kDirectLuminance8];
    // Colours are 0xAARRGGBB and lose their low bits to fit a narrow channel. For RGB565,
    // 0xFF80FF40 gives red 0x80 >> 3 = 16, green 0xFF >> 2 = 63 and blue 0x40 >> 3 = 8, together
    // 0x87E8. A flag for a channel the format lacks changes nothing, and channels not selected
    // keep their initial bits, such as the 0x12 alpha of the RGBA32 case.
    const Case cases[] = {
        {TextureFormatToPixelFormat(kTexFormatRGB565), 0xFF80FF40, kClearColor, 0x1234, 0x87E8},
        {TextureFormatToPixelFormat(kTexFormatRGB565), 0xFF80FF40, kClearAlpha, 0x1234, 0x1234},
        {TextureFormatToPixelFormat(kTexFormatAlpha8), 0x80000000, kClearAlpha, 0x11, 0x80},
        {TextureFormatToPixelFormat(kTexFormatAlpha8), 0x80FFFFFF, kClearColor, 0x11, 0x11},
        {TextureFormatToPixelFormat(kTexFormatARGB4444), 0x8899AABB, kClearColor | kClearAlpha, 0, 0x89AB},
        {TextureFormatToPixelFormat(kTexFormatRGBA32), 0x8899AABB, kClearColor | kClearAlpha, 0, 0x88BBAA99},
        {TextureFormatToPixelFormat(kTexFormatRGBA32), 0x8899AABB, kClearColor, 0x12345678, 0x12BBAA99},
        {TextureFormatToPixelFormat(kTexFormatRGB24), 0x00123456, kClearColor, 0, 0x563412},
        {lum8, 0xFFFFFFFF, kClearColor, 0, 254},
        {lum8, 0x00808080, kClearColor, 0, 127},
        // A 10-bit channel gets the colour byte in its top bits, zeros below.
        {PixelFormat(32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, kPixelFormatInteger), 0xFFFF0080, kClearColor | kClearAlpha,
         0, 0xC0000000 | 0x3FC00000 | 0x00000200},
    };
    for (const Case& c : cases)
    {
        TestImage image(3, 2, c.format, 1, 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                image.SetPixel(x, y, c.initial);
        ClearPixelImage(image.View(), c.color, c.flags);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.Pixel(x, y), c.expected) << std::hex << c.color << " flags " << c.flags;
        EXPECT_TRUE(image.GuardsIntact());
    }
}

// A float image with pixels logs one message and keeps its contents.
TEST(ClearPixelImage, FloatImagesAreRefused)
{
    LogCapture log;
    TestImage image(2, 2, TextureFormatToPixelFormat(kTexFormatARGBFloat));
    ClearPixelImage(image.View(), 0xFFFFFFFF, 3);
    EXPECT_EQ(log.CountContaining("Clearing float images not supported in player"), 1u);
    EXPECT_TRUE(std::all_of(image.buffer.begin(), image.buffer.end(), [](uint8_t b) { return b == kGuard; }));
    ClearPixelImage(PixelImage(0, 0, 0, kRGBA32, nullptr), 0, 3); // empty: nothing
}
