// A mesh renderer drawing its filter's mesh on the OpenGL ES device on Mesa,
// read back, once per OpenGL ES version: plain, and as the CPU-scaled copy
// of a non-uniformly scaled transform.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Meshes/Mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kRendererMesaSize = 16;

class RendererMesaBase : public ::testing::Test
{
protected:
    explicit RendererMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kRendererMesaSize, kRendererMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
    }
    void TearDown() override
    {
        if (gameObject != nullptr)
            DestroyObjectHighLevel(gameObject);
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        gameObject = nullptr;
        mesh = nullptr;
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
            ClearFixedFunctionCachesGLES(GetFixedFunctionCachesGLES(200));
            DeleteWithLabel(device, kMemGfxDevice);
            device = nullptr;
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // The left half of the target in green, drawn by a renderer whose
    // transform has `scale`.
    void DrawThroughRenderer(const Vector3f& scale)
    {
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f positions[] = {{-1, -1, 0}, {0, -1, 0}, {0, 1, 0}, {-1, 1, 0}};
        mesh->SetVertices(positions, 4);
        const std::vector<ColorRGBA32> colors(4, ColorRGBA32{0, 255, 0, 255});
        mesh->SetColors32(colors.data(), 4);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        ASSERT_TRUE(mesh->SetTriangles(triangles, 6, 0, kPrimitiveTriangles));

        gameObject = MakeGameObject("drawn");
        gameObject->GetTransform()->SetLocalScale(scale);
        auto* renderer = static_cast<MeshRenderer*>(
            Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        gameObject->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        auto* filter =
            static_cast<MeshFilter*>(Object::Produce(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        filter->Reset();
        gameObject->AttachComponent(*filter);
        filter->SetSharedMesh(mesh);

        device->BeginFrame();
        device->SetViewport(0, 0, kRendererMesaSize, kRendererMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        renderer->Render(0, vertexAndColor);
        pixels.resize(kRendererMesaSize * kRendererMesaSize * 4);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kRendererMesaSize, kRendererMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    void ExpectPixel(int x, int y, std::array<int, 4> expected)
    {
        const uint8_t* pixel = &pixels[(y * kRendererMesaSize + x) * 4];
        for (int c = 0; c < 4; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 1) << "pixel " << x << "," << y << " channel " << c;
    }
    void ExpectPlainAndScaled()
    {
        DrawThroughRenderer(Vector3f(1, 1, 1));
        ExpectPixel(3, 8, {0, 255, 0, 255});
        ExpectPixel(12, 8, {0, 0, 0, 255});
        TearDown();
        SetUp();
        // Half as wide on x: the copy's vertices reach x = -0.5 only.
        DrawThroughRenderer(Vector3f(0.5f, 2, 1));
        ExpectPixel(3, 8, {0, 0, 0, 255});
        ExpectPixel(5, 8, {0, 255, 0, 255});
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    Mesh* mesh = nullptr;
    Ruvov::GameObject* gameObject = nullptr;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

class MeshRendererMesa : public RendererMesaBase
{
protected:
    MeshRendererMesa() : RendererMesaBase(kRenderingAPIGLES2) {}
};
class MeshRendererMesaGLES3 : public RendererMesaBase
{
protected:
    MeshRendererMesaGLES3() : RendererMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(MeshRendererMesa, DrawsTheMeshAndItsScaledCopy) { ExpectPlainAndScaled(); }

TEST_F(MeshRendererMesaGLES3, DrawsTheMeshAndItsScaledCopy) { ExpectPlainAndScaled(); }
