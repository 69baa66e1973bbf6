// Webcam textures on the OpenGL ES device on Mesa: a camera frame handed
// over as a native GL texture, and a readable texture's padded upload, are
// each drawn over a framebuffer through the device and read back. Each suite
// runs in a process of its OpenGL ES version.
#include "Runtime/Video/Tests/VideoTestSupport.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Platform/GLES/Testing/FullScreenQuad.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <cstdlib>

namespace
{
constexpr int kFrameSize = 8;

// Clip position -1 maps to texture coordinate 0 and 1 to 1, so texel row 0 lands on framebuffer
// row 0 and the read-back needs no flip.
const char* kVideoVertex = "attribute vec2 p; varying vec2 uv;\n"
                           "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* kVideoFragment = "precision mediump float; varying vec2 uv; uniform sampler2D t;\n"
                             "void main() { gl_FragColor = texture2D(t, uv); }\n";

// Names made by MakeCameraTexture, kept so that TearDown can delete them; the maker is handed over
// as a plain function pointer and cannot carry a fixture.
std::vector<GLuint>& CameraTextureNames()
{
    static std::vector<GLuint> names;
    return names;
}

// What a camera shell does with a frame: a GL texture of it, rows top to bottom.
std::uintptr_t MakeCameraTexture(const std::uint32_t* bgra, int width, int height)
{
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    // A camera word is 0xAARRGGBB and GL_RGBA takes the bytes in the order R, G, B, A: 0xFF102030
    // becomes 10 20 30 FF.
    for (std::size_t i = 0; i < rgba.size() / 4; ++i)
    {
        rgba[i * 4 + 0] = std::uint8_t(bgra[i] >> 16);
        rgba[i * 4 + 1] = std::uint8_t(bgra[i] >> 8);
        rgba[i * 4 + 2] = std::uint8_t(bgra[i]);
        rgba[i * 4 + 3] = std::uint8_t(bgra[i] >> 24);
    }
    GLuint name = 0;
    gGL->GenTextures(1, &name);
    gGL->BindTexture(GL_TEXTURE_2D, name);
    gGL->PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    CameraTextureNames().push_back(name);
    return name;
}

// Compile errors are not read here; a shader that failed to compile makes the link fail, which
// StartOn asserts.
GLuint CompileVideoShader(GLenum kind, const char* text)
{
    const GLuint shader = gGL->CreateShader(kind);
    gGL->ShaderSource(shader, 1, &text, nullptr);
    gGL->CompileShader(shader);
    return shader;
}

class VideoTextureMesa : public VideoTest
{
protected:
    void RunOn(int renderingAPI, void (VideoTextureMesa::*check)())
    {
        StartOn(renderingAPI);
        // An ASSERT in StartOn leaves only StartOn, so without this test the check would run with
        // no device or program.
        if (!HasFatalFailure())
            (this->*check)();
    }
    // Called from the test body and not from SetUp, since the rendering API is an argument; it is
    // selected before the device is created.
    void StartOn(int renderingAPI)
    {
        SetSelectedRenderingAPI(renderingAPI);
        SetMainDisplayRenderingSize(kFrameSize, kFrameSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->BeginFrame();
        gGL->GenTextures(1, &target);
        gGL->BindTexture(GL_TEXTURE_2D, target);
        // The target has the size of the drawn texture, so one texel covers one pixel and sampling
        // hits texel centres.
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kFrameSize, kFrameSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gGL->GenFramebuffers(1, &framebuffer);
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        ASSERT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
        program = gGL->CreateProgram();
        gGL->AttachShader(program, CompileVideoShader(GL_VERTEX_SHADER, kVideoVertex));
        gGL->AttachShader(program, CompileVideoShader(GL_FRAGMENT_SHADER, kVideoFragment));
        // Attribute locations take effect at linking, so this has to come before LinkProgram.
        gGL->BindAttribLocation(program, 0, "p");
        gGL->LinkProgram(program);
        GLint linked = 0;
        gGL->GetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        device->InvalidateState(); // the GL calls above bypassed the device's cache
    }
    void TearDown() override
    {
        VideoTest::TearDown(); // the textures go while their device lives
        // Null when StartOn did not get as far as a device; then there are no GL objects of this
        // fixture to delete.
        if (device)
        {
            device->EndFrame();
            gGL->DeleteProgram(program);
            gGL->DeleteFramebuffers(1, &framebuffer);
            gGL->DeleteTextures(1, &target);
            for (GLuint name : CameraTextureNames())
                gGL->DeleteTextures(1, &name);
        }
        CameraTextureNames().clear();
        // The shared recording device becomes current again before the GL device is deleted, so
        // the global pointer never refers to a deleted device.
        SetGfxDevice(&VideoTestDevice());
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    // Binds the texture through the device, draws it texel for pixel and reads it back.
    std::vector<std::uint8_t> DrawThroughDevice(TextureID texture)
    {
        // The state is set again on each call because the device may have changed it; blending,
        // culling or a scissor left on would alter the pixels read.
        gGL->BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        gGL->Viewport(0, 0, kFrameSize, kFrameSize);
        gGL->Disable(GL_BLEND);
        gGL->Disable(GL_DEPTH_TEST);
        gGL->Disable(GL_CULL_FACE);
        gGL->Disable(GL_SCISSOR_TEST);
        device->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, 0);
        DrawFullScreenQuadGLES(program);
        return ReadSquareRGBA(kFrameSize);
    }

    // The read pixel at (x, y) against BGRA bytes.
    static void ExpectPixel(const std::vector<std::uint8_t>& pixels, int x, int y, std::uint32_t bgra)
    {
        // Pixel (5, 3) is number 29 and starts at byte 116. The expected channels are taken from
        // 0xAARRGGBB into the read-back's RGBA order, and a difference of 1 is allowed for
        // rounding.
        const std::uint8_t* p = &pixels[std::size_t(y * kFrameSize + x) * 4];
        const int expected[4] = {int(bgra >> 16 & 0xFF), int(bgra >> 8 & 0xFF), int(bgra & 0xFF), int(bgra >> 24)};
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(p[c] - expected[c]), 1) << "at " << x << "," << y << " channel " << c << ": " << int(p[c]);
    }

public:
    // Public, like the other check, because the test bodies take its address through
    // VideoTextureMesa; a protected member could be named that way only through the test's own
    // class.
    void CameraFramesAreSampledThroughTheTexturesId()
    {
        SyntheticCamera::SetDevices({{"Cam", false}});
        SyntheticCamera::SetNativeTextureMaker(&MakeCameraTexture);
        WebCamTexture* texture = MakeWebCam();
        texture->Play();
        ASSERT_TRUE(texture->IsCreated());
        for (int frame : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            ASSERT_TRUE(SyntheticCamera::ProduceFrame(kFrameSize, kFrameSize, frame));
            // ProduceFrame calls MakeCameraTexture, which binds a texture with raw GL calls behind
            // the device's state cache.
            device->InvalidateState();
            BaseVideoTexture::UpdateVideoTextures();
            ASSERT_TRUE(texture->DidUpdateThisFrame());
            // A second frame must replace the first under the same id.
            const std::vector<std::uint8_t> pixels = DrawThroughDevice(texture->GetTextureID());
            for (int y : {0, 3, kFrameSize - 1})
                for (int x : {0, 5, kFrameSize - 1})
                    ExpectPixel(pixels, x, y, SyntheticCamera::PatternPixel(frame, x, y));
        }
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    }

    // A 7 x 7 video rises to an 8 x 8 texture and pads to 8 x 8, so the border is the last row and
    // column of the texture and can be read back pixel for pixel.
    void ReadableUploadRepeatsTheBorderOnTheDevice()
    {
        GetGraphicsCaps().npotTextures = kNPOTNone;
        WebCamTexture* texture = MakeWebCam();
        const int video = kFrameSize - 1; // pads to the frame size
        // There is no Play here: the texture starts out readable, so InitVideoMemory gives it a
        // CPU buffer.
        texture->InitVideoMemory(video, video);
        ASSERT_EQ(texture->GetPaddedWidth(), kFrameSize);
        ASSERT_EQ(texture->GetTextureWidth(), kFrameSize);
        std::uint32_t* buffer = texture->GetImageBuffer();
        ASSERT_NE(buffer, nullptr);
        // Rows lie 8 pixels apart, the padded width, though just 7 of them are written;
        // UploadTextureData fills the rest.
        for (int y = 0; y < video; ++y)
            for (int x = 0; x < video; ++x)
                buffer[y * kFrameSize + x] = SyntheticCamera::PatternPixel(2, x, y);
        texture->UploadTextureData();
        const std::vector<std::uint8_t> pixels = DrawThroughDevice(texture->GetTextureID());
        for (int y : {0, 4, video - 1})
            for (int x : {0, 2, video - 1})
                ExpectPixel(pixels, x, y, SyntheticCamera::PatternPixel(2, x, y));
        // Column 7 must show column 6, and row 7 must show row 6.
        for (int i : {0, 3, video - 1})
        {
            ExpectPixel(pixels, video, i, SyntheticCamera::PatternPixel(2, video - 1, i));
            ExpectPixel(pixels, i, video, SyntheticCamera::PatternPixel(2, i, video - 1));
        }
        // The corner belongs to both borders and must show the picture's last pixel, (6, 6).
        ExpectPixel(pixels, video, video, SyntheticCamera::PatternPixel(2, video - 1, video - 1));
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    }

protected:
    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    GLuint framebuffer = 0, target = 0, program = 0;
};

using VideoTextureMesaGLES2 = VideoTextureMesa;
using VideoTextureMesaGLES3 = VideoTextureMesa;
} // namespace

// Both API versions share one body; the suite names differ so that a run can pick one version for
// its process.
TEST_F(VideoTextureMesaGLES2, CameraFramesAreSampledThroughTheTexturesId)
{
    RunOn(kRenderingAPIGLES2, &VideoTextureMesa::CameraFramesAreSampledThroughTheTexturesId);
}
TEST_F(VideoTextureMesaGLES3, CameraFramesAreSampledThroughTheTexturesId)
{
    RunOn(kRenderingAPIGLES3, &VideoTextureMesa::CameraFramesAreSampledThroughTheTexturesId);
}
TEST_F(VideoTextureMesaGLES2, ReadableUploadRepeatsTheBorderOnTheDevice)
{
    RunOn(kRenderingAPIGLES2, &VideoTextureMesa::ReadableUploadRepeatsTheBorderOnTheDevice);
}
TEST_F(VideoTextureMesaGLES3, ReadableUploadRepeatsTheBorderOnTheDevice)
{
    RunOn(kRenderingAPIGLES3, &VideoTextureMesa::ReadableUploadRepeatsTheBorderOnTheDevice);
}
