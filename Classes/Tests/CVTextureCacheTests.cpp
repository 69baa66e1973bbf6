/*
 * Draws small BGRA images into textures through the video texture cache and checks that every
 * channel and row arrives in place. The GL helpers upload an image whose channel values never
 * overlap, then read the texture back through a framebuffer and compare it pixel by pixel, with
 * tight and with padded source rows. One helper goes through the sampling calls and the other
 * forces each upload path directly. Both need a current headless context first. The remaining
 * tests cover refused arguments and a Metal cache, where the bytes stay in BGRA order.
 */
#include "Classes/CMVideoSampling.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/Metal/MetalConstants.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// A 3 x 2 image with distinct B, G, R, A bytes per pixel and rows of rowBytes.
PixelBufferRef TestImage(std::size_t rowBytes)
{
    // A row needs 3 * 4 = 12 bytes, so rowBytes must be at least 12; with 32 the last 20 bytes of
    // each row are padding that the loop below leaves unwritten.
    PixelBufferRef image = CreatePixelBuffer(3, 2, rowBytes);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
        {
            std::uint8_t* pixel = image->Row(y) + x * 4;
            pixel[0] = std::uint8_t(10 + x);      // B
            pixel[1] = std::uint8_t(20 + y);      // G
            // Blue stays in 10..12, green in 20..21 and red in 30..33, so a swapped channel cannot
            // pass for the right one. Pixel (2, 1) is B 12, G 21, R 33.
            pixel[2] = std::uint8_t(30 + x + y);  // R
            pixel[3] = 255;
        }
    return image;
}

// The texture's pixels as RGBA, its first row first.
std::vector<std::uint8_t> ReadTexture(unsigned texture, int width, int height)
{
    // OpenGL ES has no call that reads a texture back directly, so the texture becomes the colour
    // attachment of a temporary framebuffer.
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    // RGBA rows are a multiple of 4 bytes long, so the default pack alignment adds no gaps and the
    // vector is filled exactly.
    gGL->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    gGL->DeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// Takes a frame through CMVideoSampling on a context of the given version. The context is a local,
// so everything that touches GL has to finish before this returns.
void ExpectUploadKeepsChannelsAndRows(int majorVersion)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(majorVersion, error);
    ASSERT_TRUE(context) << error;
    ASSERT_TRUE(context->MakeCurrent(error)) << error;
    // 12 bytes is a tight row of three pixels; 32 makes the upload step over padding.
    for (std::size_t rowBytes : {std::size_t(12), std::size_t(32)})
    {
        CMVideoSampling sampling;
        CMVideoSamplingInit(sampling);
        ASSERT_TRUE(sampling.cvTextureCache);
        SampleBuffer sample{TestImage(rowBytes), MediaTime::Zero()};
        int width = 0, height = 0;
        const std::uintptr_t texture = CMVideoSamplingTakeFrame(sampling, sample, width, height);
        ASSERT_NE(texture, 0u);
        EXPECT_EQ(width, 3);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(CMVideoSamplingCurrentTexture(sampling), texture);
        // The image's top row lands in texture row 0, which GL treats as the bottom, hence
        // flipped.
        EXPECT_TRUE(RuvovCVTextureIsFlipped(sampling.cvTextureCacheTexture.get()));
        const std::vector<std::uint8_t> rgba = ReadTexture(unsigned(texture), 3, 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
            {
                // The readback is tight whatever rowBytes was. Pixel (2, 1) is at (1 * 3 + 2) * 4
                // = byte 20 and must read 33, 21, 12.
                const std::uint8_t* pixel = rgba.data() + (y * 3 + x) * 4;
                EXPECT_EQ(pixel[0], 30 + x + y) << "R at " << x << "," << y << " rows of " << rowBytes;
                EXPECT_EQ(pixel[1], 20 + y);
                EXPECT_EQ(pixel[2], 10 + x);
            }
        // GL's default minifying filter needs mipmaps, and a texture without them would be
        // incomplete when sampled; GL_LINEAR avoids that.
        GLint filter = 0;
        gGL->BindTexture(GL_TEXTURE_2D, GLuint(texture));
        gGL->GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_LINEAR);
        gGL->BindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
        // Released on each pass while the context is still current, since the next pass
        // initialises a new sampling.
        CMVideoSamplingRelease(sampling);
    }
}

// Every upload path, forced, on tight and padded rows.
void ExpectEveryPathKeepsChannelsAndRows(int majorVersion)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(majorVersion, error);
    ASSERT_TRUE(context) << error;
    ASSERT_TRUE(context->MakeCurrent(error)) << error;
    // Shared by all six uploads, so a path must also work when the buffer still holds an earlier
    // upload's data.
    std::vector<std::uint8_t> scratch;
    for (CVUploadPath path : {CVUploadPath::kBGRA, CVUploadPath::kRepackBGRA, CVUploadPath::kConvertToRGBA})
        for (std::size_t rowBytes : {std::size_t(12), std::size_t(32)})
        {
            GLuint texture = 0;
            gGL->GenTextures(1, &texture);
            gGL->BindTexture(GL_TEXTURE_2D, texture);
            // The upload takes no texture name: it fills whatever is bound to GL_TEXTURE_2D, so
            // the bind above must come first.
            UploadPixelBufferGLES(*TestImage(rowBytes), path, scratch);
            gGL->BindTexture(GL_TEXTURE_2D, 0);
            EXPECT_EQ(gGL->GetError(), GLenum(GL_NO_ERROR));
            const std::vector<std::uint8_t> rgba = ReadTexture(texture, 3, 2);
            gGL->DeleteTextures(1, &texture);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x)
                {
                    const std::uint8_t* pixel = rgba.data() + (y * 3 + x) * 4;
                    EXPECT_EQ(pixel[0], 30 + x + y) << "path " << int(path) << " rows of " << rowBytes;
                    EXPECT_EQ(pixel[1], 20 + y);
                    EXPECT_EQ(pixel[2], 10 + x);
                }
        }
}

TEST(CVTextureCacheMesa, EveryUploadPathKeepsChannelsAndRowsOnGLES2) { ExpectEveryPathKeepsChannelsAndRows(2); }
TEST(CVTextureCacheMesaGLES3, EveryUploadPathKeepsChannelsAndRows) { ExpectEveryPathKeepsChannelsAndRows(3); }

TEST(CVTextureCacheMesa, UploadKeepsChannelsAndRowsOnGLES2) { ExpectUploadKeepsChannelsAndRows(2); }
TEST(CVTextureCacheMesaGLES3, UploadKeepsChannelsAndRows) { ExpectUploadKeepsChannelsAndRows(3); }

TEST(CVTextureCache, NullArgumentsOrAnImageOfAnotherSizeMakeNoTexture)
{
    std::string error;
    auto context = HeadlessContextGLES::Create(2, error);
    ASSERT_TRUE(context) << error;
    ASSERT_TRUE(context->MakeCurrent(error)) << error;
    std::unique_ptr<CVTextureCache> cache = RuvovCreateCVTextureCache();
    ASSERT_TRUE(cache);
    const PixelBufferRef image = TestImage(12);
    EXPECT_EQ(RuvovCreateTextureFromCVTextureCache(nullptr, image, 3, 2), nullptr);
    EXPECT_EQ(RuvovCreateTextureFromCVTextureCache(cache.get(), nullptr, 3, 2), nullptr);
    testing::internal::CaptureStdout();
    // The image is 3 wide and 4 is asked for. Output is captured around this call alone, so the
    // comparison also proves that the error is printed exactly once.
    EXPECT_EQ(RuvovCreateTextureFromCVTextureCache(cache.get(), image, 4, 2), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661\n");
    // Zero, a negative side and one past the largest allowed side are all refused.
    for (int side : {0, -1, kMaxPixelBufferSide + 1})
        EXPECT_EQ(RuvovCreatePixelBufferForTexture(side, 4), nullptr) << side;
    PixelBufferRef made;
    std::unique_ptr<CVTexture> texture = RuvovCreateCVTextureAndPixelBuffer(cache.get(), 8, 4, made);
    ASSERT_TRUE(made);
    // 8 pixels of 4 bytes give 32 bytes a row.
    EXPECT_EQ(made->bytesPerRow, 32u);
    EXPECT_NE(RuvovGetTextureFromCVTextureCache(texture.get()), 0u);
}

// On Metal an image becomes a BGRA8Unorm texture holding its bytes as they
// are, top row first: not flipped, padded rows skipped.
TEST(CVTextureCacheGLES3, AMetalCacheMakesFormat80TexturesOfTheImage)
{
    MetalStandInScope scope;
    CVTextureCache cache(4, scope.device());
    for (std::size_t rowBytes : {std::size_t(12), std::size_t(20)})
    {
        const PixelBufferRef image = TestImage(rowBytes);
        std::unique_ptr<CVTexture> texture = RuvovCreateTextureFromCVTextureCache(&cache, image, 3, 2);
        ASSERT_TRUE(texture) << rowBytes;
        MTLTexture* metal = GetMetalTextureFromCVTextureCache(*texture);
        ASSERT_NE(metal, nullptr);
        // On Metal the integer handle is the texture object's address, not a GL name.
        EXPECT_EQ(RuvovGetTextureFromCVTextureCache(texture.get()), reinterpret_cast<std::uintptr_t>(metal));
        EXPECT_EQ(metal->pixelFormat(), NSUInteger(MTLPixelFormatBGRA8Unorm));
        EXPECT_FALSE(RuvovCVTextureIsFlipped(texture.get()));
        const std::vector<std::uint8_t> pixels = ReadMetalTexturePixels(*metal);
        ASSERT_EQ(pixels.size(), 3u * 2u * 4u);
        // Each packed row is 12 bytes, so row 1 starts at byte 12 even when the source rows are 20
        // bytes apart.
        for (int y = 0; y < 2; ++y)
            EXPECT_TRUE(std::equal(pixels.begin() + y * 12, pixels.begin() + y * 12 + 12, image->Row(y)))
                << "row " << y << " of " << rowBytes << "-byte rows";
        EXPECT_EQ(metal->retainCount(), 1) << "the texture holds the only reference";
    }
    testing::internal::CaptureStdout();
    EXPECT_EQ(RuvovCreateTextureFromCVTextureCache(&cache, TestImage(12), 2, 2), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error at CVOpenGLESTextureCacheCreateTextureFromImage: -6661\n");
}
} // namespace
