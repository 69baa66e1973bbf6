// An interactive cloth drawn by its cloth renderer on the OpenGL ES device on
// Mesa, read back, once per OpenGL ES version: a green sheet over the left
// half of the target, in world space whatever its game object's transform.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/PhysicsModule/ClothRenderer.h"
#include "Runtime/PhysicsModule/Tests/ClothTestFixture.h"

namespace
{
// Side of the square target in pixels. The sheet's x range of -1 to 0 lands on columns 0 to 7, so
// the probes at columns 3 and 12 sit well inside the covered and the empty half.
constexpr int kClothMesaSize = 16;

// Runs the cloth scene on a real OpenGL ES device in place of the recording one. Subclasses choose
// the API version through the constructor, so both versions share the same drawing and the same
// checks.
class ClothRendererMesaBase : public ClothTest
{
protected:
    explicit ClothRendererMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        ClothTest::SetUp();
        // Copied before the device is created, since the caps are global; TearDown writes this
        // copy back.
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kClothMesaSize, kClothMesaSize);
        gles = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        // A failure here leaves SetUp early, but TearDown still runs, which is why it tests gles
        // for null.
        ASSERT_TRUE(gles);
        SetGfxDevice(gles);
        gles->SetProjectionMatrix(Matrix4x4f());
        gles->SetViewMatrix(Matrix4x4f());
    }
    void TearDown() override
    {
        // The renderer's buffer goes with the device that made it.
        for (const PPtr<Ruvov::GameObject>& object : objects)
            if (Ruvov::GameObject* alive = object)
                DestroyObjectHighLevel(alive);
        // The base TearDown walks the same list, so emptying it leaves that loop nothing to do.
        objects.clear();
        // The recording device becomes current again before the other is deleted, so the global
        // device never points at freed memory.
        SetGfxDevice(&device);
        if (gles != nullptr)
        {
            DeleteWithLabel(gles, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
        ClothTest::TearDown();
    }

    // A green sheet from (-1, -1) to (0, 1) in the xy plane, its game object
    // moved away: the cloth's vertices are in world space already.
    void DrawGreenSheet()
    {
        std::vector<Vector3f> positions, normals;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
            {
                // Columns give x = -1, -0.5 and 0, rows give y = -1, 0 and 1.
                positions.emplace_back(-1.0f + 0.5f * column, -1.0f + row, 0.0f);
                normals.emplace_back(0.0f, 0.0f, 1.0f);
            }
        const std::vector<ColorRGBA32> colors(9, ColorRGBA32{0, 255, 0, 255});
        std::vector<uint32_t> triangles;
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t column = 0; column < 2; ++column)
            {
                const uint32_t a = row * 3 + column, b = a + 1, c = a + 3, d = c + 1;
                // Quad 0 becomes 0, 1, 3 and 1, 4, 3, counter-clockwise seen from +z, in agreement
                // with the normals.
                triangles.insert(triangles.end(), {a, b, c, b, d, c});
            }
        Mesh* mesh = NewMesh();
        mesh->SetVertices(positions.data(), 9);
        mesh->SetNormals(normals.data(), 9);
        mesh->SetColors32(colors.data(), 9);
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles);
        InteractiveCloth* cloth = MakeCloth(mesh);
        ASSERT_NE(nullptr, cloth->GetKitCloth());
        std::string error;
        auto* renderer = static_cast<ClothRenderer*>(
            AddComponent(*cloth->GetGameObjectPtr(), ClothRenderer::kClassID, nullptr, &error));
        ASSERT_NE(nullptr, renderer) << error;
        cloth->GetGameObjectPtr()->GetTransform()->SetPosition({0.5f, 0, 0}); // after creation: no effect

        gles->BeginFrame();
        gles->SetViewport(0, 0, kClothMesaSize, kClothMesaSize);
        gles->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        gles->SetFFLighting(false, false, 0);
        // The matrix comes from the renderer, not from the game object. With the object's shift of
        // 0.5 applied, the sheet would cover columns 4 to 11 and the probe at column 3 would read
        // black.
        gles->SetWorldMatrix(renderer->GetTransformInfo().worldMatrix);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(kChannelVertex, 1);
        vertexAndColor.Bind(kChannelColor, 2);
        renderer->Render(0, vertexAndColor);
        pixels.resize(kClothMesaSize * kClothMesaSize * 4);
        // Read back before EndFrame, four bytes a pixel, into the 1024 bytes sized above.
        ASSERT_TRUE(gles->CaptureScreenshot(0, 0, kClothMesaSize, kClothMesaSize, pixels.data()));
        gles->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        // The mesh has normals as well, but this pass binds position and color, and just those two
        // are uploaded.
        EXPECT_EQ(uint32_t(kVertexMask | kColorMask), renderer->GetUploadedChannels());
    }
    void ExpectPixel(int x, int y, std::array<int, 4> expected)
    {
        // Rows are 16 pixels of four bytes, so pixel (3, 8) starts at byte (8 * 16 + 3) * 4 = 524.
        const uint8_t* pixel = &pixels[(y * kClothMesaSize + x) * 4];
        // One step of difference per channel is allowed for rounding.
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
    }
    void ExpectGreenLeftHalf()
    {
        DrawGreenSheet();
        ExpectPixel(3, 8, {0, 255, 0, 255});
        ExpectPixel(12, 8, {0, 0, 0, 255});
    }

    // Owned by this fixture from SetUp until TearDown deletes it.
    GfxDeviceGLES20* gles = nullptr;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;
    int m_Api;
};

class ClothRendererMesa : public ClothRendererMesaBase
{
protected:
    ClothRendererMesa() : ClothRendererMesaBase(kRenderingAPIGLES2) {}
};

class ClothRendererMesaGLES3 : public ClothRendererMesaBase
{
protected:
    ClothRendererMesaGLES3() : ClothRendererMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(ClothRendererMesa, DrawsTheClothInWorldSpace) { ExpectGreenLeftHalf(); }
TEST_F(ClothRendererMesaGLES3, DrawsTheClothInWorldSpace) { ExpectGreenLeftHalf(); }
