/*
 * Feeds JPEG, PNG and unusable data to LoadMemoryBufferIntoTexture and checks the texture it
 * leaves behind and the upload the test device recorded. Unusable data still counts as success and
 * gives an 8 x 8 error picture. A non-zero fourth argument asks for compression, which takes
 * effect only if the device's capability is on; that path uploads nothing and returns false. The
 * last argument drops the pixels once they are uploaded.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/Testing/CodecTestFiles.h"
#include "Runtime/Graphics/LoadMemoryBufferIntoTexture.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"

#include <cstring>
#include <png.h>
#include <string>

namespace
{
class LoadMemoryBufferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capabilities are global and one test switches compression on, so they are saved here
        // and put back in TearDown.
        m_SavedCaps = GetGraphicsCaps();
        TestDevice().Clear();
    }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }
    // InitTexture is not called, so the load has to allocate the pixels itself.
    static Texture2D* NewEmptyTexture()
    {
        return static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    }

private:
    GraphicsCaps m_SavedCaps;
};

// The question mark, top row first, as a person draws it.
const char* const kErrorPicture[8] = {"..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..",
                                      "...RR...", "........", "...RR...", "...RR..."};

bool HoldsErrorImage(const Texture2D& texture)
{
    // Checked before any pixel is read, because the loop below walks exactly 8 * 8 * 3 bytes.
    if (texture.GetDataWidth() != 8 || texture.GetDataHeight() != 8 || texture.GetTextureFormat() != kTexFormatRGB24)
        return false;
    const uint8_t* p = texture.GetRawImageData();
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 8; ++x, p += 3)
        {
            // Pixel rows are stored bottom first while the picture is written top first, so stored
            // row 0 is compared with string 7.
            const bool red = kErrorPicture[7 - row][x] == 'R';
            // Red is (255, 0, 0) and the background (255, 255, 255), so the first channel is 255
            // either way and only the other two tell them apart.
            if (p[0] != 255 || p[1] != (red ? 0 : 255) || p[2] != (red ? 0 : 255))
                return false;
        }
    return true;
}

// Has an alpha channel and sides that are not powers of two, which the format and size checks
// below make use of.
CodecBytes SmallPNG()
{
    TestPNGPicture picture;
    picture.width = 5;
    picture.height = 4;
    picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    return MakeTestPNG(picture);
}
} // namespace

TEST_F(LoadMemoryBufferTest, DataThatIsNoPictureGivesTheErrorImage)
{
    const CodecBytes png = SmallPNG();
    const CodecBytes garbage(300, 0x33);
    struct Case
    {
        const char* name;
        const void* data;
        size_t size;
    };
    // Covers a null pointer, a valid pointer with size 0, bytes without a picture signature, and a
    // PNG whose signature is intact but whose end is cut off, so that decoding starts and then
    // fails.
    const Case cases[] = {
        {"null", nullptr, 0},
        {"empty", garbage.data(), 0},
        {"garbage", garbage.data(), garbage.size()},
        {"truncated PNG", png.data(), png.size() - 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one upload can be expected every time.
        TestDevice().Clear();
        Texture2D* texture = NewEmptyTexture();
        EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, c.data, c.size, 0, false));
        EXPECT_TRUE(HoldsErrorImage(*texture));
        EXPECT_FALSE(texture->HasMipMap());
        ASSERT_EQ(TestDevice().uploads.size(), 1u);
        EXPECT_EQ(TestDevice().uploads[0].format, kTexFormatRGB24);
        EXPECT_EQ(TestDevice().uploads[0].width, 8);
    }
}

TEST_F(LoadMemoryBufferTest, NonReadableRequestDropsThePixelsAfterTheUpload)
{
    Texture2D* texture = NewEmptyTexture();
    // Uses the error picture, which shows that dropping the pixels applies to it as well as to
    // decoded pictures.
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, nullptr, 0, 0, true));
    EXPECT_FALSE(texture->IsReadable());
    EXPECT_TRUE(texture->IsUnreloadable());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    // The recorded width proves that the picture reached the device before its pixels were freed.
    EXPECT_EQ(TestDevice().uploads[0].width, 8);
}

TEST_F(LoadMemoryBufferTest, PicturesReplaceSizeAndFormatAndKeepTheMipFlag)
{
    Texture2D* texture = NewEmptyTexture();
    // Starts with another size and format and with mips on; of these only the mip flag should
    // survive the load.
    ASSERT_TRUE(texture->InitTexture(8, 8, kTexFormatDXT1, kTextureInitMipMaps, 1));
    const CodecBytes jpeg = MakeTestJPEG(16, 8, 3, 90, [](int, int, int) { return 99; });
    // Compression is off on this device, so the DXT1 texture becomes RGB24.
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, jpeg.data(), jpeg.size(), 2, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatRGB24);
    EXPECT_EQ(texture->GetDataWidth(), 16);
    EXPECT_TRUE(texture->HasMipMap());
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    // A 16 x 8 picture has the levels 16, 8, 4, 2 and 1 wide, which makes five.
    EXPECT_EQ(TestDevice().uploads[0].mipCount, 5);
    // Mip levels were rebuilt from the picture.
    ImageReference level;
    ASSERT_TRUE(texture->GetImageReference(&level, 0, 1));
    // JPEG is lossy, so the even value 99 may come back slightly changed.
    EXPECT_NEAR(level.GetImageData()[0], 99, 2);

    const CodecBytes png = SmallPNG();
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), 0, false));
    // A picture with alpha changes the format again, from the RGB24 of the JPEG, and its 5 x 4
    // size is kept without rounding to powers of two.
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_EQ(texture->GetDataWidth(), 5);
    EXPECT_EQ(texture->GetDataHeight(), 4);
    // Top-left pixel of the picture (x 0, y 0): a 60, r 0, g 20, b 40, in the last row.
    const uint8_t* topLeft = texture->GetRawImageData() + 3 * 5 * 4;
    // The bytes lie in the order a, r, g, b. The last of the four rows starts at 3 * 5 * 4 = 60.
    EXPECT_EQ(std::vector<int>(topLeft, topLeft + 4), (std::vector<int>{60, 0, 20, 40}));
}

TEST_F(LoadMemoryBufferTest, ATextureThatGaveUpItsPixelsDecodesAgain)
{
    const CodecBytes png = SmallPNG();
    Texture2D* texture = NewEmptyTexture();
    ASSERT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), 0, true));
    ASSERT_EQ(texture->GetRawImageData(), nullptr);
    // The first load left the texture unreadable; it is made readable again so that the second
    // load can keep its pixels.
    texture->SetIsReadable(true);
    ASSERT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), 0, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
    EXPECT_NE(texture->GetRawImageData(), nullptr);
}

TEST_F(LoadMemoryBufferTest, CompressionPathUploadsNothingAndAnswersFalse)
{
    GetGraphicsCaps().hasDXTCompressionOnLoad = true;
    Texture2D* texture = NewEmptyTexture();
    const CodecBytes jpeg = MakeTestJPEG(8, 8, 3, 90, [](int, int, int) { return 10; });
    // Both non-zero requests, 2 here and 1 below, take the compression path. The picture decides
    // the format: DXT1 for the JPEG without alpha, DXT5 for the PNG with alpha.
    EXPECT_FALSE(LoadMemoryBufferIntoTexture(*texture, jpeg.data(), jpeg.size(), 2, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatDXT1);
    const CodecBytes png = SmallPNG();
    EXPECT_FALSE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), 1, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatDXT5);
    // Checked after both compressed loads and before the uncompressed one, so it speaks for the
    // first two only.
    EXPECT_TRUE(TestDevice().uploads.empty());
    // Without the request the device's flag changes nothing.
    EXPECT_TRUE(LoadMemoryBufferIntoTexture(*texture, png.data(), png.size(), 0, false));
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatARGB32);
}
