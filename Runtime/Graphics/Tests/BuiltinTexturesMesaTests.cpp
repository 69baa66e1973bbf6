// The built-in textures made on the OpenGL ES device on Mesa, bound from
// the device's built-in texture parameters, sampled by a GLSL program and
// read back. Each suite runs in a process of its OpenGL ES version.
#include <gtest/gtest.h>

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/GLES/Testing/FullScreenQuad.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Tests/TextureTestDevice.h"
#include "Runtime/Shaders/PreparedTexture.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
// The edge matches the 16 x 16 random rotation texture, so each target pixel centre falls on one
// texel centre of it.
constexpr int kTargetSize = 16;

// Maps the quad's clip range to texture coordinates: p = -1 gives uv 0 and p = 1 gives uv 1, so
// the whole texture covers the target once.
const char* kSampleVertex = "attribute vec2 p; varying vec2 uv;\n"
                            "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* kSample2D = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                        "void main() { gl_FragColor = texture2D(t, uv); }\n";
// The x component stays 1.0 while the other two stay within -0.5 to 0.5, so x is the major axis at
// each pixel and only the +X face is sampled.
const char* kSampleCube = "precision mediump float; varying vec2 uv; uniform samplerCube t;\n"
                          "void main() { gl_FragColor = textureCube(t, vec3(1.0, uv.y - 0.5, uv.x - 0.5)); }\n";

// The compile status is not read here; a shader that failed to compile makes the link fail, which
// LinkSampler reports.
GLuint CompileShader(GLenum kind, const char* text)
{
    const GLuint shader = gGL->CreateShader(kind);
    gGL->ShaderSource(shader, 1, &text, nullptr);
    gGL->CompileShader(shader);
    return shader;
}

// Returns 0 when the link fails, and RunOn asserts on that before anything is drawn.
GLuint LinkSampler(const char* fragment)
{
    const GLuint program = gGL->CreateProgram();
    gGL->AttachShader(program, CompileShader(GL_VERTEX_SHADER, kSampleVertex));
    gGL->AttachShader(program, CompileShader(GL_FRAGMENT_SHADER, fragment));
    // An attribute location takes effect at the next link, so this has to come before LinkProgram.
    gGL->BindAttribLocation(program, 0, "p");
    gGL->LinkProgram(program);
    GLint linked = 0;
    gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked ? program : 0;
}

class BuiltinTexturesMesa : public ::testing::Test
{
protected:
    // Does the work of a SetUp that needs an argument, then runs all the checks. A failed ASSERT
    // returns from here early, and TearDown then runs on whatever had been made by that point.
    void RunOn(int renderingAPI)
    {
        SetSelectedRenderingAPI(renderingAPI);
        SetMainDisplayRenderingSize(kTargetSize, kTargetSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        InitializeBuiltinTextures();
        // Opens the frame that TearDown closes with EndFrame; the drawing in between belongs to
        // this one frame.
        device->BeginFrame();
        gGL->GenTextures(1, &target);
        gGL->BindTexture(GL_TEXTURE_2D, target);
        // The null pointer allocates storage without filling it; the full-target draw supplies the
        // pixels before they are read back.
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kTargetSize, kTargetSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gGL->GenFramebuffers(1, &framebuffer);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
        sample2D = LinkSampler(kSample2D);
        sampleCube = LinkSampler(kSampleCube);
        ASSERT_TRUE(sample2D && sampleCube);
        CheckEveryBuiltin();
    }
    void TearDown() override
    {
        // The device is null when its creation failed; no GL call may be made then.
        if (device)
        {
            device->EndFrame();
            gGL->DeleteProgram(sample2D);
            gGL->DeleteProgram(sampleCube);
            gGL->DeleteFramebuffers(1, &framebuffer);
            gGL->DeleteTextures(1, &target);
        }
        // The built-in textures outlive the device here, as they outlive every device.
        SetGfxDevice(&TestDevice());
        // Deleted only after the global device points at the test device, so the global never
        // refers to freed memory.
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    // Binds the built-in environment through the device, draws it over the
    // target and reads the target back.
    std::vector<uint8_t> DrawBuiltin(int index, GLuint program)
    {
        // The texture ID and dimension come from the bound parameter and not from the texture
        // object, so a wrong binding shows up as wrong pixels.
        PreparedTexture prepared;
        device->GetBuiltinParamValues().GetTexEnvParam(index).PrepareTextureBinding(0, prepared);
        return DrawTexture(prepared.textureID, prepared.GetDimension(), program);
    }
    std::vector<uint8_t> DrawTexture(TextureID texture, int dimension, GLuint program)
    {
        // Sets every piece of state the readback depends on, as the device may have left other
        // values. With alpha blending on, for example, a (0, 0, 0, 0) texture would leave the
        // previous draw's pixels standing and the black check would read those.
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->Viewport(0, 0, kTargetSize, kTargetSize);
        gGL->Disable(GL_BLEND);
        gGL->Disable(GL_DEPTH_TEST);
        gGL->Disable(GL_CULL_FACE);
        gGL->Disable(GL_SCISSOR_TEST);
        device->SetTexture(kShaderFragment, 0, 0, texture, dimension, 0);
        DrawFullScreenQuadGLES(program);
        return ReadSquareRGBA(kTargetSize);
    }

    static void ExpectNear(const std::vector<uint8_t>& pixels, int x, int y, std::array<int, 4> expected, int tolerance,
                           const char* what)
    {
        // Four bytes per pixel, rows of kTargetSize: pixel (3, 12) starts at byte (12 * 16 + 3) *
        // 4 = 780.
        const uint8_t* p = &pixels[size_t(y * kTargetSize + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(p[c] - expected[c]), tolerance)
                << what << " at " << x << "," << y << " channel " << c << ": " << int(p[c]);
    }

    void CheckEveryBuiltin()
    {
        struct Solid
        {
            int index;
            std::array<int, 4> color;
            const char* name;
        };
        // The index is the position in the built-in texture environments. Black carries alpha 0 as
        // well, so all four channels are compared. One pixel per texture is enough because each of
        // these has a single colour.
        const Solid solids[] = {{0, {255, 255, 255, 255}, "white"}, {1, {0, 0, 0, 0}, "black"},
                                {2, {255, 0, 0, 0}, "red"},         {3, {127, 127, 127, 127}, "gray"},
                                {4, {127, 127, 127, 127}, "grey"},  {7, {127, 127, 255, 127}, "bump"},
                                {9, {0, 0, 0, 0}, "ruvov_Lightmap"}};
        for (const Solid& solid : solids)
        {
            const std::vector<uint8_t> pixels = DrawBuiltin(solid.index, sample2D);
            ExpectNear(pixels, 3, 12, solid.color, 1, solid.name);
        }
        // The ramp's columns: bilinear between two neighbouring values.
        const std::vector<uint8_t> ramp = DrawBuiltin(5, sample2D);
        // The ramp is 256 texels wide and texel n holds n. Pixel 7 has its centre at 7.5 / 16 *
        // 256 = 120, halfway between texels 119 and 120, which gives 119.5; the expected 16 * 7 +
        // 8 = 120 is within the tolerance of 1.
        for (int x : {0, 7, 15})
            ExpectNear(ramp, x, 4, {16 * x + 8, 16 * x + 8, 16 * x + 8, 16 * x + 8}, 1, "grayscaleRamp");
        // Texel for pixel: the random rotation exactly as stored.
        const std::vector<uint8_t> rotation = DrawBuiltin(13, sample2D);
        // Needs the texture to keep its pixels in memory after the upload.
        const uint8_t* stored = GetBuiltinRandomRotationTexture()->GetRawImageData();
        // Index i is pixel (i % 16, i / 16): 17 is (1, 1) and 255 is the last one, (15, 15).
        for (int i : {0, 17, 255})
            ExpectNear(rotation, i % 16, i / 16, {stored[i * 4], stored[i * 4 + 1], stored[i * 4 + 2], stored[i * 4 + 3]},
                       1, "ruvov_RandomRotation16");
        // Alpha-only textures sample as (0, 0, 0, a).
        const std::vector<uint8_t> halo =
            DrawTexture(GetBuiltinHaloTexture()->GetTextureID(), kTexDim2D, sample2D);
        // The halo is 64 texels wide, so pixel 8 samples at 8.5 / 16 * 64 = 34, slightly off the
        // peak at texel 32; hence the tolerance of 2.
        ExpectNear(halo, 8, 8, {0, 0, 0, 255}, 2, "halo centre");
        // Pixel 0 samples at texel position 2, between texels 1 and 2 and so inside the zero
        // border. The value may be a little above 0, which the wider tolerance of 8 allows.
        ExpectNear(halo, 0, 0, {0, 0, 0, 0}, 8, "halo corner");
        const std::vector<uint8_t> cube = DrawTexture(GetBuiltinDefaultTextureID(kTexDimCube), kTexDimCube, sampleCube);
        ExpectNear(cube, 8, 8, {128, 128, 128, 128}, 1, "default cube");
        const std::vector<uint8_t> grey2D = DrawTexture(GetBuiltinDefaultTextureID(kTexDimAny), kTexDim2D, sample2D);
        ExpectNear(grey2D, 15, 15, {128, 128, 128, 128}, 1, "default 2D");
        // The 3D default has to exist exactly when the device reports 3D textures, so the same
        // line holds for both API versions.
        EXPECT_EQ(GetBuiltinDefaultTextureID(kTexDim3D) != 0, GetGraphicsCaps().has3DTexture);
        // GL keeps an error until it is read, so this one call at the end also catches errors
        // raised by the earlier draws.
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    }

    // Captures from the fixture's construction on, so the log is available as the failure message
    // if the device can't be created.
    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    // Zero is a name that the GL delete calls ignore, so TearDown can pass these on even if RunOn
    // stopped before making them.
    GLuint framebuffer = 0, target = 0, sample2D = 0, sampleCube = 0;
};

using BuiltinTexturesMesaGLES2 = BuiltinTexturesMesa;
using BuiltinTexturesMesaGLES3 = BuiltinTexturesMesa;
} // namespace

// The two aliases name the same fixture but give separate suite names, so a test filter can pick
// one API version per process.
TEST_F(BuiltinTexturesMesaGLES2, BoundSampledAndReadBack) { RunOn(kRenderingAPIGLES2); }
TEST_F(BuiltinTexturesMesaGLES3, BoundSampledAndReadBack) { RunOn(kRenderingAPIGLES3); }
