/*
 * Compares the built-in textures' stored bytes, sampler settings and parameter bindings with
 * values worked out from their rules, on a recording test device. The suite setup builds the
 * textures once and the tests then only read them, so they can run in any order. The grey cube is
 * checked through its recorded upload, which dates from that setup and must still be in the
 * device's record when the last test runs. The light attenuation function is tested alone, without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/LightAttenuation.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <cmath>
#include <numbers>

namespace
{
// Built once per process, on a device with 3D textures and without format 9.
class BuiltinTexturesRecording : public ::testing::Test
{
protected:
    // The capabilities are global, so they are changed only while the textures are built and then
    // restored from the copy. Later tests see the device's own values.
    static void SetUpTestSuite()
    {
        GraphicsCaps saved = GetGraphicsCaps();
        GetGraphicsCaps().has3DTexture = true;
        // With this format off, the attenuation texture is an Alpha8 one, which the pixel test
        // relies on when it reads one byte per texel.
        GetGraphicsCaps().supportsTextureFormat[kTexFormatAlphaLum16] = false;
        InitializeBuiltinTextures();
        GetGraphicsCaps() = saved;
    }
    static const uint8_t* Pixel(Texture2D* texture, int x, int y)
    {
        // Rows are packed without padding, and the first mip level starts the data. For the
        // 256-wide, four-byte ramp, pixel (200, 1) is at (256 + 200) * 4 = 1824.
        const int bytes = GetBytesFromTextureFormat(texture->GetTextureFormat());
        return texture->GetRawImageData() + (y * texture->GetDataWidth() + x) * bytes;
    }
};

// The cast is unchecked, so the index must belong to a 2D texture. Index 12 holds the 3D dither
// mask and is therefore compared without this helper.
Texture2D* BoundTexture(int index)
{
    return static_cast<Texture2D*>(TestDevice().GetBuiltinParamValues().GetTexEnvParam(index).GetTexture());
}
} // namespace

TEST(LightAttenuation, FallsAndFadesOut)
{
    EXPECT_EQ(CalculateLightAttenuation(0), 1.0f);
    // The expected values follow 1 / (1 + 25x): x = 0.5 gives 1 / 13.5 and x = 0.82 gives 1 /
    // 21.5, which the fade towards the end halves once more.
    EXPECT_FLOAT_EQ(CalculateLightAttenuation(0.5f), 1.0f / 13.5f);
    EXPECT_FLOAT_EQ(CalculateLightAttenuation(0.82f), 1.0f / 21.5f * 0.5f);
    // The plain falloff would still be 1 / 26 here; the fade brings it to exactly 0, and it stays
    // there beyond 1.
    EXPECT_EQ(CalculateLightAttenuation(1.0f), 0.0f);
    EXPECT_EQ(CalculateLightAttenuation(1.5f), 0.0f);
}

TEST_F(BuiltinTexturesRecording, PixelRulesOfTheTwoDimensionalTextures)
{
    Texture2D* ramp = BoundTexture(5);
    ASSERT_NE(ramp, nullptr);
    EXPECT_EQ(std::vector<int>(Pixel(ramp, 200, 1), Pixel(ramp, 200, 1) + 4), (std::vector<int>{200, 200, 200, 200}));
    EXPECT_EQ(ramp->GetWrapMode(), kTexWrapClamp);

    Texture2D* halo = GetBuiltinHaloTexture();
    ASSERT_EQ(halo->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(*Pixel(halo, 32, 32), 255);
    // Walks the row y = 0 and the column x = 0; of the two opposite edges only the shared corner
    // is read below.
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ(*Pixel(halo, i, 0), 0) << i;
        EXPECT_EQ(*Pixel(halo, 0, i), 0) << i;
    }
    EXPECT_EQ(*Pixel(halo, 63, 63), 0);

    Texture2D* attenuation = GetBuiltinAttenuationTexture();
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(attenuation->GetDataWidth(), 1024);
    EXPECT_EQ(*Pixel(attenuation, 0, 0), 255);
    EXPECT_EQ(*Pixel(attenuation, 1023, 0), 0);
    EXPECT_GT(*Pixel(attenuation, 100, 0), *Pixel(attenuation, 200, 0));
    EXPECT_EQ(attenuation->GetWrapMode(), kTexWrapClamp);

    EXPECT_EQ(*Pixel(GetBuiltinWhiteTexture(), 3, 3), 255);
    EXPECT_EQ(Pixel(GetBuiltinBlackTexture(), 1, 1)[3], 0);
    EXPECT_EQ(Pixel(BoundTexture(7), 0, 0)[2], 255); // bump (127, 127, 255, 127)
    EXPECT_TRUE(BoundTexture(2)->HasMipMap());       // red
    EXPECT_EQ(GetBuiltinWhiteTexture()->GetHideFlags(), 13);
    EXPECT_EQ(GetBuiltinWhiteTexture()->GetAnisoLevel(), 0);
}

TEST_F(BuiltinTexturesRecording, RandomRotationComesFromTheSeededGenerator)
{
    // The generator's state after seeding with 0, word by word.
    uint32_t x = 0, y = 1812433253u * x + 1, z = 1812433253u * y + 1, w = 1812433253u * z + 1;
    // Pins the seeded state itself, so a slip in the expected side shows up here and not as a
    // wrong first pixel. The multiplications wrap modulo 2^32.
    EXPECT_EQ(w, 0x714ACB3Fu);
    Texture2D* texture = GetBuiltinRandomRotationTexture();
    ASSERT_EQ(texture->GetDataWidth(), 16);
    const uint8_t* p = texture->GetRawImageData();
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives int(127.5 + 0.5) = 128, and a value
    // slightly below 0 gives 0.
    auto channel = [](float c) { return c > 1 ? 255 : int(std::fmax(c, 0.0f) * 255 + 0.5f); };
    for (int i = 0; i < 256; ++i, p += 4)
    {
        // One xorshift step per pixel, so the pixels must be visited in storage order. t has to be
        // taken from the old x before the four words move along.
        const uint32_t t = x ^ (x << 11);
        x = y, y = z, z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        // The low 23 bits divided by 2^23 - 1 give a fraction from 0 to 1 inclusive, and so an
        // angle from 0 to a full turn.
        const float a = 2 * std::numbers::pi_v<float> * (float(w & 0x7FFFFF) * (1.0f / 8388607));
        // The four channels are the rotation matrix cos, -sin, sin, cos, moved from -1..1 to 0..1.
        // An angle of 0 is stored as (255, 128, 128, 255).
        const std::vector<int> expected = {channel(0.5f + 0.5f * std::cos(a)), channel(0.5f - 0.5f * std::sin(a)),
                                           channel(0.5f + 0.5f * std::sin(a)), channel(0.5f + 0.5f * std::cos(a))};
        ASSERT_EQ(std::vector<int>(p, p + 4), expected) << "pixel " << i;
    }
}

TEST_F(BuiltinTexturesRecording, DitherMaskCoversOneMoreTexelPerSliceButNeverHalf)
{
    Texture3D* mask = GetBuiltinDitherMaskTexture();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetDepth(), 16);
    EXPECT_EQ(mask->GetFilterMode(), kTexFilterNearest);
    // Each slice has 16 one-byte texels, and the count of 8 is left out: slice 0 covers none,
    // slice 7 covers 7, slice 8 covers 9 and slice 15 covers all 16.
    for (int slice = 0; slice < 16; ++slice)
    {
        int covered = 0;
        for (int j = 0; j < 16; ++j)
            covered += mask->GetImageData()[slice * 16 + j] == 255;
        EXPECT_EQ(covered, slice < 8 ? slice : slice + 1) << slice;
    }
}

TEST_F(BuiltinTexturesRecording, DefaultsPerDimensionAndTheBoundEnvironments)
{
    EXPECT_NE(GetBuiltinDefaultTextureID(2), 0u);
    // Two dimensions share one texture here, while 0 and 9 have no default and answer 0.
    EXPECT_EQ(GetBuiltinDefaultTextureID(5), GetBuiltinDefaultTextureID(2));
    EXPECT_NE(GetBuiltinDefaultTextureID(3), 0u);
    EXPECT_NE(GetBuiltinDefaultTextureID(4), 0u);
    EXPECT_EQ(GetBuiltinDefaultTextureID(0), 0u);
    EXPECT_EQ(GetBuiltinDefaultTextureID(9), 0u);
    EXPECT_EQ(GetBuiltinBlackTextureID(), GetBuiltinBlackTexture()->GetTextureID());

    const BuiltinShaderParamValues& values = TestDevice().GetBuiltinParamValues();
    const char* const names[] = {"white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump",
                                 "lightmap", "ruvov_Lightmap", "ruvov_LightmapInd", "ruvov_LightmapThird",
                                 "_DitherMaskLOD", "ruvov_RandomRotation16"};
    // The names are listed in index order, and the array needs an entry for each index below
    // kShaderTexEnvBuiltinCount.
    for (int i = 0; i < kShaderTexEnvBuiltinCount; ++i)
        EXPECT_STREQ(GetBuiltinTexEnvParamName(i), names[i]);
    EXPECT_EQ(BoundTexture(0), GetBuiltinWhiteTexture());
    // Both spellings lead to the same texture object, not to two equal ones.
    EXPECT_EQ(BoundTexture(3), BoundTexture(4));
    for (int i = 8; i < 12; ++i)
        EXPECT_EQ(BoundTexture(i), GetBuiltinBlackTexture());
    EXPECT_EQ(values.GetTexEnvParam(12).GetTexture(), static_cast<TexEnvTexture*>(GetBuiltinDitherMaskTexture()));
    EXPECT_EQ(BoundTexture(13), GetBuiltinRandomRotationTexture());
    // For the indexes checked, the texel size of environments up to 11 sits at 85 plus the index,
    // so 11 is at 96 and the ramp, 5, is at 90. The last two are at 87 plus the index: 12 is at 99
    // and 13 at 100.
    EXPECT_STREQ(GetBuiltinVectorParamName(85), "white_TexelSize");
    EXPECT_STREQ(GetBuiltinVectorParamName(96), "ruvov_LightmapThird_TexelSize");
    EXPECT_STREQ(GetBuiltinVectorParamName(99), "_DitherMaskLOD_TexelSize");
    EXPECT_STREQ(GetBuiltinVectorParamName(100), "ruvov_RandomRotation16_TexelSize");
    // The layout is (1 / width, 1 / height, width, height), here for a 4 x 4 texture.
    EXPECT_EQ(values.GetVectorParam(85), (Vector4f{0.25f, 0.25f, 4, 4}));
    EXPECT_EQ(values.GetVectorParam(90).z, 256.0f); // grayscaleRamp
    EXPECT_EQ(values.GetVectorParam(100), (Vector4f{1 / 16.0f, 1 / 16.0f, 16, 16}));

    // The grey cube: six faces of (128, 128, 128, 128), clamped.
    bool sawCube = false;
    // The record may hold uploads of other cubes, so the right one is found by its texture ID; the
    // flag catches the case where there is none.
    for (const UploadCube& upload : TestDevice().cubeUploads)
        if (upload.texture == GetBuiltinDefaultTextureID(4))
        {
            sawCube = true;
            // Six faces of one four-byte pixel make 24 bytes.
            EXPECT_EQ(upload.bytes, std::vector<uint8_t>(24, 128));
        }
    EXPECT_TRUE(sawCube);
}
