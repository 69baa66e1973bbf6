// A mesh made by code, uploaded through its shared buffer to the OpenGL ES
// device on Mesa, drawn and read back, once per OpenGL ES version.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr int kMesaSize = 16;

// Holds the whole life of a device test: SetUp brings up display and device for the API given by
// the derived fixture, DrawCodeMadeMesh draws and reads the target back into pixels, and
// ExpectPixel then looks at them.
class MeshMesaBase : public ::testing::Test
{
protected:
    explicit MeshMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        // Saved before the device is created, so that TearDown can put back what the tests before
        // this one saw.
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kMesaSize, kMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
    }
    // Runs even when an assertion in SetUp failed, hence the null checks. The mesh goes first,
    // while the device behind its shared buffer still exists; the device is then unset before it
    // is deleted, and the display is shut down last.
    void TearDown() override
    {
        if (mesh != nullptr)
        {
            mesh->MainThreadCleanup();
            DestroySingleObject(mesh);
        }
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // The left half of the target in green, as two triangles.
    void DrawCodeMadeMesh()
    {
        // Kept in the member at once, so that TearDown frees the mesh even if an assertion below
        // returns early.
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // The positions are used as clip-space coordinates: x from -1 to 0 and y from -1 to 1
        // cover the left half of the target.
        const Vector3f positions[] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
        mesh->SetVertices(positions, 4);
        const std::vector<ColorRGBA32> colors(4, ColorRGBA32{0, 255, 0, 255});
        mesh->SetColors32(colors.data(), 4);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles));

        device->BeginFrame();
        device->SetViewport(0, 0, kMesaSize, kMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetFFLighting(false, false, 0);
        VBO* vbo = mesh->GetSharedVBO(kVertexMask | kColorMask);
        ASSERT_NE(vbo, nullptr);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        const SubMesh& run = mesh->GetSubMesh(0);
        // The run is given as a byte offset and an index count, along with the vertex range it
        // refers to.
        vbo->DrawSubMesh(vertexAndColor, run.firstByte, run.indexCount, run.topology, run.firstVertex, run.vertexCount);
        // Four bytes for each pixel: 16 * 16 * 4 = 1024.
        pixels.resize(kMesaSize * kMesaSize * 4);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kMesaSize, kMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    // Rows are stored one after another, so pixel (3, 8) starts at byte (8 * 16 + 3) * 4 = 524.
    // Each channel may be off by 1 to allow for rounding.
    void ExpectPixel(int x, int y, std::array<int, 4> expected)
    {
        const uint8_t* pixel = &pixels[(y * kMesaSize + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    Mesh* mesh = nullptr;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

// TEST_F constructs a fixture without arguments, so each API needs its own class to pass its value
// on.
class MeshMesa : public MeshMesaBase
{
protected:
    MeshMesa() : MeshMesaBase(kRenderingAPIGLES2) {}
};
class MeshMesaGLES3 : public MeshMesaBase
{
protected:
    MeshMesaGLES3() : MeshMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(MeshMesa, CodeMadeMeshUploadsAndDraws)
{
    DrawCodeMadeMesh();
    // The green half covers columns 0 to 7. Columns 3 and 12 lie well inside their halves, away
    // from the edge.
    ExpectPixel(3, 8, {0, 255, 0, 255});
    ExpectPixel(12, 8, {0, 0, 0, 255});
}

TEST_F(MeshMesaGLES3, CodeMadeMeshUploadsAndDraws)
{
    // Checked before drawing, because an ES 2 context could draw the same picture and hide that ES
    // 3 was not obtained.
    const char* version = reinterpret_cast<const char*>(gGL->GetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES 3"), std::string::npos) << version;
    DrawCodeMadeMesh();
    ExpectPixel(3, 8, {0, 255, 0, 255});
    ExpectPixel(12, 8, {0, 0, 0, 255});
}
