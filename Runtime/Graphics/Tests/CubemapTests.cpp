/*
 * Takes cubemaps through creation, upload, mip rebuilding and serialization, and reads the results
 * from the object, the log and the uploads recorded by the test device. The six faces lie one
 * after another in a single block, each with its own mip chain, so the tests reach face f at f *
 * GetCompleteImageSize(). Each test clears the device's record first and makes its own cubemaps,
 * which need InitTexture before their pixels can be touched.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/TextureRegistry.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cstring>
#include <vector>

namespace
{
class CubemapTest : public ::testing::Test
{
protected:
    void SetUp() override { TestDevice().Clear(); }
    static Cubemap* NewCubemap()
    {
        return static_cast<Cubemap*>(Object::Produce(Cubemap::kClassID, 0, kMemTexture, kCreateObjectDefault));
    }
};

std::vector<uint8_t> SerializeObject(Object& object)
{
    DynamicArray<uint8_t> data;
    WriteObjectToVector(object, data);
    return std::vector<uint8_t>(data.begin(), data.end());
}
} // namespace

TEST_F(CubemapTest, InitTextureWantsSquarePowerOfTwoFaces)
{
    struct Case
    {
        int width, height;
        bool accepted;
        const char* message;
    };
    // The 32 x 48 case breaks both rules and expects the power-of-two message, so that message has
    // to appear even when the faces are not square either. An empty 0 x 0 cubemap is accepted.
    const Case cases[] = {
        {64, 64, true, nullptr},
        {64, 32, false, "Cubemap faces must be square"},
        {48, 48, false, "Texture has non-power of two size"},
        {32, 48, false, "Texture has non-power of two size"},
        {0, 0, true, nullptr},
    };
    for (const Case& c : cases)
    {
        Cubemap* cube = NewCubemap();
        // A new capture for each case, so the count of 1 belongs to this case alone.
        LogCapture log;
        EXPECT_EQ(cube->InitTexture(c.width, c.height, kTexFormatRGBA32, kTextureInitMipMaps, 1), c.accepted);
        if (c.message)
        {
            EXPECT_EQ(log.CountContaining(c.message), 1u);
            // A refused call leaves the new cubemap without images.
            EXPECT_EQ(cube->GetImageCount(), 0);
        }
        else
        {
            EXPECT_EQ(cube->GetImageCount(), 6);
            EXPECT_EQ(cube->GetDimension(), kTexDimCube);
        }
    }
}

TEST_F(CubemapTest, UploadSendsSixFacesAsOneCubeAndClamps)
{
    Cubemap* cube = NewCubemap();
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps));
    const int faceBytes = cube->GetCompleteImageSize();
    // The size is per face and includes the mips: 4 x 4, 2 x 2 and 1 x 1 make 21 pixels of four
    // bytes, 84 in all.
    EXPECT_EQ(faceBytes, (16 + 4 + 1) * 4);
    // Each face gets its own value, face + 1, so the order of the faces can be seen in the
    // uploaded bytes: byte 5 * 84 = 420 must be 6.
    for (int face = 0; face < 6; ++face)
        std::memset(cube->GetRawImageData() + face * faceBytes, face + 1, size_t(faceBytes));
    // Set to repeat on purpose, so that the clamp mode found after the upload must come from the
    // upload.
    cube->SetWrapMode(kTexWrapRepeat);
    cube->UploadTexture(false);
    cube->UploadTexture(false);
    ASSERT_EQ(TestDevice().cubeUploads.size(), 2u);
    const UploadCube& first = TestDevice().cubeUploads[0];
    EXPECT_EQ(first.texture, cube->GetTextureID());
    EXPECT_EQ(first.dataSize, 6 * faceBytes);
    EXPECT_EQ(first.faceDataSize, faceBytes);
    EXPECT_EQ(first.size, 4);
    EXPECT_EQ(first.mipCount, 3);
    EXPECT_EQ(first.flags, 1u);
    // Only the first upload of the same cubemap carries the flag 1; the repeated one is sent with
    // 0.
    EXPECT_EQ(TestDevice().cubeUploads[1].flags, 0u);
    EXPECT_EQ(first.bytes[size_t(5 * faceBytes)], 6);
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(FindTextureWithID(cube->GetTextureID()), cube);
    EXPECT_NE(cube->GetRawImageData(), nullptr);

    Cubemap* hidden = NewCubemap();
    ASSERT_TRUE(hidden->InitTexture(2, 2, kTexFormatRGBA32, 0));
    // Must be set before the upload, since it is the upload that then frees the pixels and brings
    // the image size down to 0.
    hidden->SetIsReadable(false);
    hidden->UploadTexture(false);
    EXPECT_EQ(hidden->GetRawImageData(), nullptr);
    EXPECT_EQ(hidden->GetCompleteImageSize(), 0);
    // Nothing left to send: refused, no read outside a block.
    LogCapture log;
    hidden->UploadTexture(true);
    // Two uploads from the first cubemap and one from this one; the refused call adds none.
    EXPECT_EQ(TestDevice().cubeUploads.size(), 3u);
    EXPECT_EQ(log.CountContaining("No Texture memory available to upload"), 1u);
}

TEST_F(CubemapTest, MipMapsAreRebuiltPerFace)
{
    Cubemap* cube = NewCubemap();
    ASSERT_TRUE(cube->InitTexture(2, 2, kTexFormatAlpha8, kTextureInitMipMaps));
    const int faceBytes = cube->GetCompleteImageSize();
    // Fills only level 0, the four one-byte pixels of a 2 x 2 face. Byte 4 of the face is the
    // single pixel of level 1, which the rebuild has to produce. The largest value, 5 * 40 = 200,
    // still fits in a byte.
    for (int face = 0; face < 6; ++face)
        std::memset(cube->GetRawImageData() + face * faceBytes, face * 40, 4);
    cube->RebuildMipMap();
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(cube->GetRawImageData()[face * faceBytes + 4], face * 40) << face;

    Cubemap* compressed = NewCubemap();
    ASSERT_TRUE(compressed->InitTexture(8, 8, kTexFormatPVRTC_RGB4, kTextureInitMipMaps));
    LogCapture log;
    compressed->RebuildMipMap();
    EXPECT_EQ(log.CountContaining("Rebuilding mipmaps of compressed textures is not supported"), 1u);
    // The warning comes once for the whole cubemap, not once per face.
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(CubemapTest, SerializedFormEndsWithSixSourceReferences)
{
    Cubemap* cube = NewCubemap();
    ASSERT_TRUE(cube->InitTexture(1, 1, kTexFormatAlpha8, 0));
    // Six faces of one alpha byte each.
    std::memset(cube->GetRawImageData(), 7, 6);
    cube->SetName("c");
    const std::vector<uint8_t> written = SerializeObject(*cube);
    // Numbers are 32-bit with the low byte first, and the name and the image data are padded to
    // four bytes: the six data bytes are followed by two zeros. The closing 48 zeros are six
    // references of eight bytes each.
    const std::vector<uint8_t> expected = {
        1, 0, 0, 0, 'c', 0, 0, 0, // m_Name
        1, 0, 0, 0,               // m_Width
        1, 0, 0, 0,               // m_Height
        1, 0, 0, 0,               // m_CompleteImageSize
        1, 0, 0, 0,               // m_TextureFormat
        0, 1, 1, 0,               // m_MipMap, m_IsReadable, m_ReadAllowed, alignment
        6, 0, 0, 0,               // m_ImageCount
        2, 0, 0, 0,               // m_TextureDimension
        1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // m_TextureSettings
        0, 0, 0, 0,               // m_LightmapFormat
        0, 0, 0, 0,               // m_ColorSpace
        6, 0, 0, 0, 7, 7, 7, 7, 7, 7, 0, 0, // image data and alignment
        6, 0, 0, 0,               // m_SourceTextures: six null references
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    };
    EXPECT_EQ(written, expected);

    Cubemap* copy = NewCubemap();
    DynamicArray<uint8_t> data;
    data.assign(written.begin(), written.end());
    // Reads into a cubemap that never had InitTexture called, so its image count and pixel storage
    // must come from the data.
    ReadObjectFromVector(*copy, data);
    EXPECT_EQ(copy->GetImageCount(), 6);
    EXPECT_EQ(copy->GetSourceTextures().size(), 6u);
    EXPECT_EQ(copy->GetRawImageData()[5], 7);
}
