// Texture uploads of the OpenGL ES 2.0 device on Mesa: every TextureFormat
// is uploaded (natively, converted or decompressed), drawn into a
// framebuffer with a plain sampling program and read back.
#include "Platform/GLES/Testing/FullScreenQuad.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/TextureUploadGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// A multiple of four, so block-compressed formats fill whole blocks. A full chain has five levels:
// 16, 8, 4, 2 and 1.
constexpr int kSize = 16;

// Maps positions from -1 to 1 onto texture coordinates from 0 to 1. With a texture as large as the
// target, each pixel centre falls on a texel centre.
const char* kVertexShader = "attribute vec2 p; varying vec2 uv;\n"
                            "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* kFragmentShader = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                              "void main() { gl_FragColor = texture2D(t, uv); }\n";

// The compile status is not looked at here. A shader that failed shows up in the link check of
// SetUp.
GLuint Compile(GLenum kind, const char* text)
{
    const GLuint shader = gGL->CreateShader(kind);
    gGL->ShaderSource(shader, 1, &text, nullptr);
    gGL->CompileShader(shader);
    return shader;
}

// A pattern of every colour channel, alpha included.
std::vector<uint8_t> Pattern(int width, int height)
{
    std::vector<uint8_t> rgba(width * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &rgba[(y * width + x) * 4];
            // At 16 x 16 no channel wraps: red and green reach 240, blue falls to 75 and alpha
            // rises to 218. A larger image would overflow a byte.
            p[0] = uint8_t(x * 16);
            p[1] = uint8_t(y * 16);
            p[2] = uint8_t(255 - x * 8 - y * 4);
            p[3] = uint8_t(128 + x * 4 + y * 2);
        }
    return rgba;
}

// Random block data, with the ETC "differential" bit cleared so that the
// ETC1 and ETC2 decoders agree on it.
std::vector<uint8_t> RandomBlocks(int bytes, int format)
{
    // The format number is the seed, so a format gets the same blocks in every run and a failure
    // can be repeated.
    std::mt19937 random(format);
    std::vector<uint8_t> data(bytes);
    for (uint8_t& b : data)
        b = uint8_t(random());
    // A colour block takes 8 bytes and keeps the flag in its fourth. With the flag set, ETC2 reads
    // some overflowing colour sums as extra block modes that ETC1 does not have.
    if (format == kTexFormatETC_RGB4)
        for (int i = 0; i + 8 <= bytes; i += 8)
            data[i + 3] &= ~2u;
    return data;
}

class TextureUploadGLES20Mesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The API and the display size are chosen before the device is created, and gGL is used
        // only after that.
        SetSelectedRenderingAPI(kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kSize, kSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        program = gGL->CreateProgram();
        gGL->AttachShader(program, Compile(GL_VERTEX_SHADER, kVertexShader));
        gGL->AttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
        // An attribute location takes effect at the next link, so this has to stand before
        // LinkProgram.
        gGL->BindAttribLocation(program, 0, "p");
        gGL->LinkProgram(program);
        GLint linked = 0;
        gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        gGL->GenTextures(1, &target);
        gGL->BindTexture(GL_TEXTURE_2D, target);
        // Null data only allocates the storage. The texture has the size of the uploaded ones,
        // which lets DrawAndRead copy texel for pixel.
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gGL->GenFramebuffers(1, &framebuffer);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
        // The device reads back from here; binding it now takes its clear.
        device->AdoptDisplayBackBuffer(framebuffer, 0, 0, kSize, kSize);
        device->BeforePluginEvent();
    }
    void TearDown() override
    {
        // The GL objects go first, while the device and its context still exist; the display is
        // shut down after the device.
        gGL->DeleteProgram(program);
        gGL->DeleteFramebuffers(1, &framebuffer);
        gGL->DeleteTextures(1, &target);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        // The selection is global, so it is reset for tests that follow.
        SetSelectedRenderingAPI(0);
    }

    // Draws the texture over the whole framebuffer, texel for pixel, and reads it.
    std::vector<uint8_t> DrawAndRead(TextureID texture)
    {
        // Turns the engine's texture ID into the GL name. An ID without a texture gives 0.
        const GLuint name = static_cast<GLuint>(TextureIDMap::Query(texture));
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->Viewport(0, 0, kSize, kSize);
        // State left over from the device or an earlier upload could blend, reject or cut pixels,
        // so it is switched off for each draw.
        gGL->Disable(GL_BLEND);
        gGL->Disable(GL_DEPTH_TEST);
        gGL->Disable(GL_CULL_FACE);
        gGL->Disable(GL_SCISSOR_TEST);
        gGL->ActiveTexture(GL_TEXTURE0);
        gGL->BindTexture(GL_TEXTURE_2D, name);
        // The default minifying filter of GL uses mipmaps, and a texture with a single level would
        // then be incomplete and sample as black. Nearest filtering also keeps neighbouring texels
        // out of the result.
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gGL->TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        DrawFullScreenQuadGLES(program);
        return ReadSquareRGBA(kSize);
    }

    // A member of the fixture, so it is already capturing when SetUp creates the device.
    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    GLuint program = 0;
    GLuint framebuffer = 0, target = 0; // the drawn texture lands here
};

// What the GPU should show of a level: the blitter's RGBA32 view of it, or
// the decoder's pixels, or zeros where no decoder exists.
std::vector<uint8_t> ExpectedRGBA(int format, const std::vector<uint8_t>& data)
{
    // Starts out as zeros, which stay where a decoder writes nothing.
    std::vector<uint8_t> rgba(kSize * kSize * 4, 0);
    // ETC1 data goes through the ETC2 decoder, which gives the same pixels because RandomBlocks
    // cleared the differential bit.
    if (IsReadableImageFormat(format))
    {
        // ImageReference takes a writable pointer, hence the cast. This image is only the source
        // of the blit.
        const ImageReference from(kSize, kSize, GetRowBytesFromWidthAndFormat(kSize, format), format,
                                  const_cast<uint8_t*>(data.data()));
        ImageReference(kSize, kSize, kSize * 4, kTexFormatRGBA32, rgba.data()).BlitImage(from);
    }
    else if (format == kTexFormatETC_RGB4)
        DecompressNativeTextureFormat(kTexFormatETC2_RGB, kSize, kSize, data.data(), kSize, kSize, rgba.data());
    else
        DecompressNativeTextureFormat(format, kSize, kSize, data.data(), kSize, kSize, rgba.data());
    return rgba;
}

// Source data of one level in format: the pattern blitted into it, or
// random blocks for formats the blitter cannot write.
std::vector<uint8_t> SourceLevel(int format)
{
    const int bytes = CalculateImageSize(kSize, kSize, format);
    if (!IsReadableImageFormat(format))
        return RandomBlocks(bytes, format);
    std::vector<uint8_t> rgba = Pattern(kSize, kSize);
    // The slack gives the blit room beyond the last row. It is cut off again below, so that the
    // returned size is exactly that of the level.
    std::vector<uint8_t> data(bytes + kImageDataSlack);
    const ImageReference from(kSize, kSize, kSize * 4, kTexFormatRGBA32, rgba.data());
    ImageReference(kSize, kSize, GetRowBytesFromWidthAndFormat(kSize, format), format, data.data()).BlitImage(from);
    data.resize(bytes);
    return data;
}

// Largest difference between the two images; alpha is left out where the
// GPU keeps no alpha (RGB formats and compressed colour-only formats).
int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool withAlpha)
{
    // Both images must be RGBA and of equal size, since the loop runs over the first and indexes
    // the second. Every fourth byte is alpha.
    int worst = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (withAlpha || i % 4 != 3)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

TEST_F(TextureUploadGLES20Mesa, EveryFormatReachesTheGPU)
{
    for (int format = 1; format < kTexFormatCount; ++format)
    {
        SCOPED_TRACE(format);
        // Numbers without an image size are not uploadable formats and are passed over.
        if (CalculateImageSize(kSize, kSize, format) <= 0)
            continue;
        const std::vector<uint8_t> data = SourceLevel(format);
        // A separate ID per format keeps the record of one upload from being taken for that of
        // another.
        const TextureID texture = 100 + format;
        device->UploadTexture2D(texture, 2, data.data(), int(data.size()), kSize, kSize, format, 1, 0, 0, 0, 0);
        EXPECT_EQ(0u, log.CountContaining("Format not supported")) << log.Text();
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
        size_t bytes = 0;
        ASSERT_TRUE(FindExternalGfxAllocation(uint32_t(texture), &bytes, nullptr));
        // The record counts the size in the source format, also where the level was converted or
        // decompressed on the way to GL.
        EXPECT_EQ(size_t(CalculateImageSize(kSize, kSize, format)), bytes);

        const std::vector<uint8_t> pixels = DrawAndRead(texture);
        const std::vector<uint8_t> expected = ExpectedRGBA(format, data);
        const bool noAlpha = format == kTexFormatRGB24 || format == kTexFormatRGB565 || format == 8 ||
                             format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB;
        // Hardware block decoding may round its interpolated colours differently.
        // 4- and 5-bit channels widen by shifting on the CPU and by bit replication on the GPU.
        const bool fourBits = format == kTexFormatARGB4444 || format == kTexFormatRGBA4444;
        // The widest channel value shows the gap: a 4-bit 15 becomes 240 by shifting and 255 by
        // replication, 15 apart and within 17. A 5-bit 31 becomes 248 or 255, 7 apart and within
        // 8.
        const int tolerance = (format >= 10 && format <= 12) || format == kTexFormatRGB565 ? 8 : fourBits ? 17 : 2;
        EXPECT_LE(MaxDifference(pixels, expected, !noAlpha), tolerance);
        device->DeleteTexture(texture);
        UnregisterExternalGfxAllocation(uint32_t(texture));
    }
}
} // namespace

namespace
{
// A chain of solid RGBA32 levels from kSize down, level m of colour (m x 40, 255 - m x 40, m, 255).
std::vector<uint8_t> SolidChain(int levels)
{
    // Red and blue both tell the level: level 2 is (80, 175, 2, 255). Five levels from 16 take 256
    // + 64 + 16 + 4 + 1 pixels, or 1364 bytes. Red fits a byte up to level 6.
    std::vector<uint8_t> data;
    // The side stops at 1, so a chain longer than five levels would repeat the 1 x 1 level.
    for (int m = 0, s = kSize; m < levels; ++m, s = std::max(s / 2, 1))
        for (int i = 0; i < s * s; ++i)
            data.insert(data.end(), {uint8_t(m * 40), uint8_t(255 - m * 40), uint8_t(m), 255});
    return data;
}

// Keeps a copy of the caps and puts it back when the test ends.
struct CapsRestorer
{
    // The caps are global. The destructor also runs when an ASSERT leaves the test early, so a
    // changed limit does not reach later tests.
    GraphicsCaps saved = GetGraphicsCaps();
    ~CapsRestorer() { GetGraphicsCaps() = saved; }
};

TEST_F(TextureUploadGLES20Mesa, SkippedAndOversizeLevelsShiftTheChainDown)
{
    struct Case
    {
        int skipped, maxTextureSize, firstUploadedLevel;
    };
    // The skipped levels go first, then further ones until the base fits. With one skipped and a
    // limit of 4, the base falls from 16 to 8, is still too large, and ends at level 2. A limit of
    // 8 with none skipped ends at level 1.
    const Case cases[] = {{2, 4096, 2}, {0, 8, 1}, {1, 4, 2}, {9, 4096, 4} /* clamped to the last level */};
    CapsRestorer restore;
    const std::vector<uint8_t> chain = SolidChain(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skipped);
        GetGraphicsCaps().maxTextureSize = c.maxTextureSize;
        device->UploadTexture2D(7, 2, chain.data(), int(chain.size()), kSize, kSize, kTexFormatRGBA32, 5, 0,
                                c.skipped, 0, 0);
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
        size_t bytes = 0;
        ASSERT_TRUE(FindExternalGfxAllocation(7, &bytes, nullptr));
        EXPECT_EQ(size_t(CalculateMipChainSize(kSize, kSize, kTexFormatRGBA32, 5)), bytes) << "every source level counts";
        // The uploaded base may be as small as 1 x 1 and is stretched over the target. A level has
        // one colour, so the first pixel is enough: red 80 and blue 2 mean level 2.
        const std::vector<uint8_t> pixels = DrawAndRead(7);
        EXPECT_EQ(c.firstUploadedLevel * 40, pixels[0]);
        EXPECT_EQ(c.firstUploadedLevel, pixels[2]);
        device->DeleteTexture(7);
    }
    // The rounds share ID 7, so its record is removed once, after the last.
    UnregisterExternalGfxAllocation(7);
}

TEST_F(TextureUploadGLES20Mesa, DecompressedFormatsKeepTheDecodersPixels)
{
    struct Case
    {
        int format;
        const char* warning;
    };
    const Case cases[] = {{kTexFormatDXT5, "WARNING: DXT texture format is not supported, decompressing texture"},
                          {kTexFormatETC_RGB4, "WARNING: ETC texture format is not supported, decompressing texture"}};
    CapsRestorer restore;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        // Clearing the flag forces the decompression on the CPU, even where the driver could take
        // the format itself.
        GetGraphicsCaps().supportsTextureFormat[c.format] = false;
        const std::vector<uint8_t> data = RandomBlocks(CalculateImageSize(kSize, kSize, c.format), c.format);
        device->UploadTexture2D(8, 2, data.data(), int(data.size()), kSize, kSize, c.format, 1, 0, 0, 0, 0);
        // The log is not cleared between rounds. The two warnings differ in their text, so a count
        // of one still holds for each.
        EXPECT_EQ(1u, log.CountContaining(c.warning));
        // No tolerance here, and alpha counts too: the pixels were decoded before the upload, so
        // GL only has to hand them back.
        EXPECT_EQ(0, MaxDifference(DrawAndRead(8), ExpectedRGBA(c.format, data), true));
        device->DeleteTexture(8);
        UnregisterExternalGfxAllocation(8);
    }
}

TEST_F(TextureUploadGLES20Mesa, BadUploadsLogAndLeaveNoRecord)
{
    CapsRestorer restore;
    const std::vector<uint8_t> data(CalculateImageSize(kSize, kSize, kTexFormatRGBA32));
    // The second argument is the dimension. The value 3 is refused before a GL texture exists, so
    // the ID still maps to 0.
    device->UploadTexture2D(9, 3, data.data(), int(data.size()), kSize, kSize, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    EXPECT_EQ(1u, log.CountContaining("Incorrect texture dimension! (dimension = 3)"));
    EXPECT_EQ(0u, TextureIDMap::Query(9));

    // An sRGB PVRTC texture has no GL format even where PVRTC is native.
    GetGraphicsCaps().supportsTextureFormat[kTexFormatPVRTC_RGBA4] = true;
    // The last argument asks for sRGB. Setting the support flag above makes sure that the upload
    // is refused for the missing format and not for missing support.
    device->UploadTexture2D(9, 2, data.data(), int(data.size()), kSize, kSize, kTexFormatPVRTC_RGBA4, 1, 0, 0, 0, 1);
    EXPECT_EQ(1u, log.CountContaining("Format not supported: 33!"));
    EXPECT_FALSE(FindExternalGfxAllocation(9, nullptr, nullptr));

    // Mip count 0 registers an empty texture.
    device->UploadTexture2D(9, 2, data.data(), int(data.size()), kSize, kSize, kTexFormatRGBA32, 0, 0, 3, 0, 0);
    // Starts at 1, so that the zero below must come from the record and not from the variable.
    size_t bytes = 1;
    EXPECT_TRUE(FindExternalGfxAllocation(9, &bytes, nullptr));
    EXPECT_EQ(0u, bytes);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());

    // Compressed rectangles have no path on this device.
    device->UploadTextureSubData2D(9, data.data(), 64, 0, 0, 0, 4, 4, kTexFormatDXT1, 0);
    // The message carries the format's number, so this count is not mixed up with the 33 logged
    // earlier in the test.
    EXPECT_EQ(1u, log.CountContaining("Format not supported: 10!"));
    device->DeleteTexture(9);
    UnregisterExternalGfxAllocation(9);
}

TEST_F(TextureUploadGLES20Mesa, SubRectanglesAreConvertedIntoPlace)
{
    // One level, all of it (0, 255, 0, 255).
    const std::vector<uint8_t> chain = SolidChain(1);
    device->UploadTextureSubData2D(10, chain.data(), 0, 0, 0, 0, 4, 4, kTexFormatRGBA32, 0);
    EXPECT_EQ(0u, TextureIDMap::Query(10)) << "no texture, no update";
    device->UploadTexture2D(10, 2, chain.data(), int(chain.size()), kSize, kSize, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // Four equal pixels with alpha first. Once converted they must read 10, 20, 30, 255.
    const uint8_t argb[4 * 4] = {255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30, 255, 10, 20, 30};
    // A 2 x 2 rectangle with its corner at x 2, y 3 of level 0.
    device->UploadTextureSubData2D(10, argb, sizeof(argb), 0, 2, 3, 2, 2, kTexFormatARGB32, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    const std::vector<uint8_t> pixels = DrawAndRead(10);
    // The first pixel of the rectangle: row 3, column 2, at byte (3 x 16 + 2) x 4 = 200.
    const uint8_t* inside = &pixels[(3 * kSize + 2) * 4];
    EXPECT_EQ((std::vector<uint8_t>{10, 20, 30, 255}), std::vector<uint8_t>(inside, inside + 4));
    // The green byte of the pixel just left of the rectangle, still 255 from the first upload.
    EXPECT_EQ(255, pixels[(3 * kSize + 1) * 4 + 1]) << "outside the rectangle the level stays";
    device->DeleteTexture(10);
    UnregisterExternalGfxAllocation(10);
}

TEST_F(TextureUploadGLES20Mesa, CubeMapsRegisterSixChains)
{
    const std::vector<uint8_t> chain = SolidChain(5);
    // All faces hold the same chain, so this test can prove the sizes and the absence of GL
    // errors, but not which face received which data.
    std::vector<uint8_t> faces;
    for (int f = 0; f < 6; ++f)
        faces.insert(faces.end(), chain.begin(), chain.end());
    // The chain's size is passed as the distance from one face to the next. The bytes are labelled
    // ARGB32, which makes no difference to the counts checked here.
    device->UploadTextureCube(11, faces.data(), int(faces.size()), int(chain.size()), kSize, kTexFormatARGB32, 5, 0, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    size_t bytes = 0;
    ASSERT_TRUE(FindExternalGfxAllocation(11, &bytes, nullptr));
    // Six chains of 1364 bytes make 8184.
    EXPECT_EQ(6 * chain.size(), bytes);
    device->DeleteTexture(11);
    UnregisterExternalGfxAllocation(11);
}

// The GL level's bytes, read through a framebuffer it is attached to.
std::vector<uint8_t> ReadLevelZero(GLuint name, int width, int height, GLenum target = GL_TEXTURE_2D)
{
    GLuint framebuffer = 0;
    gGL->GenFramebuffers(1, &framebuffer);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, 0);
    // If the framebuffer is incomplete these zeros are returned, and the comparison in the caller
    // fails.
    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    if (gGL->CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
        gGL->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // Deleting the bound framebuffer sets the binding back to 0. DrawAndRead is not affected,
    // since it binds its own before drawing.
    gGL->DeleteFramebuffers(1, &framebuffer);
    return pixels;
}

// Each pixel read back is its ARGB source rotated to RGBA.
void ExpectRotatedARGB(const uint8_t* argb, const std::vector<uint8_t>& read, int w, int h)
{
    // The ASSERT leaves only this helper, at the first wrong pixel. That keeps the output to one
    // message per image and lets the caller go on to delete its texture.
    for (int i = 0; i < w * h; ++i)
    {
        const uint8_t* from = argb + size_t(i) * 4;
        const uint8_t expected[4] = {from[1], from[2], from[3], from[0]};
        ASSERT_EQ(0, std::memcmp(expected, &read[size_t(i) * 4], 4)) << "pixel " << i % w << "," << i / w;
    }
}

// Levels large enough to be converted and sent in bands of rows: odd widths
// (rows that start anywhere in a band), a last band of one row, a level
// reached past a skipped one, cube faces; each pixel must be its ARGB source
// rotated.
TEST_F(TextureUploadGLES20Mesa, LargeConvertedLevelsReachGLAsOneConvertedImage)
{
    struct Case
    {
        int width, height, skipped;
    };
    const Case cases[] = {{601, 700, 0}, {1024, 1025, 0}, {333, 1999, 0}, {2050, 1102, 1}, {4099, 70, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " skipping " << c.skipped);
        // With one level skipped the data holds two, and the second is the one that reaches GL.
        const int mips = c.skipped + 1;
        std::vector<uint8_t> argb(CalculateMipChainSize(c.width, c.height, kTexFormatARGB32, mips));
        // Random bytes make a shifted row or a band written to the wrong place visible, which a
        // solid colour would hide.
        std::mt19937 random(c.width);
        for (uint8_t& b : argb)
            b = uint8_t(random());
        // Calls the upload function directly, without going through the device's own method.
        UploadTexture2DGLES2(*device, 13, 2, argb.data(), c.width, c.height, kTexFormatARGB32, mips, c.skipped, 0);
        ASSERT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
        // One halving is enough because no case skips more than one level: 2050 x 1102 becomes
        // 1025 x 551.
        const int w = c.skipped ? c.width / 2 : c.width, h = c.skipped ? c.height / 2 : c.height;
        // The second level starts right behind the full base image, at byte 2050 x 1102 x 4 =
        // 9036400 in the skipping case.
        const uint8_t* level = argb.data() + (c.skipped ? CalculateImageSize(c.width, c.height, kTexFormatARGB32) : 0);
        ExpectRotatedARGB(level, ReadLevelZero(GLuint(TextureIDMap::Query(13)), w, h), w, h);
        device->DeleteTexture(13);
        UnregisterExternalGfxAllocation(13);
    }

    // Cube faces go the same way, each face from its own part of the data.
    constexpr int kFace = 600;
    const int faceBytes = CalculateImageSize(kFace, kFace, kTexFormatARGB32);
    std::vector<uint8_t> faces(size_t(faceBytes) * 6);
    std::mt19937 random(kFace);
    for (uint8_t& b : faces)
        b = uint8_t(random());
    // faceBytes is the distance between faces: 600 x 600 x 4 = 1440000 bytes with a single level.
    UploadTextureCubeGLES2(*device, 14, faces.data(), faceBytes, kFace, kTexFormatARGB32, 1, 0);
    ASSERT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    for (int face = 0; face < 6; ++face)
    {
        SCOPED_TRACE(face);
        // The six face targets of GL are numbered in sequence from positive X, so the loop index
        // picks both the target and the part of the data.
        ExpectRotatedARGB(faces.data() + size_t(face) * faceBytes,
                          ReadLevelZero(GLuint(TextureIDMap::Query(14)), kFace, kFace, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face),
                          kFace, kFace);
    }
    device->DeleteTexture(14);
    UnregisterExternalGfxAllocation(14);
}

TEST_F(TextureUploadGLES20Mesa, ReadbackConvertsIntoTheImageAtItsPosition)
{
    const std::vector<uint8_t> data = SourceLevel(kTexFormatRGBA32);
    device->UploadTexture2D(12, 2, data.data(), int(data.size()), kSize, kSize, kTexFormatRGBA32, 1, 0, 0, 0, 0);
    // Drawing into the fixture's framebuffer puts the pattern where the device reads back from.
    const std::vector<uint8_t> drawn = DrawAndRead(12);
    // Two columns wider and one row taller than the frame, which leaves room for the offset of 2
    // and 1 given below.
    Image image(kSize + 2, kSize + 1, kTexFormatRGB24);
    ASSERT_TRUE(device->ReadbackImage(image, 0, 0, kSize, kSize, 2, 1));
    // Frame pixel 0,0 must be in row 1 at byte 2 x 3 = 6, and so on. RGB24 has no alpha, so three
    // channels are compared.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(drawn[(y * kSize + x) * 4 + c], image.GetRowPtr(y + 1)[(x + 2) * 3 + c]) << x << "," << y;
    // An image in this format is refused with false, although its size would fit.
    Image unsupported(kSize, kSize, kTexFormatRGBA4444);
    EXPECT_FALSE(device->ReadbackImage(unsupported, 0, 0, kSize, kSize, 0, 0));
    device->DeleteTexture(12);
    UnregisterExternalGfxAllocation(12);
}
} // namespace

namespace
{
// The OpenGL ES 3.0 uploads on an OpenGL ES 3.0 context (the device only binds).
class TextureUploadGLES3Mesa : public TextureUploadGLES20Mesa
{
};

// Format 17 lies inside the first range but does have a path. The test uses this list to expect a
// refusal, so a format that gains an upload path must be taken out here.
bool HasNoGLES3Path(int format)
{
    return format == 0 || format == kTexFormatBGRA32 || (format >= 15 && format <= 29 && format != 17) ||
           (format >= 38 && format <= 40);
}

TEST_F(TextureUploadGLES3Mesa, EveryFormatReachesTheGPU)
{
    for (int format = 1; format < kTexFormatCount; ++format)
    {
        SCOPED_TRACE(format);
        if (CalculateImageSize(kSize, kSize, format) <= 0)
            continue;
        const std::vector<uint8_t> data = SourceLevel(format);
        const TextureID texture = 200 + format;
        // The log grows over the whole loop, so a refusal is measured against the count just
        // before the upload.
        const size_t errorsBefore = log.CountContaining("Format not supported");
        UploadTexture2DGLES3(*device, texture, 2, data.data(), kSize, kSize, format, 1, 0, 0);
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
        // A refused format adds exactly one message, raises no GL error and leaves no record, so
        // there is nothing to draw or delete.
        if (HasNoGLES3Path(format))
        {
            EXPECT_EQ(errorsBefore + 1, log.CountContaining("Format not supported"));
            EXPECT_FALSE(FindExternalGfxAllocation(uint32_t(texture), nullptr, nullptr));
            continue;
        }
        EXPECT_TRUE(FindExternalGfxAllocation(uint32_t(texture), nullptr, nullptr));
        if (format == 9)
            continue; // luminance-alpha has no CPU view to compare with
        const std::vector<uint8_t> pixels = DrawAndRead(texture);
        // A copy that may be changed, because alpha textures need both sides adjusted before they
        // are compared.
        std::vector<uint8_t> expected = ExpectedRGBA(format, data);
        std::vector<uint8_t> got = pixels;
        // Setting the colours to zero on both sides leaves alpha as the only channel that can
        // differ.
        if (format == kTexFormatAlpha8) // GL shows alpha textures black
            for (size_t i = 0; i < got.size(); ++i)
                if (i % 4 != 3)
                    got[i] = expected[i] = 0;
        const bool noAlpha = format == kTexFormatRGB24 || format == kTexFormatRGB565 || format == 8 ||
                             format == kTexFormatDXT1 || format == kTexFormatETC_RGB4 || format == kTexFormatETC2_RGB;
        const bool fourBits = format == kTexFormatARGB4444 || format == kTexFormatRGBA4444;
        const int tolerance = (format >= 10 && format <= 12) || format == kTexFormatRGB565 ? 8 : fourBits ? 17 : 2;
        EXPECT_LE(MaxDifference(got, expected, !noAlpha), tolerance);
        device->DeleteTexture(texture);
        UnregisterExternalGfxAllocation(uint32_t(texture));
    }
    // The loop uploads format 5 once, so its conversion is announced once.
    EXPECT_EQ(1u, log.CountContaining("WARNING: no native support for texture format 5, converting to 4!"));
}

TEST_F(TextureUploadGLES3Mesa, SkippedLevelsAndCubeMapsCountWhatReachesGL)
{
    const std::vector<uint8_t> chain = SolidChain(5);
    UploadTexture2DGLES3(*device, 20, 2, chain.data(), kSize, kSize, kTexFormatRGBA32, 5, 2, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    size_t bytes = 0;
    ASSERT_TRUE(FindExternalGfxAllocation(20, &bytes, nullptr));
    // This path records only what is uploaded: skipping two levels leaves 4, 2 and 1, or 21 pixels
    // and 84 bytes. The ES 2.0 upload counts the skipped levels as well.
    EXPECT_EQ(size_t(CalculateMipChainSize(4, 4, kTexFormatRGBA32, 3)), bytes);
    EXPECT_EQ(80, DrawAndRead(20)[0]) << "level 2 is the base";
    // Skipped levels not below the mip count keep the last level.
    UploadTexture2DGLES3(*device, 20, 2, chain.data(), kSize, kSize, kTexFormatRGBA32, 5, 7, 0);
    // Seven skipped of five falls back to level 4, whose red is 4 x 40 = 160. The upload reuses ID
    // 20 and replaces what it held.
    EXPECT_EQ(160, DrawAndRead(20)[0]);

    std::vector<uint8_t> faces;
    for (int f = 0; f < 6; ++f)
        faces.insert(faces.end(), chain.begin(), chain.end());
    // The chain's size is again the distance between the faces.
    UploadTextureCubeGLES3(*device, 21, faces.data(), int(chain.size()), kSize, kTexFormatARGB32, 5, 0);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    ASSERT_TRUE(FindExternalGfxAllocation(21, &bytes, nullptr));
    EXPECT_EQ(6 * chain.size(), bytes);

    // The compressed format is refused before anything is recorded, which is why ID 22 is not
    // among those cleaned up below.
    UploadTexture3DGLES3(*device, 22, chain.data(), 4, 4, 4, kTexFormatDXT1, 1);
    EXPECT_EQ(1u, log.CountContaining("Compressed 3D textures are not supported!"));
    EXPECT_FALSE(FindExternalGfxAllocation(22, nullptr, nullptr));
    for (TextureID id : {20, 21})
    {
        device->DeleteTexture(id);
        UnregisterExternalGfxAllocation(uint32_t(id));
    }
}
} // namespace
