/*
 * Checks Texture2D from its serialized bytes through memory layout to what reaches a recording
 * test device. Most tests build a texture with NewTexture, fill or alter its pixels, call an
 * upload or load function, and compare the recorded uploads, parameters and deletions.
 * Non-power-of-two handling gets the most attention, since one texture can then own two device
 * textures, one stretched and one padded. Caps, the master texture limit and the device are shared
 * state, so tests set them before the calls that read them, and TearDown puts back the caps and
 * the limit.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

class Texture2DTest : public ::testing::Test
{
protected:
    // Unlike the render texture fixture, this one leaves the caps at their defaults. Tests that
    // need a certain level of non-power-of-two support set it themselves.
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        TestDevice().Clear();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        // The limit is static and would make later tests skip mip levels.
        Texture::SetMasterTextureLimit(0, false);
    }

    // A texture without size or pixels, for tests that load into it or call InitTexture
    // themselves.
    static Texture2D* Produce()
    {
        return static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    }
    static Texture2D* NewTexture(int width, int height, int format = kTexFormatRGBA32, uint32_t flags = 0)
    {
        Texture2D* texture = Produce();
        // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
        // void. The fifth argument is the image count.
        EXPECT_TRUE(texture->InitTexture(width, height, format, flags, 1, 0));
        return texture;
    }
    // Level 0 of image 0 gets pixel (x, y) = (x, y, 7, 255).
    static void FillGradient(Texture2D& texture)
    {
        // Walks tightly packed rows of four bytes per pixel, so it suits readable four-byte
        // formats. Coordinates above 255 would wrap in the byte; the largest texture used with it
        // is 100x60.
        uint8_t* p = texture.GetRawImageData();
        for (int y = 0; y < texture.GetDataHeight(); ++y)
            for (int x = 0; x < texture.GetDataWidth(); ++x, p += 4)
                p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
    }
    static Bytes Serialize(Texture2D& texture)
    {
        DynamicArray<uint8_t> data;
        WriteObjectToVector(texture, data);
        return Bytes(data.begin(), data.end());
    }
    static void Deserialize(Texture2D& texture, const Bytes& bytes)
    {
        DynamicArray<uint8_t> data;
        data.assign(bytes.begin(), bytes.end());
        ReadObjectFromVector(texture, data);
    }
    // Call this before NewTexture, because InitTexture may already adjust the wrap mode to the
    // caps.
    static void SetRestrictedNPOT()
    {
        GetGraphicsCaps().npotTextures = kNPOTRestricted;
    }

private:
    GraphicsCaps m_SavedCaps;
};

// Overwrites four bytes in host order without a bounds check, so offset + 4 must lie within the
// buffer. memcpy avoids an unaligned write through a cast pointer.
void Put32(Bytes& bytes, size_t offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }
} // namespace

TEST_F(Texture2DTest, SerializedFormIsByteExact)
{
    Texture2D* texture = NewTexture(2, 1);
    texture->SetName("t");
    const uint8_t pixels[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(texture->GetRawImageData(), pixels, 8);
    texture->SetStoredColorSpaceNoApply(1);
    texture->GetSettings().m_MipBias = 0.5f;
    // The name is its length 1, the letter and three padding bytes. 2x1 pixels at four bytes give
    // 8, which appears twice: once as m_CompleteImageSize and again as the length in front of the
    // pixel bytes. The mip bias 0.5 is 0x3f000000, stored low byte first.
    const Bytes expected = {
        1, 0, 0, 0, 't', 0, 0, 0, // m_Name
        2, 0, 0, 0,               // m_Width
        1, 0, 0, 0,               // m_Height
        8, 0, 0, 0,               // m_CompleteImageSize
        4, 0, 0, 0,               // m_TextureFormat
        0, 1, 1, 0,               // m_MipMap, m_IsReadable, m_ReadAllowed, alignment
        1, 0, 0, 0,               // m_ImageCount
        2, 0, 0, 0,               // m_TextureDimension
        1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0x3f, 0, 0, 0, 0, // m_TextureSettings
        0, 0, 0, 0,               // m_LightmapFormat
        1, 0, 0, 0,               // m_ColorSpace
        8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, // image data
    };
    const Bytes written = Serialize(*texture);
    EXPECT_EQ(written, expected);

    Texture2D* copy = Produce();
    Deserialize(*copy, written);
    EXPECT_EQ(copy->GetDataWidth(), 2);
    EXPECT_EQ(copy->GetDataHeight(), 1);
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
    EXPECT_EQ(copy->GetSettings().m_MipBias, 0.5f);
    // The device width and texel size are not in the stream; loading has to derive them again,
    // here 2 and 1 / 2.
    EXPECT_EQ(copy->GetGLWidth(), 2);
    EXPECT_EQ(copy->GetTexelSizeX(), 0.5f);
    ASSERT_NE(copy->GetRawImageData(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetRawImageData(), pixels, 8), 0);
}

TEST_F(Texture2DTest, DataShorterThanSizeAndFormatNeedIsRefused)
{
    Texture2D* source = NewTexture(4, 4);
    // 4x4 RGBA32 is 64 bytes of pixels, and each row below changes one header field while those 64
    // bytes stay.
    const Bytes good = Serialize(*source);
    // Offsets after an empty name: width 4, height 8, image size 12,
    // format 16, image count 24.
    struct Case
    {
        const char* what;
        size_t offset;
        int32_t value;
    };
    // Width 8 would need 8 * 4 * 4 = 128 bytes, two images also 128, and ARGBFloat at 16 bytes per
    // pixel 256, all more than the 64 present. The 0x7fffffff rows would overflow a 32-bit
    // product, so a size check must not wrap around and accept them.
    const Case cases[] = {
        {"wider than the data", 4, 8},
        {"negative width", 4, -4},
        {"huge height", 8, 0x7fffffff},
        {"two images in one", 24, 2},
        {"huge image count", 24, 0x7fffffff},
        {"negative image count", 24, -1},
        {"no image", 24, 0},
        {"stride below one image", 12, 4},
        {"no such format", 16, 37},
        {"larger format", 16, kTexFormatARGBFloat},
    };
    for (const Case& c : cases)
    {
        Bytes bytes = good;
        Put32(bytes, c.offset, c.value);
        Texture2D* texture = Produce();
        LogCapture capture;
        Deserialize(*texture, bytes);
        // Bad data leaves the texture without pixels, and a later upload must not reach the device
        // either.
        EXPECT_EQ(texture->GetRawImageData(), nullptr) << c.what;
        TestDevice().Clear();
        texture->UploadTexture(false);
        EXPECT_TRUE(TestDevice().uploads.empty()) << c.what;
        // At least one, since the capture spans both the load and the upload attempt and either
        // may log.
        EXPECT_GE(capture.CountContaining("does not match its size"), 1u) << c.what;
    }
    // The untouched data is accepted and uploads.
    Texture2D* texture = Produce();
    Deserialize(*texture, good);
    texture->UploadTexture(false);
    EXPECT_EQ(TestDevice().uploads.size(), 1u);
}

TEST_F(Texture2DTest, InitTextureChecksSizesAndFormat)
{
    struct Case
    {
        int width, height, format;
        bool ok;
        const char* message;
    };
    // The limit of 10000 is inclusive on both axes. An empty 0x0 texture is valid, while a
    // negative size or an unknown format is not.
    const Case cases[] = {
        {10000, 1, kTexFormatRGBA32, true, nullptr},
        {10001, 1, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {1, 10001, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {-1, 4, kTexFormatRGBA32, false, "Texture has out of range width / height"},
        {0, 0, kTexFormatRGBA32, true, nullptr},
        {4, 4, 37, false, "TextureFormat is invalid!"},
        {4, 4, 0, false, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        Texture2D* texture = Produce();
        LogCapture capture;
        EXPECT_EQ(texture->InitTexture(c.width, c.height, c.format, 0, 1, 0), c.ok) << c.width << "x" << c.height;
        if (c.message)
        {
            EXPECT_EQ(capture.CountContaining(c.message), 1u) << c.message;
        }
        if (!c.ok)
        {
            // A refused InitTexture must not leave pixels allocated.
            EXPECT_EQ(texture->GetRawImageData(), nullptr);
        }
    }
    Texture2D* empty = NewTexture(0, 0);
    LogCapture capture;
    // An empty texture is a normal state: uploading it does nothing and logs nothing.
    empty->UploadTexture(false);
    EXPECT_TRUE(TestDevice().uploads.empty());
    EXPECT_TRUE(capture.Empty());
    // Overflowing totals fail without touching the texture.
    Texture2D* many = Produce();
    // One image takes 8000 * 8000 * 16 = 1,024,000,000 bytes, which fits a signed 32-bit size. Six
    // take 6,144,000,000, which does not fit even an unsigned one, so the image count has to be
    // part of the overflow check.
    EXPECT_FALSE(many->InitTexture(8000, 8000, kTexFormatARGBFloat, 0, 6, 0));
    EXPECT_EQ(many->GetRawImageData(), nullptr);
}

TEST_F(Texture2DTest, NewMemoryIsFilledAndLaidOutByMipChain)
{
    Texture2D* texture = NewTexture(4, 2, kTexFormatRGBA32, kTextureInitMipMaps);
    // The levels are 4x2, 2x1 and 1x1, so 8 + 2 + 1 = 11 pixels or 44 bytes, stored one after
    // another.
    EXPECT_EQ(texture->GetCompleteImageSize(), (8 + 2 + 1) * 4);
    EXPECT_EQ(texture->GetRawImageData()[0], 0xCD);
    EXPECT_EQ(texture->CountDataMipmaps(), 3);
    ImageReference level2;
    ASSERT_TRUE(texture->GetWriteImageReference(&level2, 0, 2));
    EXPECT_EQ(level2.GetWidth(), 1);
    // Level 2 starts behind the 10 pixels of levels 0 and 1, at byte 40.
    EXPECT_EQ(level2.GetImageData(), texture->GetRawImageData() + 40);
    // Levels run from 0 to 2 and there is one image, so level 3 and image 1 are both refused
    // instead of pointing past the memory.
    EXPECT_FALSE(texture->GetWriteImageReference(&level2, 0, 3));
    EXPECT_FALSE(texture->GetWriteImageReference(&level2, 1, 0));
}

TEST_F(Texture2DTest, RestrictedNPOTWithMipsUploadsStretchedAndPadded)
{
    SetRestrictedNPOT();
    Texture2D* texture = NewTexture(100, 60, kTexFormatRGBA32, kTextureInitMipMaps);
    FillGradient(*texture);
    // Each side goes up to the next power of two on its own: 100 to 128 and 60 to 64. With
    // restricted support this is needed because the texture has mip maps.
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    EXPECT_FALSE(texture->IsPowerOfTwo());
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapRepeat) << "mipmapped textures keep their wrap mode";
    texture->UploadTexture(false);

    const auto& uploads = TestDevice().uploads;
    // The stretched image goes to the main texture ID first. The padded one follows under an ID of
    // its own, which GetUnscaledTextureID returns.
    ASSERT_EQ(uploads.size(), 2u);
    const Upload2D& scaled = uploads[0];
    EXPECT_EQ(scaled.texture, texture->GetTextureID());
    EXPECT_EQ(scaled.width, 128);
    EXPECT_EQ(scaled.height, 64);
    // A full chain from 128 down to 1 has 8 levels.
    EXPECT_EQ(scaled.mipCount, 8);
    EXPECT_EQ(scaled.flags, 1u);
    const Upload2D& padded = uploads[1];
    EXPECT_NE(padded.texture, texture->GetTextureID());
    EXPECT_EQ(texture->GetUnscaledTextureID(), padded.texture);
    EXPECT_EQ(padded.width, 128);
    EXPECT_EQ(padded.height, 64);
    // The stored pixels sit in the corner; the last column repeats to the edge.
    auto pixel = [&](const Upload2D& u, int x, int y) { return &u.bytes[size_t(y * u.width + x) * 4]; };
    // The padded copy keeps pixels at their original coordinates. Beyond them the last column, 99,
    // and the last row, 59, repeat, so filtering at the edge does not pick up stray colours.
    EXPECT_EQ(pixel(padded, 37, 21)[0], 37);
    EXPECT_EQ(pixel(padded, 37, 21)[1], 21);
    EXPECT_EQ(pixel(padded, 127, 5)[0], 99);
    EXPECT_EQ(pixel(padded, 3, 63)[1], 59);
    // Stretched: the far corner holds the far corner's pixel.
    EXPECT_EQ(pixel(scaled, 0, 0)[0], 0);
    // A lower bound, because stretching may blend neighbouring pixels: the source corner is (99,
    // 59). Blue is 7 everywhere and must survive the blending.
    EXPECT_GE(pixel(scaled, 127, 63)[0], 98);
    EXPECT_GE(pixel(scaled, 127, 63)[1], 58);
    EXPECT_EQ(pixel(scaled, 64, 32)[2], 7);
    // The texel size follows the device width 128, not the stored width 100.
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 128);
    // Both device textures get the sampling settings; unload deletes both.
    TestDevice().Clear();
    texture->ApplySettings();
    EXPECT_EQ(TestDevice().params.size(), 2u);
    texture->UnloadFromGfxDevice(false);
    EXPECT_EQ(TestDevice().deleted.size(), 2u);
    // With the padded texture gone, the unscaled ID falls back to the main one.
    EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
}

TEST_F(Texture2DTest, RestrictedNPOTWithoutMipsUploadsOnceAndClamps)
{
    SetRestrictedNPOT();
    Texture2D* texture = NewTexture(100, 60);
    // Without mip maps restricted support can take 100x60 as it is, but the wrap mode has to
    // become clamp. One upload is enough, so both IDs are the same.
    EXPECT_EQ(texture->GetGLWidth(), 100);
    EXPECT_EQ(texture->GetWrapMode(), kTexWrapClamp);
    texture->UploadTexture(false);
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    EXPECT_EQ(TestDevice().uploads[0].width, 100);
    EXPECT_EQ(TestDevice().uploads[0].dataSize, 100 * 60 * 4);
    EXPECT_EQ(texture->GetUnscaledTextureID(), texture->GetTextureID());
}

TEST_F(Texture2DTest, NoNPOTSupportStretchesEvenWithoutMips)
{
    // Relies on the default caps having no non-power-of-two support. Sides go up, not to the
    // nearest power: 3 becomes 4 and 5 becomes 8.
    Texture2D* texture = NewTexture(3, 5);
    EXPECT_EQ(texture->GetGLWidth(), 4);
    EXPECT_EQ(texture->GetGLHeight(), 8);
    texture->UploadTexture(false);
    ASSERT_EQ(TestDevice().uploads.size(), 2u);
    EXPECT_EQ(TestDevice().uploads[0].width, 4);
    EXPECT_EQ(TestDevice().uploads[1].height, 8);
}

TEST_F(Texture2DTest, BlockFormatsRoundToBlocksBeforePowerOfTwo)
{
    // Even with full support 6x6 changes size, because DXT1 stores 4x4 blocks: 6 pixels need two
    // blocks, which is 8. As 8 differs from the stored 6, both a stretched and a padded image are
    // uploaded.
    GetGraphicsCaps().npotTextures = kNPOTFull;
    Texture2D* texture = NewTexture(6, 6, kTexFormatDXT1);
    EXPECT_EQ(texture->GetGLWidth(), 8);
    EXPECT_EQ(texture->GetGLHeight(), 8);
    // A uniform byte pattern shows below that the padded copy takes over the compressed blocks
    // unchanged.
    std::memset(texture->GetRawImageData(), 0x11, size_t(texture->GetCompleteImageSize()));
    texture->UploadTexture(false);
    ASSERT_EQ(TestDevice().uploads.size(), 2u);
    const Upload2D& padded = TestDevice().uploads[1];
    EXPECT_EQ(padded.format, kTexFormatDXT1);
    EXPECT_EQ(padded.width, 8);
    // Two by two blocks at 8 bytes each, 32 bytes.
    EXPECT_EQ(padded.dataSize, 4 * 8);
    EXPECT_EQ(padded.bytes[0], 0x11);
    EXPECT_EQ(TestDevice().uploads[0].format, kTexFormatRGBA32) << "the stretched copy is decompressed";
}

TEST_F(Texture2DTest, PaddedOnlyUsageUploadsThePaddedImageAlone)
{
    SetRestrictedNPOT();
    Texture2D* texture = NewTexture(100, 60, kTexFormatRGBA32, kTextureInitMipMaps);
    // Has to be set before the upload, which then skips the stretched image and puts the padded
    // one under the main texture ID.
    texture->SetUsageMode(kTexUsagePaddedOnly);
    texture->UploadTexture(false);
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    const Upload2D& upload = TestDevice().uploads[0];
    EXPECT_EQ(upload.texture, texture->GetTextureID());
    EXPECT_EQ(upload.width, 128);
    EXPECT_EQ(upload.usageMode, kTexUsagePaddedOnly);
    // The texel size is that of the padded height 64, not of the 60 stored rows.
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 64);
}

TEST_F(Texture2DTest, MasterLimitSkipsLevelsOnlyWithMips)
{
    // 4x4 with mip maps has three levels, so a limit of 2 leaves just the 1x1 level. A texture
    // with one level skips nothing, and a limit of 5 is cut to 2 so that the last level still gets
    // uploaded.
    Texture::SetMasterTextureLimit(2, false);
    NewTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps)->UploadTexture(false);
    NewTexture(4, 4)->UploadTexture(false);
    Texture::SetMasterTextureLimit(5, false);
    NewTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps)->UploadTexture(false);
    ASSERT_EQ(TestDevice().uploads.size(), 3u);
    EXPECT_EQ(TestDevice().uploads[0].skipLevels, 2);
    EXPECT_EQ(TestDevice().uploads[1].skipLevels, 0);
    EXPECT_EQ(TestDevice().uploads[2].skipLevels, 2);
}

TEST_F(Texture2DTest, UnreadableTexturesGiveUpTheirPixels)
{
    Texture2D* texture = NewTexture(4, 4);
    // The second argument makes the texture unreadable: the pixels are uploaded once and their
    // memory is freed. With nothing left to upload again, the texture counts as unreloadable.
    texture->Apply(false, true);
    ASSERT_EQ(TestDevice().uploads.size(), 1u);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetCompleteImageSize(), 0);
    EXPECT_TRUE(texture->IsUnreloadable());
    // Only a forced unload deletes an unreloadable texture; it is not rebuilt.
    texture->UnloadFromGfxDevice(false);
    EXPECT_TRUE(TestDevice().deleted.empty());
    texture->UnloadFromGfxDevice(true);
    EXPECT_EQ(TestDevice().deleted.size(), 1u);
    // This quietly does nothing without pixels, while the explicit UploadTexture below logs an
    // error.
    texture->UploadToGfxDevice();
    EXPECT_EQ(TestDevice().uploads.size(), 1u);
    LogCapture capture;
    texture->UploadTexture(false);
    EXPECT_EQ(capture.CountContaining("No Texture memory available to upload"), 1u);
}

TEST_F(Texture2DTest, UploadFlagsReplaceOnFirstUploadAndCarryTheSubImageBit)
{
    Texture2D* texture = NewTexture(4, 4, kTexFormatRGBA32, kTextureInitSubImageCopy);
    texture->UploadTexture(false);
    texture->UploadTexture(false);
    texture->UploadTexture(true);
    ASSERT_EQ(TestDevice().uploads.size(), 3u);
    // Bit 1 asks for a full replacement and is set on the first upload or when the argument is
    // true. Bit 2 comes from kTextureInitSubImageCopy and is set each time. That gives 1 + 2 = 3,
    // then 2, then 3 again.
    EXPECT_EQ(TestDevice().uploads[0].flags, 3u);
    EXPECT_EQ(TestDevice().uploads[1].flags, 2u);
    EXPECT_EQ(TestDevice().uploads[2].flags, 3u);
}

TEST_F(Texture2DTest, Pixels32RoundTripAndWrongCountsAreIgnored)
{
    Texture2D* texture = NewTexture(2, 2, kTexFormatARGB32, kTextureInitMipMaps);
    const ColorRGBA32 pixels[4] = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {130, 140, 150, 160}};
    texture->SetPixels32(0, pixels, 4);
    ColorRGBA32 back[4] = {};
    ASSERT_TRUE(texture->GetPixels32(0, back));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::memcmp(&back[i], &pixels[i], 4), 0) << i;
    // The alpha 40 comes first in memory, so the calls reorder channels on the way in and out.
    EXPECT_EQ(texture->GetRawImageData()[0], 40) << "stored as ARGB";
    // Three pixels do not match the four of level 0, so the call changes nothing.
    texture->SetPixels32(0, pixels, 3);
    texture->RebuildMipMap();
    ColorRGBA32 level1;
    ASSERT_TRUE(texture->GetPixels32(1, &level1));
    // Level 1 is the average of the four pixels: (10 + 50 + 90 + 130) / 4 = 70. A 2x2 texture ends
    // there, so level 2 does not exist.
    EXPECT_EQ(level1.r, 70);
    EXPECT_FALSE(texture->GetPixels32(2, &level1));
}

TEST_F(Texture2DTest, ResizeRefusesUnreadableAndCompressed)
{
    Texture2D* texture = NewTexture(4, 4);
    {
        LogCapture capture;
        EXPECT_FALSE(texture->Resize(8, 8, kTexFormatDXT5, 0));
        EXPECT_EQ(capture.CountContaining("Can't resize to a compressed texture format"), 1u);
    }
    // Size and format may change together: RGB24 takes three bytes per pixel, so 8x2 needs 48. The
    // earlier refusal left the texture usable.
    EXPECT_TRUE(texture->Resize(8, 2, kTexFormatRGB24, 0));
    EXPECT_EQ(texture->GetDataWidth(), 8);
    EXPECT_EQ(texture->GetCompleteImageSize(), 8 * 2 * 3);
    // The same kind of resize now fails because of readability alone.
    texture->SetIsReadable(false);
    LogCapture capture;
    EXPECT_FALSE(texture->Resize(4, 4, kTexFormatRGB24, 0));
    EXPECT_EQ(capture.CountContaining("Texture is not readable."), 1u);
}

TEST_F(Texture2DTest, ReadPixelsChecksTheRectangleAndClipsIt)
{
    Texture2D* texture = NewTexture(8, 4, kTexFormatARGB32);
    struct Case
    {
        int imageIndex, x, y, width, height, destX, destY;
        const char* message;
    };
    // Destination x 8 is one past the last column of the 8-wide texture, so nothing could be
    // written there. The last row asks for image 1 of a texture that has just image 0.
    const Case refused[] = {
        {0, 0, 0, 1, 1, 8, 0, "Trying to read pixels out of bounds"},
        {0, 0, 0, 1, 1, 0, -1, "Trying to read pixels out of bounds"},
        {0, 0, 0, -1, 1, 0, 0, "Negative read pixels rectangle width|height"},
        {1, 0, 0, 1, 1, 0, 0, "ReadPixels called on undefined image 1 (valid values are 0 - 0"},
    };
    for (const Case& c : refused)
    {
        TestDevice().Clear();
        LogCapture capture;
        texture->ReadPixels(c.imageIndex, c.x, c.y, c.width, c.height, c.destX, c.destY, false, false);
        EXPECT_EQ(capture.CountContaining(c.message), 1u) << c.message;
        // Refused calls must stop before the device is asked to read anything.
        EXPECT_EQ(TestDevice().log.Count("ReadbackImage"), 0u) << c.message;
    }
    TestDevice().Clear();
    {
        LogCapture capture;
        texture->ReadPixels(0, -2, 1, 20, 20, 3, 1, false, false);
        // Reading outside a drawing frame is reported but still carried out, as the recorded call
        // below shows.
        EXPECT_EQ(capture.CountContaining("while not inside drawing frame"), 1u);
    }
    ASSERT_EQ(TestDevice().log.calls.size(), 1u);
    // Source x -2 is raised to 0. From destination (3, 1) the 8x4 texture has room for 8 - 3 = 5
    // columns and 4 - 1 = 3 rows, so 20x20 becomes 5x3. The call lists source, size and
    // destination.
    EXPECT_EQ(TestDevice().log.calls[0], "ReadbackImage 0 1 5 3 3 1");

    Texture2D* wrongFormat = NewTexture(4, 4, kTexFormatRGBA32);
    LogCapture capture;
    wrongFormat->ReadPixels(0, 0, 0, 1, 1, 0, 0, false, false);
    EXPECT_EQ(capture.CountContaining("the texture needs to be ARGB32 or RGB24"), 1u);
}

TEST_F(Texture2DTest, ThreadedLoadsUploadFromTheQueue)
{
    Texture2D* first = NewTexture(4, 4);
    Texture2D* second = NewTexture(4, 4);
    Texture2D* destroyed = NewTexture(4, 4);
    first->AwakeFromLoadThreaded();
    second->AwakeFromLoadThreaded();
    destroyed->AwakeFromLoadThreaded();
    // Destroying a queued texture has to take it out of the queue, or the upload below would use a
    // dead object.
    DestroySingleObject(destroyed);
    Texture2D::UploadPendingTextures();
    ASSERT_EQ(TestDevice().uploads.size(), 2u);
    EXPECT_EQ(TestDevice().uploads[0].texture, first->GetTextureID());
    // The first call emptied the queue, so a second one adds no uploads.
    Texture2D::UploadPendingTextures();
    EXPECT_EQ(TestDevice().uploads.size(), 2u);
}

TEST_F(Texture2DTest, WithoutADeviceALoadedTextureKeepsItsPixelsAndUploadsNothing)
{
    Texture2D* texture = NewTexture(4, 4);
    FillGradient(*texture);
    GfxDevice* device = GetUncheckedGfxDevice();
    // Simulates loading with no device present. The device must be back before the checks and the
    // following tests.
    SetGfxDevice(nullptr);
    texture->AwakeFromLoad(kDidLoadFromDisk);
    SetGfxDevice(device);
    EXPECT_TRUE(TestDevice().uploads.empty());
    ASSERT_NE(texture->GetRawImageData(), nullptr);
    // Byte 4 is the first byte of the second pixel, where FillGradient stored x = 1.
    EXPECT_EQ(texture->GetRawImageData()[4], 1);
}

TEST_F(Texture2DTest, ADeviceReloadUploadsEveryTextureAgain)
{
    Texture2D* texture = NewTexture(4, 4);
    FillGradient(*texture);
    texture->AwakeFromLoad(kDidLoadFromDisk);
    const size_t before = TestDevice().uploads.size();
    EXPECT_TRUE(ReloadDeviceResources(kReloadTextures));
    // Greater than rather than an exact count, because the reload also reaches textures that
    // earlier tests left alive.
    EXPECT_GT(TestDevice().uploads.size(), before);
}

TEST_F(Texture2DTest, AwakeFromLoadSkipsEmptyAndAlreadyUploadedTextures)
{
    Texture2D* empty = Produce();
    // A texture that never got pixels must not upload, whichever way it was awakened.
    empty->AwakeFromLoad(kDefaultAwakeFromLoad);
    empty->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    EXPECT_TRUE(TestDevice().uploads.empty());
    Texture2D* texture = NewTexture(4, 4);
    texture->AwakeFromLoad(kDidLoadFromDisk);
    // The first awake already uploaded the pixels, so a second one must not send them again.
    texture->AwakeFromLoad(kDidLoadThreaded);
    EXPECT_EQ(TestDevice().uploads.size(), 1u);
}
