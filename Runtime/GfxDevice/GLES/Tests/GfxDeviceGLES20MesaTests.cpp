// The first frames of the OpenGL ES 2.0 device on Mesa: made by its factory
// on the main display, cleared, drawn from a GLES2VBO with fixed function
// and with a GLSL program, and read back from the back buffer.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PreparedTexture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int kSize = 16;

struct Vertex
{
    float position[3];
    uint8_t color[4];
};

class GfxDeviceGLES20Mesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetSelectedRenderingAPI(kRenderingAPIGLES2);
        SetMainDisplayRenderingSize(kSize, kSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        EXPECT_EQ(1u, log.CountContaining("Creating OpenGLES2.0 graphics device"));
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
    }
    void TearDown() override
    {
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    std::vector<uint8_t> Capture()
    {
        std::vector<uint8_t> pixels(kSize * kSize * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kSize, kSize, pixels.data()));
        return pixels;
    }

    // A quad from x0 to x1 in clip space, of one vertex colour.
    VBO* MakeQuad(float x0, float x1, std::array<uint8_t, 4> color)
    {
        const Vertex vertices[4] = {{{x0, -1, 0}, {color[0], color[1], color[2], color[3]}},
                                    {{x1, -1, 0}, {color[0], color[1], color[2], color[3]}},
                                    {{x1, 1, 0}, {color[0], color[1], color[2], color[3]}},
                                    {{x0, 1, 0}, {color[0], color[1], color[2], color[3]}}};
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        data.channels[2] = {0, 12, 2, 4};
        data.streams[0].channelMask = 1 | 4;
        data.streams[0].stride = sizeof(Vertex);
        data.data = reinterpret_cast<const uint8_t*>(vertices);
        data.dataSize = sizeof(vertices);
        data.vertexCount = 4;
        VBO* vbo = device->CreateVBO();
        vbo->UploadVertexData(data);
        static const uint16_t kQuad[4] = {0, 1, 2, 3};
        SourceIndexData indices;
        indices.indices = kQuad;
        indices.count = 4;
        vbo->UploadIndexData(indices);
        return vbo;
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
};

// Within 1 per channel.
void ExpectPixel(const std::vector<uint8_t>& pixels, int x, int y, std::array<int, 4> expected)
{
    const uint8_t* pixel = &pixels[(y * kSize + x) * 4];
    for (int c = 0; c < 4; ++c)
        EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
}
} // namespace

TEST_F(GfxDeviceGLES20Mesa, FirstFramesReadBackFromTheBackBuffer)
{
    // Frame 1: a clear.
    device->BeginFrame();
    device->SetViewport(0, 0, kSize, kSize);
    device->Clear(kGfxClearColor | kGfxClearDepth, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, 0, 0, {255, 0, 0, 255});
    ExpectPixel(pixels, 15, 15, {255, 0, 0, 255});
    device->EndFrame();
    device->PresentFrame();

    // Frame 2: the left half with vertex colours through fixed function,
    // the right half with a GLSL program.
    device->BeginFrame();
    device->Clear(kGfxClearColor, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    device->SetFFLighting(false, false, 0);
    VBO* left = MakeQuad(-1.0f, 0.0f, {0, 255, 0, 255});
    ChannelAssigns vertexAndColor;
    vertexAndColor.Bind(0, 1);
    vertexAndColor.Bind(2, 2);
    left->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_TRUE(device->CanDraw()) << log.Text();

    const char* text = "#ifdef VERTEX\nattribute vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                       "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nvoid main() {\n    gl_FragColor = _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    output.params->MakeReady();
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    params[kShaderVertex] = output.params;
    values[kShaderVertex] = reinterpret_cast<const uint8_t*>(blue);
    device->SetShadersPrepared(nullptr, programs, params, values);
    EXPECT_TRUE(device->IsShaderActive(kShaderVertex));
    VBO* right = MakeQuad(0.0f, 1.0f, {255, 255, 255, 255});
    ChannelAssigns vertexOnly;
    vertexOnly.Bind(0, 1);
    right->DrawSubMesh(vertexOnly, 0, 4, kPrimitiveQuads, 0, 4);

    pixels = Capture();
    ExpectPixel(pixels, 2, 8, {0, 255, 0, 255});
    ExpectPixel(pixels, 13, 8, {0, 0, 255, 255});
    EXPECT_EQ(2, device->GetFrameStats().counters.drawCalls);
    EXPECT_EQ(4, device->GetFrameStats().counters.triangles);
    device->EndFrame();
    device->PresentFrame();
    EXPECT_GE(GetPresentedFrameCount(), 2);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    device->DeleteVBO(left);
    device->DeleteVBO(right);
}

TEST_F(GfxDeviceGLES20Mesa, ImmediateQuadsDrawnAndReadBack)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kSize, kSize);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    device->SetFFLighting(false, false, 0);
    device->ImmediateBegin(kImmediateQuads);
    device->ImmediateColor(1.0f, 1.0f, 0.0f, 1.0f);
    device->ImmediateVertex(-1, -1, 0);
    device->ImmediateVertex(1, -1, 0);
    device->ImmediateVertex(1, 0, 0);
    device->ImmediateVertex(-1, 0, 0);
    device->ImmediateEnd();
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, 8, 2, {255, 255, 0, 255});
    ExpectPixel(pixels, 8, 13, {0, 0, 0, 255});
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    device->EndFrame();
}

TEST_F(GfxDeviceGLES20Mesa, RenderSurfaceDrawnReadBackThenTheBackBufferAgain)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kSize, kSize);
    device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);

    const TextureID texture = device->CreateTextureID();
    RenderSurfaceBase* color = device->CreateRenderColorSurface(texture, 8, 8, 1, 1, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 2, 0);
    ASSERT_TRUE(color);
    ASSERT_TRUE(depth);
    device->SetRenderTargets(1, &color, depth, 0, -1);
    EXPECT_EQ(color, device->GetActiveRenderColorSurface(0));
    device->SetViewport(0, 0, 8, 8);
    device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 1, 1}, 1.0f, 0);
    EXPECT_EQ(static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE), gGL->CheckFramebufferStatus(GL_FRAMEBUFFER));
    device->SetFFLighting(false, false, 0);
    // Creating the surface bound its texture on unit 0: an untextured pass
    // sets its (empty) combiners first.
    TextureCombinersHandle* noStages = device->CreateTextureCombiners(0, nullptr, nullptr, true, false);
    ASSERT_TRUE(noStages);
    device->SetTextureCombiners(noStages, nullptr);
    device->DeleteTextureCombiners(noStages);
    VBO* quad = MakeQuad(-1.0f, 0.0f, {0, 255, 0, 255});
    ChannelAssigns vertexAndColor;
    vertexAndColor.Bind(0, 1);
    vertexAndColor.Bind(2, 2);
    quad->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);
    std::vector<uint8_t> surfacePixels(8 * 8 * 4);
    device->CaptureScreenshot(0, 0, 8, 8, surfacePixels.data());
    EXPECT_EQ((std::vector<int>{0, 255, 0, 255}), (std::vector<int>(surfacePixels.begin() + (4 * 8 + 1) * 4,
                                                                  surfacePixels.begin() + (4 * 8 + 1) * 4 + 4)));
    EXPECT_EQ((std::vector<int>{0, 0, 255, 255}), (std::vector<int>(surfacePixels.begin() + (4 * 8 + 6) * 4,
                                                                  surfacePixels.begin() + (4 * 8 + 6) * 4 + 4)));

    // Destroying the active surface goes back to the back buffer, untouched.
    log.Clear();
    device->DestroyRenderSurface(color);
    EXPECT_EQ(1u, log.CountContaining("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(device->GetBackBufferColorSurface(), device->GetActiveRenderColorSurface(0));
    device->DestroyRenderSurface(depth);
    device->SetViewport(0, 0, kSize, kSize);
    device->BeforeDrawCall(false);
    ExpectPixel(Capture(), 12, 12, {255, 0, 0, 255});
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    device->DeleteVBO(quad);
    device->EndFrame();
}
