#include "Platform/ProceduralTextureKit/Engine.h"
#include "Platform/ProceduralTextureKit/Linker.h"
#include "Platform/ProceduralTextureKit/Testing/KitFixtures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Substance/LinkedSubstanceHandle.h"
#include "Runtime/Substance/SubstanceSystem.h"
#include "Runtime/Substance/Tests/SubstanceTestDevice.h"
#include "Runtime/Substance/Tests/SubstanceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
namespace ptk = ProceduralTextureKit;
using PM = ProceduralMaterial;

constexpr unsigned kImageIndex = 3;

// A readable 4 x 2 RGBA texture whose pixel i is (i, 10 + i, 20 + i, 30 + i), row 0 first.
Texture2D& InputTexture()
{
    Texture2D& texture = ProduceSubstanceObject<Texture2D>("Input");
    EXPECT_TRUE(texture.InitTexture(4, 2, kTexFormatRGBA32, 0));
    // All 32 channel values differ, pixel 5 being (5, 15, 25, 35), so a swapped channel, pixel or
    // row cannot go unnoticed.
    std::vector<ColorRGBA32> pixels;
    for (int i = 0; i < 8; ++i)
        pixels.push_back(ColorRGBA32(std::uint8_t(i), std::uint8_t(10 + i), std::uint8_t(20 + i), std::uint8_t(30 + i)));
    texture.SetPixels32(0, pixels.data(), 8);
    return texture;
}

// The texture's pixels as the kit gets them: rows bottom first.
std::vector<std::uint8_t> FlippedRGBA(int channels)
{
    std::vector<std::uint8_t> bytes;
    // Row 1 comes first, so the result starts with pixel 4: (4, 14, 24, 34).
    for (int row : {1, 0})
        for (int x = 0; x < 4; ++x)
        {
            const int i = row * 4 + x;
            const std::uint8_t rgba[4] = {std::uint8_t(i), std::uint8_t(10 + i), std::uint8_t(20 + i), std::uint8_t(30 + i)};
            // With 3 channels the alpha is left out of each pixel and the next pixel follows at
            // once, without padding.
            bytes.insert(bytes.end(), rgba, rgba + channels);
        }
    return bytes;
}

PM& ImageMaterial(Texture2D* texture)
{
    // A plain colour input stands before the image, so the image's index, 3, differs from its
    // place in the input list.
    SubstanceInput tint = MakeInput("tint", KitTesting::kColorInput, 2);
    tint.internalType = int(ptk::kInputFloat4);
    SubstanceInput image = MakeInput("image", KitTesting::kImageInput, kImageIndex);
    image.internalType = kSubstanceInputTypeImage;
    // A null texture is allowed and stands for an input with nothing assigned.
    image.value.texture = PPtr<Texture2D>(texture);
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(3).Bytes(), "Images");
    return MakeMaterial(&package, {&MakeOutputTexture(KitTesting::kTintOutput)}, {tint, image});
}

// The two extra bytes, 7 and 5, are arbitrary non-zero values that must turn up again in the
// descriptor. Everything else, the pixel pointer included, starts at zero.
ptk::TextureInput Request(std::uint32_t width, std::uint32_t height, int format)
{
    ptk::TextureInput request{};
    request.requestedWidth = width;
    request.requestedHeight = height;
    request.requestedPixelFormat = std::int8_t(format);
    request.requestedByte = 7;
    request.reserved11 = 5;
    return request;
}

// Returns a reference into the material, so a later request shows through it and it ends with the
// material. If no image entry exists yet, at() throws.
const ptk::TextureInput& Descriptor(const PM& material) { return material.GetInputImages().at(0).descriptor; }
} // namespace

TEST(ProceduralTextureInputs, EachFormatHandsTheKitTheFlippedTextureInItsSampleSize)
{
    struct Case
    {
        int kitFormat;
        int channels;
        bool wide;
    };
    // Formats 0 and 8 take 8-bit samples and 16 and 24 take 16-bit ones; 8 and 24 drop the alpha.
    const Case cases[] = {{0, 4, false}, {8, 3, false}, {16, 4, true}, {24, 3, true}};
    Texture2D& texture = InputTexture();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kitFormat);
        PM& material = ImageMaterial(&texture);
        LogCapture log;
        material.ApplyTextureInput(kImageIndex, Request(4, 2, c.kitFormat));
        EXPECT_TRUE(log.Empty()) << log.Text();
        const ptk::TextureInput& given = Descriptor(material);
        EXPECT_EQ(given.width, 4);
        EXPECT_EQ(given.height, 2);
        EXPECT_EQ(given.pixelFormat, c.kitFormat);
        EXPECT_EQ(given.zero, 0);
        EXPECT_EQ(given.requestedExtra, 7);
        EXPECT_EQ(given.reserved11, 5);
        ASSERT_NE(given.pixels, nullptr);
        const std::vector<std::uint8_t> expected = FlippedRGBA(c.channels);
        if (c.wide)
        {
            const auto* samples = static_cast<const std::uint16_t*>(given.pixels);
            ASSERT_EQ(expected.size(), std::size_t(8 * c.channels)); // 64 bytes of samples for 16, 48 for 24
            // Widening multiplies by 257, which maps the 8-bit range exactly onto the 16-bit one:
            // 0 stays 0, 4 becomes 1028 and 255 becomes 65535.
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(samples[i], expected[i] * 257) << i;
        }
        else
            EXPECT_EQ(std::memcmp(given.pixels, expected.data(), expected.size()), 0);
        // Each format gets a new material, so no buffer from the previous format can be reused.
        // The descriptor reference taken above is invalid from here on.
        DestroySingleObject(&material);
    }
}

TEST(ProceduralTextureInputs, WithoutATextureTheKitGetsTransparentBlack)
{
    PM& material = ImageMaterial(nullptr);
    material.ApplyTextureInput(kImageIndex, Request(4, 2, 0));
    const auto* pixels = static_cast<const std::uint8_t*>(Descriptor(material).pixels);
    // Even with no texture assigned the kit is given a real buffer, here 4 x 2 x 4 = 32 zero
    // bytes.
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(pixels, pixels + 32), std::vector<std::uint8_t>(32, 0));
}

TEST(ProceduralTextureInputs, ATextureWithoutPixelsGivesOpaqueRedAndSaysWhy)
{
    // InitTexture is never called on this texture, so the object exists but has no pixels to read.
    // That is a different case from a null reference: it logs and gives red instead of zeros.
    Texture2D& empty = ProduceSubstanceObject<Texture2D>("Empty");
    PM& material = ImageMaterial(&empty);
    LogCapture log;
    material.ApplyTextureInput(kImageIndex, Request(2, 2, 0));
    EXPECT_TRUE(LoggedText(log, "Incorrect ProceduralMaterial input"));
    EXPECT_TRUE(LoggedText(log, "ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport"));
    const auto* pixels = static_cast<const std::uint8_t*>(Descriptor(material).pixels);
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::vector<std::uint8_t>(pixels + 4 * i, pixels + 4 * i + 4), (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

TEST(ProceduralTextureInputs, ARepeatedRequestReusesTheImageButReadsTheTextureAgain)
{
    Texture2D& texture = InputTexture();
    PM& material = ImageMaterial(&texture);
    material.ApplyTextureInput(kImageIndex, Request(4, 2, 16));
    // Kept only to compare addresses and to see the new contents after a second request of the
    // same size and format.
    const void* buffer = Descriptor(material).pixels;
    std::vector<ColorRGBA32> white(8, ColorRGBA32(255, 255, 255, 255));
    texture.SetPixels32(0, white.data(), 8);
    material.ApplyTextureInput(kImageIndex, Request(4, 2, 16));
    EXPECT_EQ(Descriptor(material).pixels, buffer);
    // The texture is now white, and 255 x 257 = 65535, so the buffer was filled again and not just
    // handed back.
    EXPECT_EQ(static_cast<const std::uint16_t*>(buffer)[0], 65535);

    material.ApplyTextureInput(kImageIndex, Request(8, 4, 0)); // another size: shaped anew
    // The descriptor follows the requested size, not the texture's own 4 x 2. The old buffer
    // pointer must not be read after this request.
    EXPECT_EQ(Descriptor(material).width, 8);
    EXPECT_NE(Descriptor(material).pixels, nullptr);
}

TEST(ProceduralTextureInputs, BadRequestsAreRefusedWithTheirMessages)
{
    PM& material = ImageMaterial(nullptr);
    material.ApplyTextureInput(kImageIndex, Request(4, 2, 0));
    // A copy rather than a reference, so it still holds the accepted request's values when the
    // refused one is compared with it.
    const ptk::TextureInput before = Descriptor(material);
    {
        LogCapture log;
        material.ApplyTextureInput(kImageIndex, Request(4, 2, 2));
        EXPECT_TRUE(LoggedText(log, "Failed to push Substance texture input : unsupported format"));
        EXPECT_EQ(std::memcmp(&Descriptor(material), &before, sizeof(before)), 0);
    }
    {
        LogCapture log;
        // The material has inputs with indices 2 and 3 only, so 9 matches none.
        material.ApplyTextureInput(9, Request(4, 2, 0));
        EXPECT_EQ(log.CountContaining("Failed to push Substance texture input"), 1u);
    }
    {
        // A size whose 16-bit samples cannot be counted allocates nothing.
        LogCapture log;
        // The pixel count alone still fits in 64 bits, but four channels of two bytes multiply it
        // by 8, which does not.
        material.ApplyTextureInput(kImageIndex, Request(0xFFFFFFFFu, 0xFFFFFFFFu, 16));
        EXPECT_TRUE(LoggedText(log, "Could not allocate memory for textureInput.buffer (ApplyTextureInput)"));
        // The image of the earlier good request is gone too: neither the descriptor nor the
        // material keeps a buffer of the wrong size.
        EXPECT_EQ(Descriptor(material).pixels, nullptr);
        EXPECT_EQ(material.GetInputImages()[0].buffer, nullptr);
    }
}

TEST(ProceduralTextureInputs, TheWorkerRendersAnImageInputIntoTheTintOutput)
{
    SubstanceSystem& system = *GetSubstanceSystem();
    SubstanceArchive& package = MakeArchive(KitTesting::StandardPackage(3).Bytes());
    Texture2D& texture = ProduceSubstanceObject<Texture2D>("Input8");
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatRGBA32, 0));
    std::vector<ColorRGBA32> pixels;
    // The red, green and alpha channels vary over the image, so a wrong row order changes the
    // rendering.
    for (int i = 0; i < 64; ++i)
        pixels.push_back(ColorRGBA32(std::uint8_t(4 * i), std::uint8_t(255 - i), 9, std::uint8_t(200 + i / 2)));
    texture.SetPixels32(0, pixels.data(), 64);

    SubstanceInput image = MakeInput("image", KitTesting::kImageInput, kImageIndex);
    image.internalType = kSubstanceInputTypeImage;
    image.value.texture = PPtr<Texture2D>(&texture);
    ProceduralTexture& output = MakeOutputTexture(KitTesting::kTintOutput, 1, 0, "Tinted");
    PM& material = MakeMaterial(&package, {&output}, {image});
    // Creating the output texture may already have uploaded something, and exactly one upload is
    // expected below.
    Device().uploads.clear();
    LogCapture log;
    system.RequestGeneration(material);
    system.WaitForLoadBatch(nullptr);
    EXPECT_TRUE(log.Empty()) << log.Text();

    std::vector<std::uint8_t> flipped;
    for (int row = 7; row >= 0; --row)
        for (int x = 0; x < 8; ++x)
        {
            const ColorRGBA32& p = pixels[std::size_t(row * 8 + x)];
            flipped.insert(flipped.end(), {p.r, p.g, p.b, p.a});
        }
    const LinkedSubstanceHandle& record = *material.GetLinkedSubstanceHandle();
    ptk::Graph linked;
    // The graph is read after generation because the reference has to be rendered from the data
    // this material was linked to.
    ASSERT_EQ(ptk::ReadGraph(record.linkedData, record.linkedDataSize, ptk::GraphForm::kLinked, linked), ptk::kOK);
    ASSERT_EQ(Device().uploads.size(), 1u);
    const Upload2D& upload = Device().uploads[0];
    // The first 256 bytes are the 8x8 top level at four bytes a pixel.
    EXPECT_EQ(std::vector<std::uint8_t>(upload.bytes.begin(), upload.bytes.begin() + 256),
              KitTesting::ReferenceOutput(linked, output.GetOutputKey(), flipped.data()));
    // Transparent black is what the kit gets without a texture, so test pixels equal to it could
    // not show that the texture was used.
    EXPECT_NE(flipped, std::vector<std::uint8_t>(256, 0));
    // The system is shared by the tests, so the material is taken out of it before the test ends.
    system.RemoveMaterial(material);
}
