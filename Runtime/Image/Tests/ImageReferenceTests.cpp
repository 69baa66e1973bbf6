/*
 * Pins the image code to small hand-computed results: byte counts for formats and mip chains,
 * views that borrow pixels, images that own them, block copies for compressed data, edge filling
 * and mip generation. Each test builds its own buffers and shares no state with the others, but
 * within a test later checks often start from what earlier calls left in the buffer. Destinations
 * are filled beforehand with a value such as 0xEE or 0x77, so bytes that a call should leave alone
 * can be told from written ones. A view on a compressed or otherwise unreadable format reports a
 * null data pointer, and several tests rest on that.
 */
#include "Runtime/Image/CompressedBlockCopies.h"
#include "Runtime/Image/ImageEdges.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Image/MipMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

TEST(ImageSizes, MipCounts)
{
    EXPECT_EQ(CalculateMipMapCount3D(0, 0, 0), 0);
    EXPECT_EQ(CalculateMipMapCount3D(1, 1, 1), 1);
    // The largest side decides the count and halving rounds down: 300 goes through 150, 75, 37,
    // 18, 9, 4, 2 and 1, which is 9 levels, as many as 256 has. Depth counts as a side too, so 4 x
    // 4 x 64 has 7.
    EXPECT_EQ(CalculateMipMapCount3D(256, 128, 1), 9);
    EXPECT_EQ(CalculateMipMapCount3D(300, 1, 1), 9);
    EXPECT_EQ(CalculateMipMapCount3D(4, 4, 64), 7);
    EXPECT_EQ(CalculateMipMapCount3D(-1, 0, 0), 32); // read as unsigned
}

TEST(ImageSizes, BytesOfOneImageForEveryFormatClass)
{
    // Block formats round up to whole blocks, so 5 x 5 DXT1 is 2 x 2 blocks of 8 bytes, 32. PVRTC
    // has a minimum area instead: 1 x 1 is sized as 16 x 8 at 2 bits a pixel or 8 x 8 at 4 bits,
    // both 32. ETC_RGB4 at 5 x 4 is expected at half a byte a pixel, 10, and not as two blocks.
    // The ATF formats and the numbers 37 and 60 have no computable size and give 0.
    const struct
    {
        int w, h, format, bytes;
    } cases[] = {
        {5, 5, kTexFormatDXT1, 32},          {1, 1, kTexFormatDXT5, 16},          {8, 4, kTexFormatDXT3, 32},
        {1, 1, kTexFormatATC_RGB4, 8},       {5, 1, kTexFormatATC_RGBA8, 32},     {1, 1, kTexFormatPVRTC_RGB2, 32},
        {32, 32, kTexFormatPVRTC_RGBA2, 256}, {1, 1, kTexFormatPVRTC_RGB4, 32},   {16, 8, kTexFormatPVRTC_RGBA4, 64},
        {1, 1, kTexFormatETC_RGB4, 8},       {5, 4, kTexFormatETC_RGB4, 10},      {4, 4, kTexFormatETC2_RGBA1, 8},
        {2, 2, kTexFormatEAC_RG, 16},        {8, 8, kTexFormatETC2_RGBA8, 64},    {6, 6, kTexFormatASTC_RGB_4x4 + 1, 64},
        {12, 12, kTexFormatASTC_RGBA_12x12, 16}, {13, 1, kTexFormatASTC_RGBA_4x4 + 5, 32}, {3, 2, kTexFormatRGB24, 18},
        {3, 2, kTexFormatARGBFloat, 96},     {3, 2, kTexFormatRGBAHalf, 48},      {3, 2, kTexFormatAlphaLum16, 12},
        {64, 64, kTexFormatATF_RGB_DXT1, 0}, {64, 64, kTexFormatATF_RGBA_JPG, 0}, {64, 64, kTexFormatATF_RGB_JPG, 0},
        {4, 4, 37, 0},                       {4, 4, 60, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalculateImageSize(c.w, c.h, c.format), c.bytes) << c.w << "x" << c.h << " format " << c.format;
    // Device sizes count 24-bit pixels as 4 bytes, so 2 x 2 is 16 where the plain size would be
    // 12. RGB565 keeps its 2 bytes a pixel.
    EXPECT_EQ(CalculateDeviceImageSize(2, 2, kTexFormatRGB24), 16);
    EXPECT_EQ(CalculateDeviceImageSize(2, 2, kTexFormatBGR24), 16);
    EXPECT_EQ(CalculateDeviceImageSize(2, 2, kTexFormatRGB565), 8);
}

TEST(ImageSizes, MipChains)
{
    // The levels are 64, 16 and 4 bytes. Asking for two levels, as below, stops at 64 + 16 = 80,
    // and a zero side or a zero level count gives an empty chain.
    EXPECT_EQ(CalculateFullMipChainSize(4, 4, kTexFormatRGBA32), 84);
    EXPECT_EQ(CalculateMipChainSize(0, 4, kTexFormatRGBA32, 3), 0);
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 0), 0);
    EXPECT_EQ(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 2), 80);
    // Compressed levels keep their minimum sizes: 8 x 2 DXT1 is 16 + 8 + 8 + 8.
    EXPECT_EQ(CalculateFullMipChainSize(8, 2, kTexFormatDXT1), 40);
    // Sides clamp at 1: 4 x 1 RGB24 is 12 + 6 + 3.
    EXPECT_EQ(CalculateFullMipChainSize(4, 1, kTexFormatRGB24), 21);
}

TEST(ImageReference, HoldsPixelsOnlyForReadableFormats)
{
    uint8_t pixels[64] = {};
    for (int format : {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 17})
        EXPECT_NE(ImageReference(2, 2, 8, format, pixels).GetImageData(), nullptr) << format;
    // A compressed format, a format outside the readable set, or a side that is zero or negative
    // leaves the view without pixels even though a valid pointer was passed in.
    EXPECT_EQ(ImageReference(4, 4, 8, kTexFormatDXT1, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(2, 2, 4, kTexFormatAlphaLum16, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(0, 2, 8, kTexFormatRGBA32, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(2, -1, 8, kTexFormatRGBA32, pixels).GetImageData(), nullptr);

    // Blits into or out of a view without pixels change nothing.
    uint8_t other[64];
    // The two buffers hold different values, 0x77 and 0, so a copy in either direction would show
    // up in one of the final checks.
    std::memset(other, 0x77, sizeof(other));
    ImageReference(2, 2, 8, kTexFormatRGBA32, other).BlitImage(ImageReference(4, 4, 8, kTexFormatDXT1, pixels));
    ImageReference(4, 4, 8, kTexFormatDXT1, pixels).BlitImage(ImageReference(2, 2, 8, kTexFormatRGBA32, other));
    ImageReference(2, 2, 4, kTexFormatAlphaLum16, other).ClearImage(ColorRGBA32{1, 2, 3, 4});
    EXPECT_TRUE(std::all_of(std::begin(other), std::end(other), [](uint8_t b) { return b == 0x77; }));
    EXPECT_TRUE(std::all_of(std::begin(pixels), std::end(pixels), [](uint8_t b) { return b == 0; }));
}

TEST(ImageReference, BlitFlipAndClearReachTheBlitter)
{
    uint8_t rgba[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    uint8_t rgb[12] = {};
    // Both views are const and still change pixels below: constness covers the view itself, not
    // the memory it points to.
    const ImageReference src(2, 2, 8, kTexFormatRGBA32, rgba), dst(2, 2, 6, kTexFormatRGB24, rgb);
    dst.BlitImage(src);
    const uint8_t converted[12] = {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15};
    EXPECT_EQ(0, std::memcmp(rgb, converted, 12));
    // The flip works in place on the converted rows, so bytes 9 to 15 of the second row come first
    // afterwards.
    dst.FlipImageY();
    const uint8_t flipped[12] = {9, 10, 11, 13, 14, 15, 1, 2, 3, 5, 6, 7};
    EXPECT_EQ(0, std::memcmp(rgb, flipped, 12));
    // The colour word is 0xAARRGGBB, so RGBA32 gets the bytes r, g, b, a.
    src.ClearImage(ColorRGBA32{0x11, 0x22, 0x33, 0x44}, 1);
    // The second argument of 1 selects the colour channels only, so the first pixel becomes 0x11,
    // 0x22, 0x33 and keeps its old alpha of 4.
    EXPECT_EQ(rgba[0], 0x11);
    EXPECT_EQ(rgba[2], 0x33);
    EXPECT_EQ(rgba[3], 4); // alpha not selected
    // Scaled through the view: 2 x 2 to 1 x 1 nearest takes pixel (1, 1).
    uint8_t one[4] = {};
    // The alpha of 16 belongs to the original pixel (1, 1) and is still there only because the
    // clear above left alpha alone.
    ImageReference(1, 1, 4, kTexFormatRGBA32, one).BlitImage(src, 1);
    EXPECT_EQ(one[3], 16);
    // Clipped at a position.
    uint8_t big[4 * 9] = {};
    // Only one source pixel fits at (2, 2) of a 3 x 3 image. It lands at byte 2 * 12 + 2 * 4 = 32,
    // and the other three are cut off.
    ImageReference(3, 3, 12, kTexFormatRGBA32, big).BlitImageAt(2, 2, src);
    EXPECT_EQ(big[32], 0x11);
    EXPECT_EQ(big[0], 0);
}

TEST(ImageReference, SubImagesClipToTheSource)
{
    std::vector<uint8_t> pixels(4 * 4 * 4);
    const ImageReference image(4, 4, 16, kTexFormatRGBA32, pixels.data());
    // Starting at (1, 2), a 10 x 10 request is cut to the 3 x 2 pixels that remain. The sub-image
    // shares the parent's memory, so it keeps the row distance of 16 and starts at 2 * 16 + 4 = 36
    // bytes.
    const ImageReference a = image.GetSubImage(1, 2, 10, 10);
    EXPECT_EQ(a.GetWidth(), 3);
    EXPECT_EQ(a.GetHeight(), 2);
    EXPECT_EQ(a.GetRowBytes(), 16);
    EXPECT_EQ(a.GetImageData(), pixels.data() + 4 + 32);
    // A negative start moves to 0 and keeps the requested width.
    const ImageReference b = image.GetSubImage(-3, 0, 2, 4);
    EXPECT_EQ(b.GetWidth(), 2);
    EXPECT_EQ(b.GetImageData(), pixels.data());
    // A start past the right edge leaves no columns, and a view with no area has a null pointer.
    const ImageReference c = image.GetSubImage(5, 0, 2, 2);
    EXPECT_EQ(c.GetWidth(), 0);
    EXPECT_EQ(c.GetImageData(), nullptr);
    // A view without pixels yields an empty sub-image that still carries the format.
    const ImageReference none = ImageReference(4, 4, 8, kTexFormatDXT5, pixels.data()).GetSubImage(0, 0, 4, 4);
    EXPECT_EQ(none.GetFormat(), kTexFormatDXT5);
    EXPECT_EQ(none.GetWidth(), 0);
    EXPECT_EQ(none.GetRowBytes(), 0);
}

TEST(Image, OwnsAnAlignedBlockWithSlack)
{
    Image image(3, 2, kTexFormatRGB24);
    EXPECT_EQ(image.GetRowBytes(), 9);
    ASSERT_NE(image.GetImageData(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(image.GetImageData()) % 16, 0u);
    // Writes to the very end of the block, slack included, so a memory checker would report an
    // allocation that is too small.
    std::memset(image.GetImageData(), 1, 34); // 9 x 2 + 16
    Image compressed(8, 8, kTexFormatDXT1);
    EXPECT_EQ(compressed.GetRowBytes(), 0);
    EXPECT_EQ(compressed.GetImageData(), nullptr);
}

TEST(Image, ReallocateKeepsALargeEnoughBlock)
{
    // The sizes compared are 30 x 10 + 3 = 303 and 32 x 9 + 4 = 292. With the last argument false
    // a block that is large enough stays, so the pointer must not change.
    Image image(10, 10, kTexFormatRGB24); // old 303
    uint8_t* block = image.GetImageData();
    image.ReallocateImage(8, 9, kTexFormatRGBA32, false); // new 292
    EXPECT_EQ(image.GetImageData(), block);
    EXPECT_EQ(image.GetRowBytes(), 32);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGBA32);

    Image exact(10, 10, kTexFormatRGB24);
    // With true the block has to fit the new size exactly. A changed pointer is not checked,
    // because an allocator may hand back the same address; the second identical call must keep the
    // block.
    exact.ReallocateImage(8, 9, kTexFormatRGBA32, true);
    ASSERT_NE(exact.GetImageData(), nullptr);
    std::memset(exact.GetImageData(), 2, 32 * 9 + 16);
    uint8_t* same = exact.GetImageData();
    exact.ReallocateImage(8, 9, kTexFormatRGBA32, true);
    EXPECT_EQ(exact.GetImageData(), same);

    // A compressed or empty target never keeps pixels.
    image.ReallocateImage(4, 4, kTexFormatDXT1, false);
    EXPECT_EQ(image.GetImageData(), nullptr);
    image.ReallocateImage(2, 2, kTexFormatAlpha8, false);
    EXPECT_NE(image.GetImageData(), nullptr);
}

TEST(Image, ReformatFromItself)
{
    Image image(2, 1, kTexFormatRGBA32);
    const uint8_t pixels[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::memcpy(image.GetImageData(), pixels, 8);
    image.ReformatImageIfNeeded(2, 1, kTexFormatRGBA32);
    EXPECT_EQ(image.GetImageData()[4], 50);
    // The source is the image being replaced, so its old pixels must stay readable until they are
    // converted. Nearest sampling from 2 to 4 columns repeats each source alpha: 40, 40, 80, 80.
    image.ReformatImage(image, 4, 1, kTexFormatAlpha8, 1);
    EXPECT_EQ(image.GetRowBytes(), 4);
    const uint8_t expected[4] = {40, 40, 80, 80};
    EXPECT_EQ(0, std::memcmp(image.GetImageData(), expected, 4));
    image.ReformatImageIfNeeded(4, 1, kTexFormatDXT5);
    EXPECT_EQ(image.GetImageData(), nullptr);
}

TEST(CompressedBlockCopies, PadIntoALargerImage)
{
    // 8 x 4 DXT1 (two blocks) into 16 x 8 (four blocks a row, two rows).
    std::vector<uint8_t> source(16);
    std::iota(source.begin(), source.end(), 1);
    std::vector<uint8_t> dest(64, 0xEE);
    // A destination row holds four 8-byte blocks, so the 16 source bytes fill its first half. The
    // last argument decides whether the uncovered blocks stay as they are (false) or are zeroed
    // (true).
    PadCompressedImage(kTexFormatDXT1, source.data(), 8, 4, dest.data(), 16, 8, false);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), dest.begin()));
    EXPECT_EQ(dest[16], 0xEE);
    PadCompressedImage(kTexFormatDXT1, source.data(), 8, 4, dest.data(), 16, 8, true);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), dest.begin()));
    EXPECT_TRUE(std::all_of(dest.begin() + 16, dest.end(), [](uint8_t b) { return b == 0; }));

    // 16-byte blocks for the other formats: 5 x 5 DXT5 is 2 x 2 blocks.
    std::vector<uint8_t> big(64);
    std::iota(big.begin(), big.end(), 0);
    std::vector<uint8_t> wide(4 * 16 * 2, 0xEE);
    // Source rows are 32 bytes and destination rows 64, so the second block row must move to
    // offset 64 and leave a gap from 32.
    PadCompressedImage(kTexFormatDXT5, big.data(), 5, 5, wide.data(), 16, 8, false);
    EXPECT_TRUE(std::equal(big.begin(), big.begin() + 32, wide.begin()));
    EXPECT_TRUE(std::equal(big.begin() + 32, big.end(), wide.begin() + 64));
    EXPECT_EQ(wide[32], 0xEE);
}

TEST(CompressedBlockCopies, ExpandDXT1ToOpaqueDXT5)
{
    const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t out[16];
    ExpandDXT1ToDXT5(block, 4, 4, out, 4);
    // A DXT5 block is 8 alpha bytes followed by 8 colour bytes. All 0xFF gives equal endpoints and
    // index 7 for every texel, which in that mode means 255.
    EXPECT_TRUE(std::all_of(out, out + 8, [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(0, std::memcmp(out + 8, block, 8));

    // Two block rows of one block into a destination two blocks wide.
    const uint8_t blocks[16] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    std::vector<uint8_t> dest(64, 0xEE);
    // Destination rows are two 16-byte blocks, so the second source block starts at 32 with its
    // alpha and at 40 with its colour. The block at 16 lies outside the source width and stays
    // untouched.
    ExpandDXT1ToDXT5(blocks, 4, 8, dest.data(), 8);
    EXPECT_EQ(dest[8], 1);
    EXPECT_EQ(dest[16], 0xEE);
    EXPECT_EQ(dest[32], 0xFF);
    EXPECT_EQ(dest[40], 2);
}

TEST(ExtendImageEdges, RepeatsTheLastUsedColumnAndRow)
{
    // 4 x 3 Alpha8 with the top-left 2 x 2 used.
    uint8_t pixels[12] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0};
    ExtendImageEdges(ImageReference(4, 3, 4, kTexFormatAlpha8, pixels), 2, 2);
    // The unused corner takes the value 4 of the last used pixel (1, 1), so columns and rows are
    // both extended.
    const uint8_t expected[12] = {1, 2, 2, 2, 3, 4, 4, 4, 3, 4, 4, 4};
    EXPECT_EQ(0, std::memcmp(pixels, expected, 12));

    // The two bytes of the value differ, so repeating single bytes instead of whole pixels would
    // fail the check.
    uint16_t wide[6] = {0x1234, 0, 0, 0, 0, 0};
    ExtendImageEdges(ImageReference(3, 2, 6, kTexFormatRGB565, wide), 1, 1);
    EXPECT_TRUE(std::all_of(std::begin(wide), std::end(wide), [](uint16_t v) { return v == 0x1234; }));
    ExtendImageEdges(ImageReference(3, 2, 6, kTexFormatRGB565, wide), 0, 1); // nothing used: nothing done
}

TEST(CreateMipMap, HalvesEachLevelBilinearly)
{
    // 4 x 2 Alpha8: level 1 is 2 x 1, level 2 is 1 x 1.
    std::vector<uint8_t> chain(size_t(CalculateFullMipChainSize(4, 2, kTexFormatAlpha8)), 0xEE);
    ASSERT_EQ(chain.size(), 11u);
    const uint8_t level0[8] = {0, 100, 200, 100, 50, 50, 0, 0};
    std::memcpy(chain.data(), level0, 8);
    CreateMipMap(chain.data(), 4, 2, 1, kTexFormatAlpha8);
    // Rows 0.5, columns 0.5 and 2.5: (0 + 100 + 50 + 50) / 4 and (200 + 100 + 0 + 0) / 4.
    EXPECT_EQ(chain[8], 50);
    EXPECT_EQ(chain[9], 75);
    // Level 2 is made from level 1, not from level 0: (50 + 75) / 2 is 62.5, cut to 62.
    EXPECT_EQ(chain[10], 62);
}

TEST(CreateMipMap, VolumesAverageSlicePairs)
{
    // 2 x 2 x 2 RGBA32: level 1 is one 1 x 1 slice.
    std::vector<uint8_t> chain(2 * 2 * 2 * 4 + 4, 0xEE);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 16; ++i)
            chain[size_t(s * 16 + i)] = uint8_t(s == 0 ? 10 : 31);
    // Both slices are uniform, so filtering inside a slice changes nothing and only the average
    // across slices is tested: 41 >> 1 is 20.
    CreateMipMap(chain.data(), 2, 2, 2, kTexFormatRGBA32);
    for (int i = 32; i < 36; ++i)
        EXPECT_EQ(chain[size_t(i)], (10 + 31) >> 1);

    // 4 x 4 x 3: the odd third slice is not used at level 1.
    const int size0 = 4 * 4 * 4;
    // Room for three 64-byte slices, one 2 x 2 slice of 16 bytes and the final 4-byte pixel.
    std::vector<uint8_t> volume(size_t(size0 * 3 + 2 * 2 * 4 + 4), 0);
    std::fill(volume.begin(), volume.begin() + size0, 40);
    std::fill(volume.begin() + size0, volume.begin() + 2 * size0, 20);
    // Had the third slice been mixed in, its 255 would lift the result above the 30 that 40 and 20
    // average to.
    std::fill(volume.begin() + 2 * size0, volume.begin() + 3 * size0, 255);
    CreateMipMap(volume.data(), 4, 4, 3, kTexFormatRGBA32);
    EXPECT_TRUE(std::all_of(volume.begin() + 3 * size0, volume.begin() + 3 * size0 + 16, [](uint8_t b) { return b == 30; }));
    EXPECT_TRUE(std::all_of(volume.end() - 4, volume.end(), [](uint8_t b) { return b == 30; }));

    // Compressed formats have no pixels to halve.
    std::vector<uint8_t> dxt(16, 0x55);
    CreateMipMap(dxt.data(), 4, 4, 1, kTexFormatDXT5);
    EXPECT_TRUE(std::all_of(dxt.begin(), dxt.end(), [](uint8_t b) { return b == 0x55; }));
}
