/*
 * Runs pictures through the PNG and JPEG decoders and encoders and compares the pixels that come
 * out. Files are made with MakeTestPNG and MakeTestJPEG or with the encoders under test, and
 * ImageDecodeCapture receives the decoded picture. Test pictures are described top row first while
 * images keep the bottom row first, so many checks mirror y. Damaged, truncated and oversized
 * inputs are made by editing the bytes of a good file. PNG pixels are compared exactly, apart from
 * the gamma check, and JPEG pixels within a tolerance.
 */
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/ImageEncoding.h"
#include "Runtime/Image/Testing/CodecTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <png.h>
#include <random>
#include <zlib.h>

namespace
{
// (a, r, g, b) of decoded ARGB32 pixel (x, y) of the top-down picture.
std::vector<int> DecodedARGB(const ImageReference& image, int x, int y)
{
    // Row 0 of the image is the bottom of the picture: in a 3-high picture, y = 0 reads row 2.
    const uint8_t* p = image.GetRowPtr(image.GetHeight() - 1 - y) + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Allows for JPEG loss and for rounding in gamma tables.
bool Near(int a, int b, int tolerance) { return std::abs(a - b) <= tolerance; }

// Blocks of flat colour JPEG keeps almost exactly: top half red, bottom half blue.
int TwoColourSample(int, int y, int c) { return y < 8 ? (c == 0 ? 250 : 5) : (c == 2 ? 250 : 5); }

CodecBytes EncodePNG(const ImageReference& image)
{
    DynamicArray<uint8_t> out;
    // A failed encode marks the test as failed but still returns, so callers that index into the
    // result check its size where it matters.
    EXPECT_TRUE(ConvertImageToPNGBuffer(image, out));
    return CodecBytes(out.begin(), out.end());
}
} // namespace

TEST(ImageDecoding, PNGLayoutsBecomeARGB32WithTheTopRowLast)
{
    struct Case
    {
        const char* name;
        TestPNGPicture picture;
        // Expected (a, r, g, b) of top-down pixel (1, 0) and (2, 2).
        std::vector<int> first, second;
    };
    auto constant = [](int v) { return [v](int, int, int) { return v; }; };
    std::vector<Case> cases;
    {
        // The default sample is (40x + 70y + 20c) & 255. Pixel (1, 0) gives 40, 60, 80; pixel (2,
        // 2) gives 220, 240 and 260 & 255 = 4. A missing alpha channel becomes 255.
        Case c{"rgb8", {}, {255, 40, 60, 80}, {255, 220, 240, 4}};
        cases.push_back(c);
    }
    {
        Case c{"rgba8", {}, {100, 40, 60, 80}, {24, 220, 240, 4}};
        c.picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        cases.push_back(c);
    }
    {
        // Two-bit grey is widened to the full range: sample 1 of 3 becomes 255 / 3 = 85. Pixel (1,
        // 0) takes the first branch and is 0; pixel (2, 2) has x * y = 4 and is 1.
        Case c{"grey 2-bit", {}, {255, 0, 0, 0}, {255, 85, 85, 85}};
        c.picture.colorType = PNG_COLOR_TYPE_GRAY;
        c.picture.bitDepth = 2;
        c.picture.sample = [](int x, int y, int) { return (x + y * 3) % 4 == 1 ? 0 : (x * y) % 4 == 0 ? 1 : 2; };
        cases.push_back(c);
    }
    {
        // Channel 0 is the grey, repeated in r, g and b, and channel 1 is the alpha.
        Case c{"grey-alpha 8", {}, {60, 40, 40, 40}, {240, 220, 220, 220}};
        c.picture.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        cases.push_back(c);
    }
    {
        Case c{"palette with transparency", {}, {128, 10, 20, 30}, {255, 200, 210, 220}};
        c.picture.colorType = PNG_COLOR_TYPE_PALETTE;
        c.picture.palette = {10, 20, 30, 200, 210, 220};
        c.picture.trns = {128}; // entry 1 has no alpha: opaque
        c.picture.sample = [](int x, int y, int) { return (x == 1 && y == 0) ? 0 : 1; };
        cases.push_back(c);
    }
    {
        Case c{"16-bit", {}, {255, 0x12, 0x12, 0x12}, {255, 0x12, 0x12, 0x12}};
        c.picture.bitDepth = 16;
        // The low byte is 0xFF, so a decoder that rounded would give 0x13; the expected 0x12 means
        // the low byte is dropped.
        c.picture.sample = constant(0x12FF);
        cases.push_back(c);
    }
    {
        // Expects the same pixels as the rgb8 case, so the Adam7 passes must be put together
        // again. A width of 9 reaches past the 8-pixel pattern.
        Case c{"interlaced", {}, {255, 40, 60, 80}, {255, 220, 240, 4}};
        c.picture.interlaced = true;
        c.picture.width = 9;
        c.picture.height = 7;
        cases.push_back(c);
    }
    // An empty file would mean that libpng rejected the picture, so that is ruled out before the
    // decoder is judged.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CodecBytes file = MakeTestPNG(c.picture);
        ASSERT_FALSE(file.empty());
        ImageDecodeCapture capture;
        ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), false, capture));
        EXPECT_EQ(capture.textureFormat, kTexFormatARGB32);
        ASSERT_EQ(capture.image.GetWidth(), c.picture.width);
        ASSERT_EQ(capture.image.GetHeight(), c.picture.height);
        EXPECT_EQ(DecodedARGB(capture.image, 1, 0), c.first);
        EXPECT_EQ(DecodedARGB(capture.image, 2, 2), c.second);
    }
}

TEST(ImageDecoding, PNGGammaIsCorrectedOnlyWithAGammaChunk)
{
    TestPNGPicture picture;
    // Mid-grey is used because black and white stay the same under any gamma.
    picture.sample = [](int, int, int) { return 128; };
    ImageDecodeCapture plain, corrected;
    const CodecBytes plainFile = MakeTestPNG(picture);
    picture.gamma = 0.45455;
    const CodecBytes gammaFile = MakeTestPNG(picture);
    ASSERT_TRUE(DecodePNGImage(plainFile.data(), plainFile.size(), false, plain));
    ASSERT_TRUE(DecodePNGImage(gammaFile.data(), gammaFile.size(), false, corrected));
    EXPECT_EQ(DecodedARGB(plain.image, 0, 0)[1], 128);
    // The exponent 1 / (0.45455 x 2.0) is about 1.1, which takes 128 down to about 119. The check
    // allows one step of rounding.
    const int expected = int(std::lround(255 * std::pow(128 / 255.0, 1 / (0.45455 * 2.0))));
    EXPECT_TRUE(Near(DecodedARGB(corrected.image, 0, 0)[1], expected, 1)) << DecodedARGB(corrected.image, 0, 0)[1];
}

TEST(ImageDecoding, PNGCompressionPathGivesRGBA)
{
    TestPNGPicture picture;
    const CodecBytes file = MakeTestPNG(picture);
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), true, capture));
    EXPECT_EQ(capture.textureFormat, kTexFormatDXT5);
    // The last image row is the picture's top row, and 4 bytes in is pixel (1, 0). The capture
    // keeps DXT requests as RGBA32, so the bytes read r, g, b, a.
    const uint8_t* p = capture.image.GetRowPtr(picture.height - 1) + 4;
    EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{40, 60, 80, 255}));
}

TEST(ImageDecoding, BadPNGDataFailsWithoutTouchingMemoryItShouldNot)
{
    TestPNGPicture picture;
    picture.width = 32;
    picture.height = 32;
    const CodecBytes file = MakeTestPNG(picture);
    ImageDecodeCapture capture;
    EXPECT_FALSE(DecodePNGImage(nullptr, 0, false, capture));
    // Seven bytes are one short of the PNG signature.
    EXPECT_FALSE(DecodePNGImage(file.data(), 7, false, capture));
    const CodecBytes garbage(100, 0x5A);
    EXPECT_FALSE(DecodePNGImage(garbage.data(), garbage.size(), false, capture));
    // Cut anywhere: every truncation is an error, so no picture comes out
    // holding bytes the file did not have.
    for (size_t cut = 8; cut < file.size(); cut += 7)
    {
        const CodecBytes head(file.begin(), file.begin() + ptrdiff_t(cut));
        ImageDecodeCapture truncated;
        EXPECT_FALSE(DecodePNGImage(head.data(), head.size(), false, truncated)) << cut;
    }
    // A damaged chunk fails its CRC check.
    CodecBytes damaged = file;
    // The file ends with the 12-byte IEND chunk, preceded by the 4-byte CRC of the image data, so
    // the byte 30 from the end lies in the compressed data.
    damaged[damaged.size() - 30] ^= 0x40;
    EXPECT_FALSE(DecodePNGImage(damaged.data(), damaged.size(), false, capture));
    // A refusing target stops the decode.
    capture.refuse = true;
    // The file is intact here, so the failure can come only from the target.
    EXPECT_FALSE(DecodePNGImage(file.data(), file.size(), false, capture));
}

TEST(ImageDecoding, PNGHeaderWithHugeDimensionsIsRefused)
{
    TestPNGPicture picture;
    picture.width = 1;
    picture.height = 1;
    CodecBytes file = MakeTestPNG(picture);
    // IHDR width at bytes 16-19: 2^31 - 1, then its CRC made right again.
    file[16] = 0x7F, file[17] = file[18] = file[19] = 0xFF;
    // A PNG chunk's CRC covers its type and data but not its length. For IHDR that is 4 + 13 = 17
    // bytes from byte 12, with the CRC stored big-endian at bytes 29-32. Left stale, it would make
    // the decode fail on the checksum and the size would never be tested.
    const uint32_t crc = uint32_t(crc32(crc32(0, nullptr, 0), &file[12], 17));
    for (int i = 0; i < 4; ++i)
        file[29 + size_t(i)] = uint8_t(crc >> (24 - 8 * i));
    ImageDecodeCapture capture;
    EXPECT_FALSE(DecodePNGImage(file.data(), file.size(), false, capture));
    // Null image data shows that no picture was allocated for the claimed size.
    EXPECT_EQ(capture.image.GetImageData(), nullptr);
}

TEST(ImageDecoding, JPEGColourAndGreyBecomeRGB24WithTheTopRowLast)
{
    // The colour change at y = 8 falls on a boundary of JPEG's 8 x 8 blocks, so the flat areas do
    // not ring.
    const CodecBytes colour = MakeTestJPEG(16, 16, 3, 100, &TwoColourSample);
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodeJPEGImage(colour.data(), colour.size(), false, capture));
    EXPECT_EQ(capture.textureFormat, kTexFormatRGB24);
    ASSERT_EQ(capture.image.GetFormat(), kTexFormatRGB24);
    // Row 15 is the picture's top. Pixel 3 of the outermost rows is read, well away from the
    // colour change.
    const uint8_t* top = capture.image.GetRowPtr(15) + 3 * 3; // red
    const uint8_t* bottom = capture.image.GetRowPtr(0) + 3 * 3; // blue
    EXPECT_TRUE(Near(top[0], 250, 8) && Near(top[1], 5, 8) && Near(top[2], 5, 8));
    EXPECT_TRUE(Near(bottom[0], 5, 8) && Near(bottom[1], 5, 8) && Near(bottom[2], 250, 8));

    const CodecBytes grey = MakeTestJPEG(8, 8, 1, 100, [](int, int, int) { return 77; });
    ImageDecodeCapture greyCapture;
    ASSERT_TRUE(DecodeJPEGImage(grey.data(), grey.size(), false, greyCapture));
    // A grey file still gives three bytes per pixel, so the channels must be equal.
    const uint8_t* p = greyCapture.image.GetRowPtr(3) + 9;
    EXPECT_TRUE(Near(p[0], 77, 1));
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);

    ImageDecodeCapture compressed;
    ASSERT_TRUE(DecodeJPEGImage(grey.data(), grey.size(), true, compressed));
    EXPECT_EQ(compressed.textureFormat, kTexFormatDXT1);
    // The capture holds the DXT1 request as RGBA32, so byte 3 of a pixel is its alpha, which must
    // be opaque.
    EXPECT_EQ(compressed.image.GetRowPtr(0)[3], 255);
}

TEST(ImageDecoding, JPEGThatIsCMYKOrNoJPEGFails)
{
    // Four components make MakeTestJPEG write a CMYK file.
    const CodecBytes cmyk = MakeTestJPEG(8, 8, 4, 90, [](int, int, int c) { return c * 50; });
    ImageDecodeCapture capture;
    EXPECT_FALSE(DecodeJPEGImage(cmyk.data(), cmyk.size(), false, capture));
    EXPECT_EQ(capture.image.GetImageData(), nullptr);
    EXPECT_FALSE(DecodeJPEGImage(nullptr, 0, false, capture));
    // A valid file of the wrong kind, made from the default test picture.
    const CodecBytes png = MakeTestPNG({});
    EXPECT_FALSE(DecodeJPEGImage(png.data(), png.size(), false, capture));
}

TEST(ImageDecoding, JPEGHeaderClaimingAHugeProgressivePictureIsRefused)
{
    const auto sample = [](int x, int y, int c) { return x * 20 + y * 3 + c; };
    CodecBytes file = MakeTestJPEG(8, 8, 3, 90, sample, true);
    ImageDecodeCapture capture;
    // The unedited file must decode first, so the later failure is due to the edited size alone.
    ASSERT_TRUE(DecodeJPEGImage(file.data(), file.size(), false, capture));
    // The progressive frame header (0xFF 0xC2): height and width follow the
    // length and the precision.
    size_t frame = 0;
    while (frame + 1 < file.size() && !(file[frame] == 0xFF && file[frame + 1] == 0xC2))
        ++frame;
    ASSERT_LT(frame + 9, file.size());
    // After the 2 marker bytes, 2 length bytes and 1 precision byte, height is at offsets 5-6 and
    // width at 7-8, both big-endian. 0xEA60 is 60000. Progressive files matter here because
    // libjpeg must hold the coefficients of the whole picture before it can output it.
    file[frame + 5] = file[frame + 7] = 0xEA; // 60000 x 60000
    file[frame + 6] = file[frame + 8] = 0x60;
    ImageDecodeCapture huge;
    EXPECT_FALSE(DecodeJPEGImage(file.data(), file.size(), false, huge));
    EXPECT_EQ(huge.image.GetImageData(), nullptr);
}

TEST(ImageDecoding, TruncatedJPEGDecodesTheRowsItHas)
{
    // The top 8 rows are flat and compress to very little, while the busy rows below take up most
    // of the scan data. A cut half-way through the scan therefore falls after the top rows.
    const CodecBytes file = MakeTestJPEG(16, 64, 3, 100, [](int x, int y, int c) {
        return y < 8 ? TwoColourSample(x, y, c) : (x * 37 + y * 91 + c * 53) % 256;
    });
    // Cut half-way into the scan data, after the start-of-scan marker.
    size_t scan = 0;
    while (scan + 1 < file.size() && !(file[scan] == 0xFF && file[scan + 1] == 0xDA))
        ++scan;
    const CodecBytes head(file.begin(), file.begin() + ptrdiff_t(scan + (file.size() - scan) / 2));
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodeJPEGImage(head.data(), head.size(), false, capture));
    // Row 63 is the picture's top row, which was complete before the cut and must still be red.
    const uint8_t* top = capture.image.GetRowPtr(63);
    EXPECT_TRUE(Near(top[0], 250, 8) && Near(top[2], 5, 8));
    // Any cut decodes or fails cleanly.
    for (size_t cut = 0; cut < file.size(); cut += 37)
    {
        ImageDecodeCapture any;
        // The result is ignored because a cut may fall before or after the headers; the loop is
        // there to show that no cut crashes, starting with an empty input.
        DecodeJPEGImage(file.data(), cut, false, any);
    }
}

TEST(ImageEncoding, PNGRoundTripsKeepRowsAndColours)
{
    std::mt19937 rng(7);
    Image rgba(5, 3, kTexFormatRGBA32);
    for (int i = 0; i < 5 * 3 * 4; ++i)
        rgba.GetImageData()[i] = uint8_t(rng());
    const CodecBytes file = EncodePNG(rgba);
    // Byte 25 is the IHDR colour type: 8 signature, 4 length, 4 type, 8 size and 1 bit-depth bytes
    // come before it.
    EXPECT_EQ(file[25], PNG_COLOR_TYPE_RGB_ALPHA);
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), false, capture));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
        {
            // Both images keep the same row order, so y is not mirrored. The decoder gives a, r,
            // g, b, which is reordered to match the r, g, b, a source.
            const uint8_t* source = rgba.GetRowPtr(y) + x * 4;
            const uint8_t* decoded = capture.image.GetRowPtr(y) + x * 4;
            EXPECT_EQ(std::vector<int>({decoded[1], decoded[2], decoded[3], decoded[0]}),
                      std::vector<int>(source, source + 4));
        }
}

TEST(ImageEncoding, PNGColourTypePerSourceFormat)
{
    struct Case
    {
        int format;
        std::vector<uint8_t> pixel;
        int colorType;
        std::vector<int> argb;
    };
    // Pixels are given as bytes in memory order. The RGB565 bytes 0x00, 0xF8 form the word 0xF800,
    // red 31, which expands to 31 << 3 = 248 and not to 255. Alpha8 has no colour of its own, so
    // it is written as black with the value as alpha.
    const Case cases[] = {
        {kTexFormatRGB24, {10, 20, 30}, PNG_COLOR_TYPE_RGB, {255, 10, 20, 30}},
        {kTexFormatBGR24, {30, 20, 10}, PNG_COLOR_TYPE_RGB, {255, 10, 20, 30}},
        {kTexFormatRGB565, {0x00, 0xF8}, PNG_COLOR_TYPE_RGB, {255, 248, 0, 0}}, // the blitter's expansion
        {kTexFormatAlpha8, {77}, PNG_COLOR_TYPE_RGB_ALPHA, {77, 0, 0, 0}},
        {kTexFormatARGB32, {9, 10, 20, 30}, PNG_COLOR_TYPE_RGB_ALPHA, {9, 10, 20, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        Image image(1, 1, c.format);
        std::memcpy(image.GetImageData(), c.pixel.data(), c.pixel.size());
        const CodecBytes file = EncodePNG(image);
        ASSERT_GT(file.size(), 25u);
        EXPECT_EQ(file[25], c.colorType);
        ImageDecodeCapture capture;
        ASSERT_TRUE(DecodePNGImage(file.data(), file.size(), false, capture));
        EXPECT_EQ(DecodedARGB(capture.image, 0, 0), c.argb);
    }
}

TEST(ImageEncoding, EncodersAppendAndJPEGRoundTrips)
{
    Image image(16, 16, kTexFormatRGB24);
    // Passing 15 - y puts the red half in the upper image rows, since row 0 is the bottom of the
    // picture.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                image.GetRowPtr(y)[x * 3 + c] = uint8_t(TwoColourSample(x, 15 - y, c));
    // Three bytes are already in the buffer; the encoder must add after them, and the decode below
    // skips them.
    DynamicArray<uint8_t> out{1, 2, 3};
    ASSERT_TRUE(ConvertImageToJPGBuffer(image, out, 95));
    ASSERT_GT(out.size(), 3u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[3], 0xFF); // start-of-image marker after the kept bytes
    EXPECT_EQ(out[4], 0xD8);
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodeJPEGImage(out.data() + 3, out.size() - 3, false, capture));
    // The outermost rows are compared, far from the red and blue boundary where JPEG loss is
    // greatest. Offset 24 is pixel 8.
    for (int y : {0, 15})
    {
        const uint8_t* decoded = capture.image.GetRowPtr(y) + 24;
        const uint8_t* source = image.GetRowPtr(y) + 24;
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(Near(decoded[c], source[c], 10)) << y << " " << c;
    }
    // Qualities outside 1-100 are clamped by the library.
    for (int quality : {-5, 0, 1000})
    {
        DynamicArray<uint8_t> clamped;
        EXPECT_TRUE(ConvertImageToJPGBuffer(image, clamped, quality));
        // The tables and headers of a JPEG take more than 100 bytes on their own, so a larger size
        // means that a real file was written.
        EXPECT_GT(clamped.size(), 100u);
    }
}

TEST(ImageEncoding, JPEGLibraryErrorsReportFalse)
{
    // Wider than the format allows: the library refuses to start.
    Image wide(70000, 1, kTexFormatRGB24);
    std::memset(wide.GetImageData(), 0, 70000 * 3);
    DynamicArray<uint8_t> out;
    EXPECT_FALSE(ConvertImageToJPGBuffer(wide, out, 75));
    EXPECT_FALSE(ConvertImageToJPGBuffer(ImageReference(), out, 75));
    EXPECT_FALSE(ConvertImageToPNGBuffer(ImageReference(), out));
}

TEST(ImageEncoding, PNGFilesHoldTheEncodedBytes)
{
    TempFolder folder;
    Image image(3, 2, kTexFormatRGBA32);
    std::memset(image.GetImageData(), 0x42, 3 * 2 * 4);
    const std::string path = folder.Path() + "/shot.png";
    ASSERT_TRUE(WriteImageToPNGFile(image, path));
    // Binary mode keeps line-ending bytes in the PNG from being translated on platforms that do
    // so.
    std::ifstream in(path, std::ios::binary);
    const CodecBytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePNG(image));
    // Missing parent folders are not created; the write reports false.
    EXPECT_FALSE(WriteImageToPNGFile(image, folder.Path() + "/missing/folder/shot.png"));
}
