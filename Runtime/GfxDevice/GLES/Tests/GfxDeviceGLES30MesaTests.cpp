// Frames of the OpenGL ES 3.0 device on Mesa: made by its factory on the
// display's back buffer, drawn through vertex buffers, the dynamic buffer
// and render surfaces, resolved, grabbed and read back.
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/DepthStencilDeferralGLES.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Shaders/TextureBinding.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
constexpr int kES3Size = 16;

struct ES3Vertex
{
    float position[3];
    uint8_t color[4];
};

class GfxDeviceGLES30Mesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(kRenderingAPIGLES3);
        SetMainDisplayRenderingSize(kES3Size, kES3Size);
        device = static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        device->SetFFLighting(false, false, 0);
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        // The capability set-up writes the process-wide record.
        GetGraphicsCaps() = savedCaps;
    }

    std::vector<uint8_t> Capture(int width = kES3Size, int height = kES3Size)
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, width, height, pixels.data()));
        return pixels;
    }

    static void FillQuad(ES3Vertex* out, float x0, float x1, std::array<uint8_t, 4> c, float z = 0)
    {
        const ES3Vertex quad[4] = {{{x0, -1, z}, {c[0], c[1], c[2], c[3]}},
                                   {{x1, -1, z}, {c[0], c[1], c[2], c[3]}},
                                   {{x1, 1, z}, {c[0], c[1], c[2], c[3]}},
                                   {{x0, 1, z}, {c[0], c[1], c[2], c[3]}}};
        std::copy(quad, quad + 4, out);
    }

    VBO* MakeQuad(float x0, float x1, std::array<uint8_t, 4> color)
    {
        static ES3Vertex vertices[4];
        FillQuad(vertices, x0, x1, color);
        SourceVertexData data;
        data.channels[0] = {0, 0, 0, 3};
        data.channels[2] = {0, 12, 2, 4};
        data.streams[0].channelMask = 1 | 4;
        data.streams[0].stride = sizeof(ES3Vertex);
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

    // `quads` copies of one quad through the dynamic buffer.
    void DrawDynamicQuads(int quads, float x0, float x1, std::array<uint8_t, 4> color, float z = 0)
    {
        DynamicVBO& dynamic = device->GetDynamicVBO();
        void* vertices = nullptr;
        ASSERT_TRUE(dynamic.AcquireChunk(1 | 4, quads * 4, 0, 2, &vertices, nullptr));
        ASSERT_TRUE(vertices);
        for (int q = 0; q < quads; ++q)
            FillQuad(static_cast<ES3Vertex*>(vertices) + q * 4, x0, x1, color, z);
        dynamic.CommitChunk(quads * 4, 0);
        dynamic.DrawCommittedChunk(vertexAndColor);
    }

    static void ExpectPixel(const std::vector<uint8_t>& pixels, int width, int x, int y, std::array<int, 4> expected)
    {
        const uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
    }

    LogCapture log;
    GraphicsCaps savedCaps;
    GfxDeviceGLES30* device = nullptr;
    ChannelAssigns vertexAndColor;
};
} // namespace

TEST_F(GfxDeviceGLES30Mesa, FramesOnTheDisplayBackBufferReadBack)
{
    EXPECT_EQ(1u, log.CountContaining("Creating OpenGL ES 3.0 graphics device"));
    EXPECT_EQ(kGfxRendererOpenGLES30, device->GetRenderer());
    // The display's framebuffer is the device's back buffer.
    ASSERT_TRUE(device->GetCurrentFramebuffer());
    EXPECT_EQ(GetMainDisplayBackBuffer().framebuffer, device->GetCurrentFramebuffer()->framebuffer);

    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor | kGfxClearDepth, {1, 0, 0, 1}, 1.0f, 0);
    VBO* left = MakeQuad(-1.0f, 0.0f, {0, 255, 0, 255});
    left->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);
    EXPECT_TRUE(device->CanDraw()) << log.Text();
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 255, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {255, 0, 0, 255});
    EXPECT_EQ(1, device->GetFrameStats().counters.drawCalls);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    device->DeleteVBO(left);
}

TEST_F(GfxDeviceGLES30Mesa, DynamicChunksFromClientMemoryAndFromPooledBuffers)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    auto& dynamic = static_cast<DynamicGLES3VBO&>(device->GetDynamicVBO());
    // One quad (64 bytes) stays in client memory.
    DrawDynamicQuads(1, -1.0f, 0.0f, {0, 0, 255, 255});
    EXPECT_FALSE(dynamic.HasVertexBuffer());
    // 100 quads (6400 bytes) go through a pooled GL buffer.
    DrawDynamicQuads(100, 0.0f, 1.0f, {255, 255, 0, 255});
    EXPECT_TRUE(dynamic.HasVertexBuffer());
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 0, 255, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {255, 255, 0, 255});
    // Two triangles per quad.
    EXPECT_EQ(2 + 200, device->GetFrameStats().counters.triangles);
    // Indexed lines of a chunk count one primitive per two indices.
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.AcquireChunk(1 | 4, 2, 10, 4, &vertices, &indices));
    ASSERT_TRUE(indices);
    ES3Vertex line[2] = {{{-1, -1, 0}, {255, 255, 255, 255}}, {{1, 1, 0}, {255, 255, 255, 255}}};
    std::copy(line, line + 2, static_cast<ES3Vertex*>(vertices));
    for (int i = 0; i < 10; ++i)
        static_cast<uint16_t*>(indices)[i] = static_cast<uint16_t>(i % 2);
    dynamic.CommitChunk(2, 10);
    const int before = device->GetFrameStats().counters.triangles;
    dynamic.DrawCommittedChunk(vertexAndColor);
    EXPECT_EQ(before + 5, device->GetFrameStats().counters.triangles);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

namespace
{
// GL as it is, except that no buffer can be mapped.
GLESDispatch MakeUnmappableGL()
{
    GLESDispatch table = GetRealGLESDispatch();
    table.MapBufferRange = [](GLenum, GLintptr, GLsizeiptr, GLbitfield) -> void* { return nullptr; };
    return table;
}
} // namespace

// A chunk whose buffer cannot be mapped is not had: the caller is told so
// and skips its draw, instead of writing its vertices to address 0.
TEST_F(GfxDeviceGLES30Mesa, AChunkWhoseBufferCannotBeMappedIsRefusedAndDrawsNothing)
{
    if (!GetGraphicsCaps().gles.useMapBufferForUpdates || GetGraphicsCaps().gles.disableMappedDynamicChunks)
        GTEST_SKIP() << "dynamic chunks are not mapped here";
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor | kGfxClearDepth, {1, 0, 0, 1}, 1.0f, 0);
    DynamicVBO& dynamic = device->GetDynamicVBO();
    GLESDispatch unmappable = MakeUnmappableGL();
    const GLESDispatch* real = SetActiveGLESDispatch(&unmappable);
    struct Case
    {
        uint32_t vertices, indices;
        int mode;
    };
    // 100 quads map their vertex buffer; 600 indices map their index buffer.
    for (const Case c : {Case{400, 0, 2}, Case{400, 600, 0}})
    {
        void* vertices = reinterpret_cast<void*>(1);
        void* indices = reinterpret_cast<void*>(1);
        EXPECT_FALSE(dynamic.AcquireChunk(1 | 4, c.vertices, c.indices, c.mode, &vertices, &indices)) << c.mode;
        EXPECT_EQ(vertices, nullptr);
        EXPECT_EQ(indices, nullptr);
        const int before = device->GetFrameStats().counters.triangles;
        dynamic.DrawCommittedChunk(vertexAndColor);
        EXPECT_EQ(before, device->GetFrameStats().counters.triangles);
    }
    SetActiveGLESDispatch(real);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    // Once mapping works again the buffer is had and draws.
    DrawDynamicQuads(100, -1.0f, 1.0f, {255, 255, 0, 255});
    EXPECT_EQ(200, device->GetFrameStats().counters.triangles);
    ExpectPixel(Capture(), kES3Size, 8, 8, {255, 255, 0, 255});
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, MultisampledTargetResolvedForScreenshotsAndIntoATexture)
{
    if (GetGraphicsCaps().gles.maxSamples < 4)
        GTEST_SKIP() << "no 4x multisampling";
    device->BeginFrame();
    RenderSurfaceBase* msaa = device->CreateRenderColorSurface(0, 8, 8, 4, 0, 2, 0, 0);
    RenderSurfaceBase* depth = device->CreateRenderDepthSurface(0, 8, 8, 4, 2, 2, 0);
    ASSERT_TRUE(msaa);
    EXPECT_EQ(4, msaa->samples);
    device->SetRenderTargets(1, &msaa, depth, 0, -1);
    EXPECT_EQ(msaa, device->GetActiveRenderColorSurface(0));
    device->SetViewport(0, 0, 8, 8);
    device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 1, 1}, 1.0f, 0);
    VBO* quad = MakeQuad(-1.0f, 0.0f, {0, 255, 0, 255});
    quad->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);

    // A screenshot of an offset rectangle resolves through a scratch framebuffer.
    std::vector<uint8_t> part(4 * 3 * 4);
    ASSERT_TRUE(device->CaptureScreenshot(2, 3, 4, 3, part.data()));
    ExpectPixel(part, 4, 0, 0, {0, 255, 0, 255});
    ExpectPixel(part, 4, 3, 2, {0, 0, 255, 255});

    // Resolve into a texture surface and read that one.
    const TextureID texture = device->CreateTextureID();
    RenderSurfaceBase* resolved = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 2, 0, 0);
    device->ResolveColorSurface(msaa, resolved);
    RenderSurfaceBase* noDepth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 0, 0);
    device->SetRenderTargets(1, &resolved, noDepth, 0, -1);
    const std::vector<uint8_t> pixels = Capture(8, 8);
    ExpectPixel(pixels, 8, 1, 4, {0, 255, 0, 255});
    ExpectPixel(pixels, 8, 6, 4, {0, 0, 255, 255});

    // Grabbing into a multisampled surface is refused.
    log.Clear();
    device->GrabIntoRenderTexture(msaa, nullptr, 0, 0, 8, 8);
    EXPECT_EQ(1u, log.CountContaining("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported"));

    device->SetRenderTargets(1, &msaa, depth, 0, -1);
    device->DestroyRenderSurface(msaa);
    EXPECT_EQ(device->GetBackBufferColorSurface(), device->GetActiveRenderColorSurface(0));
    for (RenderSurfaceBase* surface : {depth, resolved, noDepth})
        device->DestroyRenderSurface(surface);
    device->DeleteVBO(quad);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, GrabCopiesAnOffsetRectangleOfTheBackBuffer)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {1, 0, 0, 1}, 1.0f, 0);
    VBO* right = MakeQuad(0.0f, 1.0f, {0, 255, 0, 255});
    right->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);

    const TextureID texture = device->CreateTextureID();
    RenderSurfaceBase* grab = device->CreateRenderColorSurface(texture, 8, 8, 1, 0, 2, 0, 0);
    // Columns 4..11 of the back buffer: four red, then four green.
    device->GrabIntoRenderTexture(grab, nullptr, 4, 4, 8, 8);
    RenderSurfaceBase* noDepth = device->CreateRenderDepthSurface(0, 8, 8, 1, 2, 0, 0);
    device->SetRenderTargets(1, &grab, noDepth, 0, -1);
    const std::vector<uint8_t> pixels = Capture(8, 8);
    ExpectPixel(pixels, 8, 1, 4, {255, 0, 0, 255});
    ExpectPixel(pixels, 8, 6, 4, {0, 255, 0, 255});

    // Back to the back buffer: its pixels are unchanged.
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    ExpectPixel(Capture(), kES3Size, 2, 2, {255, 0, 0, 255});
    device->DestroyRenderSurface(grab);
    device->DestroyRenderSurface(noDepth);
    device->DeleteVBO(right);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, ScreenshotOfAnUnreadableTargetFails)
{
    const TextureID texture = device->CreateTextureID();
    // ARGBFloat: GL_RGBA32F cannot be read as bytes.
    RenderSurfaceBase* floats = device->CreateRenderColorSurface(texture, 4, 4, 1, 0, 2, 11, 0);
    RenderSurfaceBase* noDepth = device->CreateRenderDepthSurface(0, 4, 4, 1, 2, 0, 0);
    device->SetRenderTargets(1, &floats, noDepth, 0, -1);
    std::vector<uint8_t> pixels(4 * 4 * 4);
    EXPECT_FALSE(device->CaptureScreenshot(0, 0, 4, 4, pixels.data()));
    EXPECT_EQ(1u, log.CountContaining("Active FBO is not compatible with screenshots"));
    device->DestroyRenderSurface(floats);
    device->DestroyRenderSurface(noDepth);
}

TEST(GfxDeviceGLES30Startup, InitializeGfxDeviceCreatesTheDeviceOfTheSelectedAPI)
{
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    SetSelectedRenderingAPI(kRenderingAPIGLES3);
    SetMainDisplayRenderingSize(kES3Size, kES3Size);
    InstallGfxDeviceGLES();
    ASSERT_TRUE(InitializeGfxDevice());
    GfxDevice* device = GetGfxDevice();
    EXPECT_EQ(kGfxRendererOpenGLES30, device->GetRenderer());
    SetGfxDevice(nullptr);
    DeleteWithLabel(device, kMemGfxDevice);
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    GetGraphicsCaps() = savedCaps;
}

TEST_F(GfxDeviceGLES30Mesa, BuiltinMatricesReachAUniformBlock)
{
    const char* text = "#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\n"
                       "layout(std140) uniform PerDraw {\n    highp mat4 glstate_matrix_mvp;\n};\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n}\n#endif\n"
                       "#ifdef FRAGMENT\nuniform lowp vec4 _Color;\nout lowp vec4 fragment;\n"
                       "void main() {\n    fragment = _Color;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    output.params->MakeReady();
    ASSERT_EQ(1u, output.params->GetConstantBuffers().size());
    EXPECT_NE(-1, output.params->GetBuiltinParams().matrices[0].constantBuffer); // the MVP

    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    const float blue[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    params[kShaderVertex] = output.params;
    values[kShaderVertex] = reinterpret_cast<const uint8_t*>(blue);
    device->SetShadersPrepared(nullptr, programs, params, values);
    // The left half moved right by the world matrix: only the block's MVP
    // puts it there.
    Matrix4x4f world;
    world.SetTranslate(Vector3f(1.0f, 0.0f, 0.0f));
    device->SetWorldMatrix(world);
    VBO* quad = MakeQuad(-1.0f, 0.0f, {255, 255, 255, 255});
    ChannelAssigns vertexOnly;
    vertexOnly.Bind(0, 1);
    quad->DrawSubMesh(vertexOnly, 0, 4, kPrimitiveQuads, 0, 4);
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 0, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {0, 0, 255, 255});
    device->DeleteVBO(quad);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

namespace
{
GLsizei gLastDrawCountGLES30 = 0;

// The real table with glDrawElements counted.
struct DrawCountingGLES30
{
    DrawCountingGLES30() : table(*gGL)
    {
        table.DrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
            gLastDrawCountGLES30 = count;
            GetRealGLESDispatch().DrawElements(mode, count, type, indices);
        };
        previous = SetActiveGLESDispatch(&table);
    }
    ~DrawCountingGLES30() { SetActiveGLESDispatch(previous); }
    GLESDispatch table;
    const GLESDispatch* previous = nullptr;
};
} // namespace

TEST_F(GfxDeviceGLES30Mesa, VertexBufferStreamsQuadsMappingAndReupload)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    // Positions in stream 0, colours in stream 1; two quads side by side.
    const float positions[8][3] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0},
                                   {0, -1, 0},  {1, -1, 0}, {1, 1, 0}, {0, 1, 0}};
    uint8_t bytes[sizeof(positions) + 8 * 4];
    std::memcpy(bytes, positions, sizeof(positions));
    for (int v = 0; v < 8; ++v)
    {
        const uint8_t color[4] = {uint8_t(v < 4 ? 255 : 0), uint8_t(v < 4 ? 0 : 255), 0, 255};
        std::memcpy(bytes + sizeof(positions) + v * 4, color, 4);
    }
    SourceVertexData data;
    data.channels[0] = {0, 0, 0, 3};
    data.channels[2] = {1, 0, 2, 4};
    data.streams[0] = {1, 0, 12, 0, 0};
    data.streams[1] = {4, sizeof(positions), 4, 0, 0};
    data.data = bytes;
    data.dataSize = sizeof(bytes);
    data.vertexCount = 8;
    VBO* vbo = device->CreateVBO();
    vbo->SetVertexStreamMode(1, 2);
    vbo->UploadVertexData(data);
    const uint16_t quads[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    SourceIndexData indices;
    indices.indices = quads;
    indices.count = 8;
    vbo->UploadIndexData(indices);
    {
        DrawCountingGLES30 counting;
        vbo->DrawSubMesh(vertexAndColor, 0, 8, kPrimitiveQuads, 0, 8);
        EXPECT_EQ(12, gLastDrawCountGLES30);
    }
    EXPECT_EQ(4, device->GetFrameStats().counters.triangles);
    std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {255, 0, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {0, 255, 0, 255});

    // The colour stream rewritten through a mapping.
    MappedVertexStream mapped;
    ASSERT_TRUE(vbo->MapVertexStream(mapped, 1));
    ASSERT_TRUE(mapped.data);
    EXPECT_EQ(4u, mapped.stride);
    for (int v = 0; v < 8; ++v)
    {
        const uint8_t blue[4] = {0, 0, 255, 255};
        std::memcpy(static_cast<uint8_t*>(mapped.data) + v * 4, blue, 4);
    }
    vbo->UnmapVertexStream(1);
    vbo->DrawSubMesh(vertexAndColor, 0, 8, kPrimitiveQuads, 0, 8);
    pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 0, 255, 255});

    // One interleaved stream now: the second stream has no buffer left.
    VBO* single = MakeQuad(-1.0f, 1.0f, {255, 255, 255, 255});
    auto* gles3 = static_cast<GLES3VBO*>(vbo);
    ES3Vertex white[4];
    FillQuad(white, 0.0f, 1.0f, {255, 255, 255, 255});
    SourceVertexData interleaved;
    interleaved.channels[0] = {0, 0, 0, 3};
    interleaved.channels[2] = {0, 12, 2, 4};
    interleaved.streams[0] = {1 | 4, 0, sizeof(ES3Vertex), 0, 0};
    interleaved.data = reinterpret_cast<const uint8_t*>(white);
    interleaved.dataSize = sizeof(white);
    interleaved.vertexCount = 4;
    vbo->UploadVertexData(interleaved);
    EXPECT_TRUE(gles3->GetStreamBuffer(0));
    EXPECT_FALSE(gles3->GetStreamBuffer(1));
    vbo->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);
    pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 0, 255, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {255, 255, 255, 255});
    device->DeleteVBO(single);
    device->DeleteVBO(vbo);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, BuffersAndFramebuffersAreRebuiltAfterAReset)
{
    VBO* quad = MakeQuad(-1.0f, 0.0f, {0, 255, 0, 255});
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    DrawDynamicQuads(100, 0.0f, 1.0f, {255, 0, 255, 255});
    device->EndFrame();

    // What a lost context leaves: every name forgotten, nothing deleted.
    device->ResetDynamicResources();
    RenderSurfaceBase* backColor = device->GetBackBufferColorSurface();
    device->SetRenderTargets(1, &backColor, device->GetBackBufferDepthSurface(), 0, -1);
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    device->SetFFLighting(false, false, 0);
    quad->DrawSubMesh(vertexAndColor, 0, 4, kPrimitiveQuads, 0, 4);
    DrawDynamicQuads(100, 0.0f, 1.0f, {255, 0, 255, 255});
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 255, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {255, 0, 255, 255});
    device->EndFrame();
    device->DeleteVBO(quad);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, ImmediateBatchesFromClientMemoryAndFromPooledBuffers)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    // Four vertices (1648 bytes) from client memory.
    device->ImmediateBegin(kImmediateQuads);
    device->ImmediateColor(1.0f, 1.0f, 0.0f, 1.0f);
    device->ImmediateVertex(-1, -1, 0);
    device->ImmediateVertex(0, -1, 0);
    device->ImmediateVertex(0, 1, 0);
    device->ImmediateVertex(-1, 1, 0);
    device->ImmediateEnd();
    EXPECT_FALSE(device->GetImmediateModeGLES30().LastBatchUsedBuffer());
    // Two triangles, six vertices (2472 bytes) from a pooled buffer.
    device->ImmediateBegin(kImmediateTriangles);
    device->ImmediateColor(0.0f, 1.0f, 1.0f, 1.0f);
    const float corners[6][2] = {{0, -1}, {1, -1}, {1, 1}, {0, -1}, {1, 1}, {0, 1}};
    for (const auto& v : corners)
        device->ImmediateVertex(v[0], v[1], 0);
    device->ImmediateEnd();
    EXPECT_TRUE(device->GetImmediateModeGLES30().LastBatchUsedBuffer());
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {255, 255, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {0, 255, 255, 255});
    EXPECT_EQ(4, device->GetFrameStats().counters.triangles);
    // Units past 31 are refused.
    device->ImmediateTexCoord(32, 0, 0, 0);
    EXPECT_EQ(1u, log.CountContaining("Invalid unit for texcoord"));
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, NormalMatrixInAUniformBlockKeepsItsColumnLayout)
{
    // The diagonal of the normal matrix as colour: each column of a mat3
    // in a block starts on a 16-byte boundary.
    const char* text = "#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\n"
                       "layout(std140) uniform PerDraw {\n    highp mat4 glstate_matrix_mvp;\n"
                       "    highp mat3 _glesNormalMatrix;\n};\nout lowp vec4 diagonal;\n"
                       "void main() {\n    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                       "    diagonal = vec4(_glesNormalMatrix[0][0], _glesNormalMatrix[1][1], "
                       "_glesNormalMatrix[2][2] * 0.5, 1.0);\n}\n#endif\n"
                       "#ifdef FRAGMENT\nin lowp vec4 diagonal;\nout lowp vec4 fragment;\n"
                       "void main() {\n    fragment = diagonal;\n}\n#endif\n";
    CreateGpuProgramOutput output;
    GlslGpuProgramGLES program(text, output);
    ASSERT_TRUE(program.IsSupported()) << log.Text();
    output.params->MakeReady();
    EXPECT_NE(-1, output.params->GetBuiltinParams().matrices[14].constantBuffer); // the normal matrix

    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor, {0, 0, 0, 1}, 1.0f, 0);
    GpuProgram* programs[kShaderTypeCount] = {};
    const GpuProgramParameters* params[kShaderTypeCount] = {};
    const uint8_t* values[kShaderTypeCount] = {};
    programs[kShaderVertex] = &program;
    params[kShaderVertex] = output.params;
    device->SetShadersPrepared(nullptr, programs, params, values);
    VBO* quad = MakeQuad(-1.0f, 1.0f, {255, 255, 255, 255});
    ChannelAssigns vertexOnly;
    vertexOnly.Bind(0, 1);
    quad->DrawSubMesh(vertexOnly, 0, 4, kPrimitiveQuads, 0, 4);
    ExpectPixel(Capture(), kES3Size, 8, 8, {255, 255, 128, 255});
    device->DeleteVBO(quad);
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, TextureCombinersNeedAnAttributePerStageAndLiveInDeviceMemory)
{
    const int maxAttributes = GetGraphicsCaps().gles.maxVertexAttributes;
    ASSERT_GT(maxAttributes, 4);
    std::vector<ZudadoDor::TextureBinding> stages(static_cast<size_t>(maxAttributes));
    EXPECT_EQ(nullptr, device->CreateTextureCombiners(maxAttributes - 3, stages.data(), nullptr, false, false));

    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemGfxDevice);
    ASSERT_TRUE(allocator);
    const size_t before = allocator->GetAllocatedMemorySize();
    TextureCombinersHandle* handle = device->CreateTextureCombiners(maxAttributes - 4, stages.data(), nullptr, false,
                                                                    false);
    ASSERT_TRUE(handle);
    EXPECT_EQ(maxAttributes - 4, handle->stageCount);
    EXPECT_EQ(stages.data(), handle->bindings) << "the caller's stages are kept, not copied";
    EXPECT_GE(allocator->GetAllocatedMemorySize(), before + sizeof(TextureCombinersHandle));
    device->DeleteTextureCombiners(handle);
    EXPECT_EQ(nullptr, handle);
    EXPECT_EQ(before, allocator->GetAllocatedMemorySize());
}

namespace
{
// What the bound framebuffer has at its depth attachment: GL_NONE or GL_RENDERBUFFER.
GLint DepthAttachmentType()
{
    GLint type = -1;
    gGL->GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                             &type);
    return type;
}
} // namespace

TEST_F(GfxDeviceGLES30Mesa, ADepthClearWaitsForTheFirstDrawThatTestsDepth)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 0.5f, 0);
    EXPECT_EQ(GL_NONE, DepthAttachmentType()) << "nothing has tested depth yet";
    DrawDynamicQuads(1, -1.0f, 1.0f, {0, 0, 255, 255}); // no depth test
    EXPECT_EQ(GL_NONE, DepthAttachmentType());

    DepthStateDesc less;
    less.zTest = 2; // less
    device->SetDepthState(device->CreateDepthState(less));
    // Window depths 0.25 and 0.75 against the cleared 0.5: only the left passes.
    DrawDynamicQuads(1, -1.0f, 0.0f, {0, 255, 0, 255}, -0.5f);
    DrawDynamicQuads(1, 0.0f, 1.0f, {255, 0, 0, 255}, 0.5f);
    EXPECT_EQ(GL_RENDERBUFFER, DepthAttachmentType());
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 255, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {0, 0, 255, 255});
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, ADepthClearOfPartOfTheTargetIsDoneAtOnce)
{
    device->BeginFrame();
    device->SetViewport(0, 0, kES3Size, kES3Size);
    device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1.0f, 0);
    device->SetScissorRect(0, 0, kES3Size / 2, kES3Size);
    device->Clear(kGfxClearDepth, {0, 0, 0, 1}, 0.0f, 0);
    EXPECT_EQ(GL_RENDERBUFFER, DepthAttachmentType()) << "a scissored clear keeps the buffer attached";
    device->DisableScissor();
    DepthStateDesc less;
    less.zTest = 2;
    device->SetDepthState(device->CreateDepthState(less));
    // The left half holds 0, the right half the whole clear's 1.
    DrawDynamicQuads(1, -1.0f, 1.0f, {0, 255, 0, 255});
    const std::vector<uint8_t> pixels = Capture();
    ExpectPixel(pixels, kES3Size, 3, 8, {0, 0, 0, 255});
    ExpectPixel(pixels, kES3Size, 12, 8, {0, 255, 0, 255});
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

// A letterboxed camera: a whole clear, then a scissored one before anything
// draws. After the first such frame the whole clears stop detaching (for a
// while) and the depth each frame meets is the same.
TEST_F(GfxDeviceGLES30Mesa, WholeClearsStayAttachedWhileAScissoredClearFollowsThem)
{
    DepthStateDesc less;
    less.zTest = 2;
    const DeviceDepthState* lessState = device->CreateDepthState(less);
    const DeviceDepthState* plain = device->CreateDepthState(DepthStateDesc());
    auto frame = [&](bool scissoredClear) {
        device->BeginFrame();
        device->SetViewport(0, 0, kES3Size, kES3Size);
        device->SetDepthState(plain);
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
        const GLint afterWhole = DepthAttachmentType();
        if (scissoredClear)
        {
            device->SetScissorRect(0, 0, kES3Size / 2, kES3Size);
            device->Clear(kGfxClearDepth, {0, 0, 0, 1}, 0.0f, 0);
            device->DisableScissor();
        }
        else
            DrawDynamicQuads(1, -1.0f, 1.0f, {0, 0, 255, 255}); // no depth test
        device->SetDepthState(lessState);
        DrawDynamicQuads(1, -1.0f, 1.0f, {0, 255, 0, 255});
        const std::vector<uint8_t> pixels = Capture();
        ExpectPixel(pixels, kES3Size, 3, 8, scissoredClear ? std::array<int, 4>{0, 0, 0, 255} : std::array<int, 4>{0, 255, 0, 255});
        ExpectPixel(pixels, kES3Size, 12, 8, {0, 255, 0, 255});
        device->EndFrame();
        return afterWhole;
    };
    // BeginFrame clears the whole target too where the driver likes a clear on bind.
    const int wholeClearsPerFrame = GetGraphicsCaps().gles.clearOnBind ? 2 : 1;
    EXPECT_EQ(GL_NONE, frame(true)) << "the first whole clear detaches";
    for (int i = 0; i < kEagerDepthStencilClearsGLES / wholeClearsPerFrame; ++i)
        ASSERT_EQ(GL_RENDERBUFFER, frame(true)) << "frame " << i << " after the scissored clear";
    EXPECT_EQ(GL_NONE, frame(false)) << "detached again once the eager clears are used up";
    EXPECT_EQ(GL_NONE, frame(false)) << "a draw between the clears keeps detaching";
    EXPECT_EQ(GL_NONE, frame(true));
    EXPECT_EQ(GL_RENDERBUFFER, frame(true));
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

// A letterboxed camera whose scissored clear asks for the depth and stencil
// the frame's whole clear left pending: nothing to do there, so the buffer
// stays detached; other values attach it and land in the scissored part only.
TEST_F(GfxDeviceGLES30Mesa, AScissoredClearToThePendingValuesLeavesTheBufferDetached)
{
    struct Case
    {
        float depth;
        int stencil;
        GLint attachmentAfter;
        std::array<int, 4> leftAfterDepthTestedDraw;
    };
    const Case cases[] = {
        {1.0f, 0, GL_NONE, {0, 255, 0, 255}},
        {1.0f, 256, GL_NONE, {0, 255, 0, 255}}, // the 8-bit buffer keeps the low bits
        {0.0f, 0, GL_RENDERBUFFER, {255, 0, 0, 255}},
        {1.0f, 1, GL_RENDERBUFFER, {0, 255, 0, 255}},
    };
    DepthStateDesc less;
    less.zTest = 2;
    const DeviceDepthState* lessState = device->CreateDepthState(less);
    const DeviceDepthState* plain = device->CreateDepthState(DepthStateDesc());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " stencil " << c.stencil);
        // Each case from a display just adopted (no eager clears left from the last).
        const MainDisplayBackBuffer& display = GetMainDisplayBackBuffer();
        device->AdoptDisplayBackBuffer(display.framebuffer, display.colorBuffer, display.depthStencilBuffer, kES3Size,
                                       kES3Size);
        device->BeginFrame();
        device->SetViewport(0, 0, kES3Size, kES3Size);
        device->SetDepthState(plain);
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
        ASSERT_EQ(GL_NONE, DepthAttachmentType());
        device->SetScissorRect(0, 0, kES3Size / 2, kES3Size);
        device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {1, 0, 0, 1}, c.depth, c.stencil);
        device->DisableScissor();
        EXPECT_EQ(c.attachmentAfter, DepthAttachmentType());
        device->SetDepthState(lessState);
        DrawDynamicQuads(1, -1.0f, 1.0f, {0, 255, 0, 255});
        const std::vector<uint8_t> pixels = Capture();
        ExpectPixel(pixels, kES3Size, 3, 8, c.leftAfterDepthTestedDraw);
        ExpectPixel(pixels, kES3Size, 12, 8, {0, 255, 0, 255});
        device->SetDepthState(plain);
        device->EndFrame();
    }
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}

TEST_F(GfxDeviceGLES30Mesa, AdoptingTheDisplayAgainGivesItsFramebufferItsDepthBack)
{
    device->BeginFrame();
    device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, {0, 0, 0, 1}, 1.0f, 0);
    ASSERT_EQ(GL_NONE, DepthAttachmentType());
    const MainDisplayBackBuffer& display = GetMainDisplayBackBuffer();
    device->AdoptDisplayBackBuffer(display.framebuffer, display.colorBuffer, display.depthStencilBuffer, kES3Size,
                                   kES3Size);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, display.framebuffer);
    EXPECT_EQ(GL_RENDERBUFFER, DepthAttachmentType()) << "the display's framebuffer is left as the display made it";
    device->EndFrame();
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
}
