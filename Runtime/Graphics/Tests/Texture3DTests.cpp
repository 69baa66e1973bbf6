/*
 * Checks volume textures from creation to upload, and sparse textures through serialization,
 * against a recording device instead of graphics hardware. A fixture switches 3D support on for
 * each test. Tests create a texture, fill or serialize it, then compare its bytes, its log
 * messages and the calls the device recorded. The last test feeds randomly altered serialized data
 * through reading, upload, mip rebuilding and pixel reads.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cstring>
#include <random>
#include <vector>

namespace
{
// Capabilities and the test device are shared by the whole process, so each test saves the former
// and empties the latter. TearDown restores the capabilities, which lets a test change them
// without undoing it.
class Texture3DTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().has3DTexture = true;
        TestDevice().Clear();
    }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }

    template<class T> static T* Produce()
    {
        return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemTexture, kCreateObjectDefault));
    }
    static std::vector<uint8_t> Serialize(Object& object)
    {
        DynamicArray<uint8_t> data;
        WriteObjectToVector(object, data);
        return std::vector<uint8_t>(data.begin(), data.end());
    }
    static void Deserialize(Object& object, const std::vector<uint8_t>& bytes)
    {
        DynamicArray<uint8_t> data;
        data.assign(bytes.begin(), bytes.end());
        ReadObjectFromVector(object, data);
    }

private:
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(Texture3DTest, InitSizesTheWholeChain)
{
    Texture3D* texture = Produce<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(32, 16, 8, kTexFormatRGBA32, true));
    // Each side halves down to 1 on its own: 32x16x8, 16x8x4, 8x4x2, 4x2x1, 2x1x1, 1x1x1. That is
    // six levels and 4683 pixels of 4 bytes.
    EXPECT_EQ(texture->CountMipmaps(), 6);
    EXPECT_EQ(texture->GetDataSize(), 4u * (4096 + 512 + 64 + 8 + 2 + 1));
    EXPECT_EQ(texture->GetImageData()[0], 0xCD);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), 1.0f / 16);
}

TEST_F(Texture3DTest, InitRefusesWithItsMessages)
{
    struct Case
    {
        int width, height, depth, format;
        const char* message;
    };
    // The 2048 case is a power of two, so it gets past the first check and reaches the range
    // check; -2 is refused by the power-of-two check.
    const Case cases[] = {
        {24, 8, 8, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {8, 8, -2, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {2048, 8, 8, kTexFormatRGBA32, "Texture3D has out of range width / height / depth"},
        {8, 8, 8, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {8, 8, 8, 0, "Invalid texture format for Texture3D"},
    };
    Texture3D* texture = Produce<Texture3D>();
    // 4 x 4 x 4 one-byte pixels give 64 bytes; a refused call must leave this earlier allocation
    // alone.
    ASSERT_TRUE(texture->InitTexture(4, 4, 4, kTexFormatAlpha8, false));
    for (const Case& c : cases)
    {
        LogCapture capture;
        EXPECT_FALSE(texture->InitTexture(c.width, c.height, c.depth, c.format, false)) << c.message;
        EXPECT_EQ(capture.CountContaining(c.message), 1u) << c.message;
        EXPECT_EQ(texture->GetDataSize(), 64u) << "unchanged";
    }
}

TEST_F(Texture3DTest, UploadsOnlyWith3DSupport)
{
    Texture3D* texture = Produce<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(4, 4, 2, kTexFormatRGBA32, true));
    EXPECT_TRUE(texture->UploadTexture(false));
    ASSERT_EQ(TestDevice().log.Count("UploadTexture3D"), 1u);
    // The line holds texture ID, byte count, width, height, depth, format and level count. Here
    // 4x4x2, 2x2x1 and 1x1x1 make 37 pixels, so 148 bytes in 3 levels.
    EXPECT_EQ(TestDevice().log.calls.front(),
              "UploadTexture3D " + std::to_string(texture->GetTextureID()) + " " + std::to_string(4 * (32 + 4 + 1)) +
                  " 4 4 2 4 3");
    // Unloaded first, so that IsUploaded could only become true again through the refused call.
    texture->UnloadFromGfxDevice(false);
    EXPECT_EQ(TestDevice().deleted.size(), 1u);
    GetGraphicsCaps().has3DTexture = false;
    EXPECT_FALSE(texture->UploadTexture(true));
    EXPECT_FALSE(texture->IsUploaded());
}

TEST_F(Texture3DTest, MipRebuildAveragesInThreeDirections)
{
    Texture3D* texture = Produce<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    const uint8_t level0[8] = {0, 8, 16, 24, 32, 40, 48, 56};
    std::memcpy(texture->GetImageData(), level0, 8);
    texture->RebuildMipMap();
    // Level 1 starts at byte 8. All eight texels sum to 224, and 224 / 8 = 28; averaging only the
    // first slice would give 12.
    EXPECT_EQ(texture->GetImageData()[8], 28);
}

TEST_F(Texture3DTest, RoundTripAndShortDataIsNotUploaded)
{
    Texture3D* texture = Produce<Texture3D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, 2, kTexFormatRGBA32, false));
    std::vector<uint8_t> bytes = Serialize(*texture);
    Texture3D* copy = Produce<Texture3D>();
    Deserialize(*copy, bytes);
    EXPECT_EQ(copy->GetDataSize(), 32u);
    EXPECT_EQ(copy->GetDepth(), 2);
    EXPECT_TRUE(copy->UploadTexture(false));

    // Depth 8 in the file with the 32 bytes of depth 2 (name 4, width 4, height 8, depth 12).
    const int32_t depth = 8;
    // Depth 8 would need 2 * 2 * 8 * 4 = 128 bytes, four times what the data holds.
    std::memcpy(bytes.data() + 12, &depth, 4);
    Texture3D* bad = Produce<Texture3D>();
    Deserialize(*bad, bytes);
    // Drops the record of the copy's upload, so the count of 0 below speaks for the damaged
    // texture alone.
    TestDevice().Clear();
    LogCapture capture;
    EXPECT_FALSE(bad->UploadTexture(false));
    EXPECT_EQ(TestDevice().log.Count("UploadTexture3D"), 0u);
    EXPECT_EQ(capture.CountContaining("does not match its size"), 1u);
    ImageReference image;
    EXPECT_FALSE(bad->ExtractImage(image));
}

TEST_F(Texture3DTest, SparseTextureRoundTripsItsDescriptionOnly)
{
    SparseTexture* texture = Produce<SparseTexture>();
    texture->SetStoredColorSpaceNoApply(1);
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    const std::vector<uint8_t> bytes = Serialize(*texture);
    // 40 bytes in total: the description is written without pixel data.
    EXPECT_EQ(bytes.size(), 4u + 5 * 4 + 16);
    SparseTexture* copy = Produce<SparseTexture>();
    Deserialize(*copy, bytes);
    EXPECT_EQ(copy->GetStoredColorSpace(), 1);
    EXPECT_EQ(copy->GetWrapMode(), kTexWrapClamp);
    // Not set by this test, so this is the format a new sparse texture starts with.
    EXPECT_EQ(copy->GetFormat(), 5);
    copy->UploadToGfxDevice();
    copy->UnloadFromGfxDevice(true);
    EXPECT_TRUE(TestDevice().uploads.empty());
    EXPECT_TRUE(TestDevice().deleted.empty());
}

// Mutated serialized textures are read and uploaded: nothing may crash or
// read outside a block (run under the sanitizer build to see the latter).
TEST_F(Texture3DTest, MutatedSerializedTexturesReadAndUploadSafely)
{
    GetGraphicsCaps().npotTextures = kNPOTRestricted;
    Texture2D* source2D = Produce<Texture2D>();
    ASSERT_TRUE(source2D->InitTexture(6, 5, kTexFormatRGBA32, kTextureInitMipMaps, 1, 0));
    Texture3D* source3D = Produce<Texture3D>();
    ASSERT_TRUE(source3D->InitTexture(4, 2, 2, kTexFormatRGB24, true));
    const std::vector<uint8_t> seeds[2] = {Serialize(*source2D), Serialize(*source3D)};
    // A fixed seed gives the same mutations on each run, so a failing round can be repeated.
    std::mt19937 rng(37);
    for (int round = 0; round < 3000; ++round)
    {
        const bool volume = (round & 1) != 0;
        std::vector<uint8_t> bytes = seeds[volume];
        const int mutations = 1 + int(rng() % 4);
        for (int m = 0; m < mutations; ++m)
        {
            const size_t at = rng() % bytes.size();
            // Replaces one byte, cuts the data at the position, or overwrites four bytes when they
            // fit.
            switch (rng() % 3)
            {
            case 0: bytes[at] = uint8_t(rng()); break;
            case 1: bytes.resize(at); break;
            default:
                if (at + 4 <= bytes.size())
                {
                    // Half the values span the full 32 bits and half stay in 0 to 63, where they
                    // can pass for plausible sizes.
                    const int32_t value = int32_t(rng() % 2 ? rng() : rng() % 64);
                    std::memcpy(bytes.data() + at, &value, 4);
                }
            }
            // Cutting at position 0 empties the vector, and the next rng() % bytes.size() would
            // divide by zero.
            if (bytes.empty())
                bytes.push_back(0);
        }
        LogCapture capture;
        if (volume)
        {
            Texture3D* texture = Produce<Texture3D>();
            Deserialize(*texture, bytes);
            texture->UploadTexture(false);
            texture->RebuildMipMap();
            DestroySingleObject(texture);
        }
        else
        {
            Texture2D* texture = Produce<Texture2D>();
            Deserialize(*texture, bytes);
            texture->UploadTexture(false);
            // The added 16 per side leaves a buffer even for a texture of no size: 0 x 0 gives 256
            // pixels.
            std::vector<ColorRGBA32> pixels(size_t(texture->GetDataWidth() + 16) * size_t(texture->GetDataHeight() + 16));
            texture->GetPixels32(texture->CountDataMipmaps() - 1, pixels.data());
            DestroySingleObject(texture);
        }
        TestDevice().Clear();
    }
}
