// Textures through their script face on the recording device: creation and
// its refusal, pixel blocks and mip levels, readability, the PNG file
// decoded by libpng, and the render texture's setters.
#include <png.h>
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/QualitySettings.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

// Fixture for the texture tests: a recording device stands in for the graphics hardware, and the
// screen's readability is put back after each test.
class TextureBindings : public RenderingTest
{
protected:
    void TearDown() override
    {
        RenderingTest::TearDown();
        // The refusal is kept in runtime state, not in the fixture, so a test that sets it would
        // otherwise leave ReadPixels refused for the tests after it. Where nothing was refused
        // this call does nothing.
        SetScreenReadable(true);
    }
    // Must come before services, which holds a reference to it and is destroyed first.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
};

// Makes colours that tell their own index: element i has red i/255 and green 1 - i/255, with blue
// and alpha fixed. Counts up to 256 keep red and green within 0 and 1, and the alpha of 1 means
// that no element equals the default colour.
System::ArrayOf<S::Color> Gradient(int count)
{
    auto colors = System::ArrayOf<S::Color>::New(size_t(count));
    for (int i = 0; i < count; ++i)
        colors[size_t(i)] = S::Color(float(i) / 255.0f, 1.0f - float(i) / 255.0f, 0.5f, 1.0f);
    return colors;
}

// Holds the texture's name, so it matches only after the test has called SetName("Sign").
const char* const kNotReadable =
    "DivivUvozev.RorodOzorirozo: Texture 'Sign' is not readable, the texture memory can not be accessed from "
    "scripts. You can make the texture readable in the Texture Import Settings.";
} // namespace

TEST_F(TextureBindings, ConstructorMakesAReadableTextureOrRefuses)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(4, 4);
    EXPECT_EQ(texture->format(), S::TextureFormat::ARGB32);
    EXPECT_EQ(texture->width(), 4);
    Texture2D& engine = ScriptingObjectToTexture2DChecked(texture.Get());
    EXPECT_TRUE(engine.IsReadable());
    EXPECT_TRUE(engine.HasMipMap());
    EXPECT_EQ(engine.GetStoredColorSpace(), 1);

    Ref<S::Texture2D> refused;
    // A size out of range is reported twice: the reason goes to the console and the script gets
    // the general exception.
    EXPECT_EQ(Raised([&] { refused = S::Texture2D::New(20000, 4); }),
              "DivivUvozev.RorodOzorirozo: Failed to create texture because of invalid parameters.");
    EXPECT_EQ(ConsoleCount("Texture has out of range width / height"), 1u);
    // A number outside the known formats is cast on purpose; it ends in the same exception as a
    // bad size.
    EXPECT_EQ(Raised([] { S::Texture2D::New(4, 4, S::TextureFormat(99), false); }),
              "DivivUvozev.RorodOzorirozo: Failed to create texture because of invalid parameters.");
    // A width of zero, unlike one of 20000, raises nothing.
    EXPECT_EQ(Raised([] { S::Texture2D::New(0, 4); }), "");

    // Width and height belong to the texture; a plain texture cannot be resized.
    EXPECT_EQ(Raised([&] { texture->set_width(8); }), "System.Exception: not implemented");
}

TEST_F(TextureBindings, PixelBlocksFollowTheMipLevels)
{
    // The levels are 16 x 4, 8 x 2, 4 x 1, 2 x 1 and 1 x 1: five of them, numbered 0 to 4.
    Ref<S::Texture2D> texture = S::Texture2D::New(16, 4, S::TextureFormat::RGBA32, true);
    texture->SetPixels(Gradient(64));
    const System::ArrayOf<S::Color> all = texture->GetPixels();
    ASSERT_EQ(all.Length(), 64u);
    // Element 63 is the last pixel, at (15, 3): red is 63/255 and green 1 - 63/255 = 192/255.
    EXPECT_NEAR(all[63].r, 63.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(all[63].g, 192.0f / 255.0f, 1e-6f);

    // Covers x 1 to 2 and y 1 to 2, so pixel 63 at (15, 3) keeps its first colour for the check at
    // the end.
    texture->SetPixels(1, 1, 2, 2, Gradient(4));
    const System::ArrayOf<S::Color> block = texture->GetPixels(1, 1, 2, 2);
    ASSERT_EQ(block.Length(), 4u);
    EXPECT_NEAR(block[3].r, 3.0f / 255.0f, 1e-6f);

    EXPECT_EQ(texture->GetPixels(3).Length(), 2u);  // 2 x 1, the height floored at 1
    // Level 5 is one past the last. The read fails and logs, yet an array of one element comes
    // back, since 16 and 4 halved five times are both floored at 1.
    EXPECT_EQ(texture->GetPixels(5).Length(), 1u);
    EXPECT_EQ(ConsoleCount("Invalid mip level"), 1u);

    // The level is tested before the array is looked at, so these 64 default colours are not
    // written.
    texture->SetPixels32(System::ArrayOf<S::Color32>::New(64), -1);
    EXPECT_EQ(ConsoleCount("SetPixels32 failed: invalid miplevel, must be between 0 and 5"), 1u);
    // A block of 4 x 4 needs 16 colours; 3 are refused before a pixel changes.
    texture->SetPixels(0, 0, 4, 4, Gradient(3));
    EXPECT_EQ(ConsoleCount("Array size must be at least width*height"), 1u);
    EXPECT_NEAR(texture->GetPixels()[63].r, 63.0f / 255.0f, 1e-6f);  // unchanged
}

TEST_F(TextureBindings, BadBlockSizesAreRefusedBeforeAnyArray)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(8, 8);
    EXPECT_EQ(texture->GetPixels(0, 0, -1, 4).Length(), 0u);
    // The product of the two sides is positive, 2^32, and would wrap to 0 in 32 bits. The sides
    // are therefore tested one by one, and this call logs the same message as the one before it.
    EXPECT_EQ(texture->GetPixels(0, 0, -65536, -65536).Length(), 0u);
    EXPECT_EQ(ConsoleCount("Width and height must be positive"), 2u);
    // 2^40 pixels against the 64 the texture has: refused by the count, before memory for them is
    // asked for.
    EXPECT_EQ(texture->GetPixels(0, 0, 1 << 20, 1 << 20).Length(), 0u);
    EXPECT_EQ(ConsoleCount("Texture rectangle is out of bounds"), 1u);
}

// A read that fails (a bad mip level, a block off the texture) still
// answers its array, every colour the default, even where the memory last
// held pixels.
TEST_F(TextureBindings, AFailedPixelReadAnswersDefaultColours)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(8, 8, S::TextureFormat::RGBA32, true);
    texture->SetPixels(Gradient(64));
    // True when all four channels of every element are zero. A gradient never passes, because its
    // alpha is 1.
    const auto allDefault = [](const System::ArrayOf<S::Color>& colors) {
        for (size_t i = 0; i < colors.Length(); ++i)
            if (colors[i].r != 0 || colors[i].g != 0 || colors[i].b != 0 || colors[i].a != 0)
                return false;
        return true;
    };
    // Repeated so that a failed read has several chances to be given memory that has just held a
    // gradient.
    for (int pass = 0; pass < 3; ++pass)
    {
        ASSERT_FALSE(allDefault(texture->GetPixels()));  // freed at once: its block is free for the next
        // An 8 x 8 texture has levels 0 to 3. The block's 64 pixels pass the size check of the
        // binding, so it is the read itself that fails on level 9.
        const System::ArrayOf<S::Color> badLevel = texture->GetPixels(0, 0, 8, 8, 9);
        ASSERT_EQ(badLevel.Length(), 64u);
        EXPECT_TRUE(allDefault(badLevel)) << "pass " << pass;
        ASSERT_FALSE(allDefault(texture->GetPixels()));
        // Reaches from (4, 4) to (12, 12) and so leaves the texture, though its 64 pixels are no
        // more than the texture has. The count check lets it through and the read refuses it.
        const System::ArrayOf<S::Color> offTexture = texture->GetPixels(4, 4, 8, 8);
        ASSERT_EQ(offTexture.Length(), 64u);
        EXPECT_TRUE(allDefault(offTexture)) << "pass " << pass;
    }
    // One message per pass, from the bad level; the block off the texture does not log this text.
    EXPECT_EQ(ConsoleCount("Invalid mip level"), 3u);
}

TEST_F(TextureBindings, UnreadableTexturesRaise)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(4, 4);
    ScriptingObjectToTexture2DChecked(texture.Get()).SetName("Sign");
    // The second argument gives up the CPU copy. This call still succeeds, because readability is
    // checked before it is taken away; the Apply at the end of the test raises.
    texture->Apply(true, true);
    EXPECT_FALSE(ScriptingObjectToTexture2DChecked(texture.Get()).IsReadable());
    EXPECT_EQ(Raised([&] { texture->GetPixels(); }), kNotReadable);
    EXPECT_EQ(Raised([&] { texture->SetPixels(Gradient(16)); }), kNotReadable);
    EXPECT_EQ(Raised([&] { texture->EncodeToPNG(); }), kNotReadable);
    EXPECT_EQ(Raised([&] { texture->Apply(); }), kNotReadable);
}

TEST_F(TextureBindings, ReadPixelsIsRefusedWhileTheScreenIsNotReadable)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(4, 4);
    SetScreenReadable(false);
    // The texture is readable, so the first check passes and it is the screen's refusal that
    // raises.
    EXPECT_EQ(Raised([&] { texture->ReadPixels(S::Rect(0, 0, 4, 4), 0, 0); }),
              "System.Security.SecurityException: Reading from the screen is not allowed when you have used a "
              "downloaded texture without proper crossdomain.xml authorization");
}

TEST_F(TextureBindings, EncodeToPNGWritesAFileLibpngReadsBack)
{
    Ref<S::Texture2D> texture = S::Texture2D::New(8, 2, S::TextureFormat::RGBA32, false);
    texture->SetPixels(Gradient(16));
    texture->Apply();
    const System::ArrayOf<uint8_t> file = texture->EncodeToPNG();
    ASSERT_FALSE(file.IsNull());

    png_image image{};
    // libpng's simplified reader checks this field, so it must be set before the read begins.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.begin(), file.Length())) << image.message;
    // Set between the two read calls: beginning the read fills in the file's own format, and
    // finishing it converts to the one asked for here. PNG_IMAGE_SIZE below depends on it too.
    image.format = PNG_FORMAT_RGBA;
    EXPECT_EQ(image.width, 8u);
    EXPECT_EQ(image.height, 2u);
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
    // The file's first row is the texture's top row (pixels 8..15).
    EXPECT_EQ(pixels[0], 8);
    // Pixel 8 of the gradient has green 1 - 8/255 = 247/255; its blue of 0.5 is 127.5 in bytes and
    // is rounded up to 128.
    EXPECT_EQ(pixels[1], 247);
    EXPECT_EQ(pixels[2], 128);
    EXPECT_EQ(pixels[3], 255);
    // A row is 8 pixels of 4 bytes, so byte 32 is the red of the second row's first pixel.
    EXPECT_EQ(pixels[8 * 4], 0);  // second row: pixel 0

    // A compressed format is not an exception: the answer is a null array and a console message.
    Ref<S::Texture2D> compressed = S::Texture2D::New(4, 4, S::TextureFormat::DXT1, false);
    EXPECT_TRUE(compressed->EncodeToPNG().IsNull());
    EXPECT_EQ(ConsoleCount("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"), 1u);
}

TEST_F(TextureBindings, RenderTextureTakesItsSettingsBeforeItHasSurfaces)
{
    Ref<S::RenderTexture> target = S::RenderTexture::New(64, 32, 24, S::RenderTextureFormat::ARGB32);
    RenderTexture& engine = ScriptingObjectToRenderTextureChecked(target.Get());
    EXPECT_EQ(target->width(), 64);
    EXPECT_EQ(target->height(), 32);
    // Through the base class the calls must still find the render texture's width. On a Texture2D
    // the same setter raises "not implemented".
    Ref<S::Texture> asTexture = target;
    EXPECT_EQ(asTexture->width(), 64);
    asTexture->set_width(16);  // reaches the render texture's own
    EXPECT_EQ(engine.GetDataWidth(), 16);
    // Depth bits against the stored format, with values on both sides of each limit: below 1 gives
    // 0, 1 to 16 gives 1, and anything above gives 2.
    struct Case
    {
        int bits, format;
    };
    for (const Case c : {Case{24, 2}, Case{17, 2}, Case{16, 1}, Case{1, 1}, Case{0, 0}, Case{-5, 0}})
    {
        target->set_depth(c.bits);
        EXPECT_EQ(engine.GetDepthFormat(), c.format) << c.bits;
    }
    EXPECT_EQ(S::QualitySettings::activeColorSpace(), S::ColorSpace::Gamma);
}
} // namespace RenderingTests
