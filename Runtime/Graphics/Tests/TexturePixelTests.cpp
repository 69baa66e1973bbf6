/*
 * Exercises reading, writing, sampling and encoding pixels of 2D textures, creating them through
 * the scripting entry point, and binding a render texture to the global property sheet. Refusals
 * are written as tables that pair a call or its parameters with a log message, and each entry runs
 * under its own log capture so that messages do not mix. Textures from the local helper have no
 * pixel data until InitTexture runs, so it also serves the tests for missing data.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/ImageDecoding.h"
#include "Runtime/Image/Testing/CodecTestFiles.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Shaders/PropertySheet.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The name matters because several messages quote it. No size or pixels are given here.
Texture2D* ProducePixelTexture(const char* name)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    texture->SetName(name);
    return texture;
}
} // namespace

TEST(TexturePixels, BlockCallsRefuseWithTheirMessages)
{
    // Neither empty nor hidden gets InitTexture. As hidden still reports that it is not readable,
    // that check comes before the one for missing data.
    Texture2D* empty = ProducePixelTexture("empty");
    Texture2D* hidden = ProducePixelTexture("hidden");
    hidden->SetIsReadable(false);
    Texture2D* plain = ProducePixelTexture("plain");
    ASSERT_TRUE(plain->InitTexture(4, 4, kTexFormatRGBA32, 0, 1));
    ColorRGBAf colors[4] = {};
    const std::string notReadable = "Texture 'hidden' is not readable, the texture memory can not be accessed from "
                                    "scripts. You can make the texture readable in the Texture Import Settings.";
    struct Case
    {
        std::function<void()> call;
        std::string message;
    };
    // SetPixels takes the colour count as fifth argument and the level as seventh, while GetPixels
    // takes the level fifth. With one image the valid range prints as 0 - 0, so both 1 and -1 are
    // refused. In the last entry 3 x 3 needs 9 colours and only 4 are announced.
    const Case cases[] = {
        {[&] { empty->SetPixels(0, 0, 1, 1, 1, colors); }, "Texture 'empty' has no data"},
        {[&] { EXPECT_FALSE(hidden->GetPixels(0, 0, 1, 1, 0, colors)); }, notReadable},
        {[&] { EXPECT_FALSE(plain->GetPixels(0, 0, 1, 1, 1, colors)); }, "Invalid mip level"},
        {[&] { plain->SetPixels(0, 0, 1, 1, 1, colors, 0, 1); },
         "SetPixels called on an undefined image (valid values are 0 - 0"},
        {[&] { EXPECT_FALSE(plain->GetPixels(0, 0, 1, 1, 0, colors, -1)); },
         "GetPixels called on an undefined image (valid values are 0 - 0"},
        {[&] { EXPECT_EQ(plain->GetPixelBilinear(1, 0, 0), (ColorRGBAf{1, 1, 1, 1})); },
         "GetPixelBilinear called on an undefined image (valid values are 0 - 0"},
        {[&] { EXPECT_EQ(empty->GetPixelBilinear(0, 0, 0), (ColorRGBAf{1, 1, 1, 1})); },
         "Texture 'empty' has no data"},
        {[&] { plain->SetPixels(0, 0, 3, 3, 4, colors); }, "Array size must be at least width*height"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.call();
        EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
        // Exactly one message in all: a call stops at its first failed check.
        EXPECT_EQ(log.Count(), 1u) << c.message;
    }
    // Empty blocks do nothing and succeed.
    LogCapture log;
    // The zero width or height is noticed before the missing data, hence no message from a texture
    // that has none.
    empty->SetPixels(0, 0, 0, 1, 0, colors);
    EXPECT_TRUE(empty->GetPixels(0, 0, 1, 0, 0, colors));
    EXPECT_TRUE(log.Empty());
}

TEST(TexturePixels, BlocksGoToTheirLevelAndImage)
{
    Texture2D* texture = ProducePixelTexture("levels");
    ASSERT_TRUE(texture->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps, 1));
    const ColorRGBAf red[4] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    // Level 1 of a 4 x 4 texture is 2 x 2, so four colours fill it.
    texture->SetPixels(0, 0, 2, 2, 4, red, 1);
    ColorRGBAf read[4];
    ASSERT_TRUE(texture->GetPixels(0, 0, 2, 2, 1, read));
    EXPECT_EQ(read[3], (ColorRGBAf{1, 0, 0, 1}));
    // Level 0 still holds the fill of a new texture.
    ASSERT_TRUE(texture->GetPixels(0, 0, 1, 1, 0, read));
    EXPECT_EQ(read[0].r, 0xCD / 255.0f);
    // Level 1 starts right after the 4 x 4 level 0.
    EXPECT_EQ(texture->GetRawImageData()[64], 255);
}

TEST(TexturePixels, BilinearFollowsTheWrapMode)
{
    Texture2D* texture = ProducePixelTexture("wrap");
    ASSERT_TRUE(texture->InitTexture(2, 1, kTexFormatRGBA32, 0, 1));
    const ColorRGBAf pixels[2] = {{0, 0, 0, 0}, {1, 1, 1, 1}};
    texture->SetPixels(0, 0, 2, 1, 2, pixels);
    texture->GetSettings().m_WrapMode = kTexWrapRepeat;
    // With two texels, u = 0.75 lands at 1.5, halfway between texel 1 (white) and its right
    // neighbour. Repeat takes texel 0 (black) for it, giving (1 + 0) / 2 = 0.5; clamp stays on
    // texel 1 and gives 1.
    EXPECT_NEAR(texture->GetPixelBilinear(0, 0.75f, 0).r, 0.5f, 1e-6);
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    EXPECT_NEAR(texture->GetPixelBilinear(0, 0.75f, 0).r, 1.0f, 1e-6);
}

TEST(TexturePixels, EncodeToWritesFilesOrSaysWhyNot)
{
    Texture2D* texture = ProducePixelTexture("encode");
    ASSERT_TRUE(texture->InitTexture(3, 2, kTexFormatRGB24, 0, 1));
    std::memset(texture->GetRawImageData(), 0x40, 3 * 2 * 3);
    DynamicArray<uint8_t> png, jpg;
    ASSERT_TRUE(texture->EncodeToPNG(png));
    ImageDecodeCapture capture;
    ASSERT_TRUE(DecodePNGImage(png.data(), png.size(), false, capture));
    EXPECT_EQ(capture.image.GetRowPtr(1)[1], 0x40);
    ASSERT_TRUE(texture->EncodeTo(jpg, 1, 90));
    // JPEG data opens with the marker bytes 0xFF 0xD8.
    EXPECT_EQ(jpg[0], 0xFF);

    struct Case
    {
        int format;
        bool withData;
        const char* message;
    };
    // The first texture has pixels in a format the encoder does not take; the second never gets
    // pixels, so there is no image to encode.
    const Case cases[] = {
        {kTexFormatPVRTC_RGB4, true, "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"},
        {kTexFormatRGBA32, false, "Unable to retrieve image reference"},
    };
    for (const Case& c : cases)
    {
        Texture2D* refused = ProducePixelTexture("refused");
        if (c.withData)
        {
            ASSERT_TRUE(refused->InitTexture(8, 8, c.format, 0, 1));
        }
        LogCapture log;
        DynamicArray<uint8_t> out;
        EXPECT_FALSE(refused->EncodeTo(out, 0));
        EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
    }
}

TEST(TexturePixels, RenderTextureBindsToTheGlobalSheetWithIdentityMatrix)
{
    auto* texture =
        static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, 0, kMemTexture, kCreateObjectDefault));
    ZudadoDor::StartUp();
    const FastPropertyName name("_GrabTexture");
    ZudadoDor::TexEnv* env = ZudadoDor::GetGlobalPropertySheet()->SetTexture(name, nullptr);
    ASSERT_NE(env, nullptr);
    // Scale and offset are moved off identity first, so the checks below show that binding resets
    // them.
    env->SetScale(2, 3);
    env->SetOffset(0.5f, 0.5f);
    ZudadoDor::TexEnv* bound = texture->SetGlobalShaderProperty(name);
    ASSERT_EQ(bound, env);
    EXPECT_EQ(bound->GetTexture(), static_cast<TexEnvTexture*>(texture));
    EXPECT_EQ(bound->GetScaleOffset()[0], 1.0f);
    EXPECT_EQ(bound->GetScaleOffset()[2], 0.0f);
    EXPECT_TRUE(bound->GetMatrix().IsIdentity());
    EXPECT_FALSE(bound->GetMatrixName().IsValid());
    // The sheet is global, so the entry is emptied to keep the texture from staying bound after
    // this test.
    ZudadoDor::GetGlobalPropertySheet()->SetTexture(name, nullptr);
}

TEST(TexturePixels, ScriptConstructorRefusesBadParametersLeavingNothing)
{
    struct Case
    {
        int width, height, format;
        const char* message;
    };
    const Case cases[] = {
        {10001, 4, kTexFormatARGB32, "Texture has out of range width / height"},
        {4, -1, kTexFormatARGB32, "Texture has out of range width / height"},
        {4, 4, 15, "TextureFormat is invalid!"},
    };
    for (const Case& c : cases)
    {
        std::vector<Object*> before;
        // Counted on both sides of the call to show that a refusal leaves no half-made texture
        // behind.
        Object::FindObjectsOfType(Texture2D::kClassID, &before, false);
        LogCapture log;
        EXPECT_EQ(CreateTexture2DForScript(c.width, c.height, c.format, true, false, 0), nullptr);
        EXPECT_EQ(log.CountContaining(c.message), 1u) << c.message;
        std::vector<Object*> after;
        Object::FindObjectsOfType(Texture2D::kClassID, &after, false);
        EXPECT_EQ(after.size(), before.size());
    }
    // The fourth argument asks for mip levels, the fifth for linear data: false stores colour
    // space 1, true stores 0.
    Texture2D* made = CreateTexture2DForScript(8, 4, kTexFormatARGB32, true, false, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsReadable());
    EXPECT_TRUE(made->HasMipMap());
    EXPECT_EQ(made->GetStoredColorSpace(), 1);
    Texture2D* linear = CreateTexture2DForScript(2, 2, kTexFormatRGB24, false, true, 0);
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->GetStoredColorSpace(), 0);
    DestroySingleObject(made);
    DestroySingleObject(linear);
}

TEST(TexturePixels, ScriptTexturesAreMadeWhenThePlayerHasNoDevice)
{
    GfxDevice* previous = GetGfxDevice();
    SetGfxDevice(nullptr);
    Texture2D* made = CreateTexture2DForScript(16, 4, kTexFormatARGB32, true, false, 0);
    // Restored ahead of the assertions, because a failed ASSERT_NE returns at once and would leave
    // later tests without a device.
    SetGfxDevice(previous);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDataWidth(), 16);
    DestroySingleObject(made);
}
