// A skinned mesh renderer on the OpenGL ES device on Mesa, deformed by the
// frame's skinning pass and read back: an upright green strip of two bones
// bent at its middle, with a blend shape pulling its top left corner out,
// against reviewed frames. On OpenGL ES 3 the pass deforms on the GPU too,
// and the two frames agree.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/Settings/PlayerSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kSkinnedMesaSize = 32;
// Deformed on the GPU or the CPU, the frames may differ by rounding only.
constexpr ReferenceImageTolerance kSkinnedFrameTolerance{8, 0.01};

class SkinnedMeshMesaBase : public ::testing::Test
{
protected:
    explicit SkinnedMeshMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kSkinnedMesaSize, kSkinnedMesaSize);
        device = static_cast<GfxDeviceGLES20*>(m_Api == kRenderingAPIGLES3 ? CreateGfxDeviceGLES30()
                                                                          : CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
        device->SetProjectionMatrix(Matrix4x4f());
        device->SetViewMatrix(Matrix4x4f());
        settings = static_cast<PlayerSettings*>(
            Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    }
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : gameObjects)
            DestroyObjectHighLevel(gameObject);
        gameObjects.clear();
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        mesh = nullptr;
        SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
        DestroySingleObject(settings);
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
            device = nullptr;
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // Three rows of two vertices from y -0.8 to 0.8, 0.3 wide: the bottom
    // row follows bone 0, the top row bone 1, the middle row both by half.
    // Bind poses are the identity. The channel "pull" moves the top left
    // vertex 0.3 further left.
    void MakeStrip()
    {
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Skin first, so that the vertices take the skinned layout (positions alone in stream 0).
        mesh->m_BindPose.resize(2);
        mesh->m_Skin.resize(6);
        for (int v = 0; v < 6; ++v)
            mesh->m_Skin[size_t(v)] = v < 2   ? BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}}
                                      : v < 4 ? BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}}
                                              : BoneInfluence{{1, 0, 0, 0}, {1, 0, 0, 0}};
        const Vector3f positions[] = {{-0.15f, -0.8f, 0}, {0.15f, -0.8f, 0}, {-0.15f, 0, 0},
                                      {0.15f, 0, 0},      {-0.15f, 0.8f, 0}, {0.15f, 0.8f, 0}};
        mesh->SetVertices(positions, 6);
        const std::vector<ColorRGBA32> colors(6, ColorRGBA32{0, 255, 0, 255});
        mesh->SetColors32(colors.data(), 6);
        const uint32_t triangles[] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5};
        ASSERT_TRUE(mesh->SetTriangles(triangles, 12, 0, kPrimitiveTriangles));
        BlendShapeData& shapes = mesh->m_Shapes;
        BlendShapeVertex pulled;
        pulled.vertex = Vector3f(-0.3f, 0, 0);
        pulled.index = 4;
        shapes.vertices.push_back(pulled);
        MeshBlendShape shape;
        shape.vertexCount = 1;
        shapes.shapes.push_back(shape);
        MeshBlendShapeChannel channel;
        channel.name.Assign("pull", kMemGeometry);
        channel.nameHash = ComputeCRC32("pull");
        channel.frameCount = 1;
        shapes.channels.push_back(channel);
        shapes.fullWeights.push_back(100.0f);
    }

    // The strip's renderer with its upper bone turned 40 degrees clockwise.
    SkinnedMeshRenderer* MakeRenderer()
    {
        Ruvov::GameObject* owner = MakeGameObject("strip");
        Ruvov::GameObject* lower = MakeGameObject("lower");
        Ruvov::GameObject* upper = MakeGameObject("upper");
        gameObjects = {owner, lower, upper};
        upper->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), -0.6981317f));
        auto* renderer = static_cast<SkinnedMeshRenderer*>(
            Object::Produce(SkinnedMeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        renderer->Reset();
        owner->AttachComponent(*renderer);
        renderer->SetMaterialCount(1);
        renderer->SetQuality(2);
        renderer->SetBones({PPtr<Transform>(lower->GetTransform()), PPtr<Transform>(upper->GetTransform())});
        renderer->SetMesh(mesh);
        renderer->AwakeFromLoad(kDefaultAwakeFromLoad);
        return renderer;
    }

    // One frame: the frame's skinning pass, then the draw, read back.
    std::vector<uint8_t> Draw(SkinnedMeshRenderer& renderer)
    {
        device->BeginFrame();
        device->SetViewport(0, 0, kSkinnedMesaSize, kSkinnedMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetFFLighting(false, false, 0);
        renderer.RendererBecameVisible();
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        renderer.Render(0, vertexAndColor);
        std::vector<uint8_t> pixels(kSkinnedMesaSize * kSkinnedMesaSize * 4);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kSkinnedMesaSize, kSkinnedMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
        return pixels;
    }

    static ::testing::AssertionResult Matches(const char* name, const std::vector<uint8_t>& pixels)
    {
        return MatchesReferenceImage(SKINNED_REFERENCE_DIR, SKINNED_OUTPUT_DIR, name, pixels, kSkinnedMesaSize,
                                     kSkinnedMesaSize, kSkinnedFrameTolerance);
    }

    // Deformed on the CPU: bent, then bent and pulled.
    void ExpectBentAndPulledOnTheCPU()
    {
        MakeStrip();
        SkinnedMeshRenderer* renderer = MakeRenderer();
        EXPECT_TRUE(Matches("SkinnedStrip_bent", Draw(*renderer)));
        renderer->SetBlendShapeWeight(0, 100.0f);
        EXPECT_TRUE(Matches("SkinnedStrip_pulled", Draw(*renderer)));
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    PlayerSettings* settings = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Ruvov::GameObject*> gameObjects;
    GraphicsCaps savedCaps;

private:
    int m_Api;
};

class SkinnedMeshMesa : public SkinnedMeshMesaBase
{
protected:
    SkinnedMeshMesa() : SkinnedMeshMesaBase(kRenderingAPIGLES2) {}
};
class SkinnedMeshMesaGLES3 : public SkinnedMeshMesaBase
{
protected:
    SkinnedMeshMesaGLES3() : SkinnedMeshMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(SkinnedMeshMesa, TheStripIsBentAndPulledOnTheCPU) { ExpectBentAndPulledOnTheCPU(); }

TEST_F(SkinnedMeshMesaGLES3, TheStripIsBentAndPulledOnTheCPU) { ExpectBentAndPulledOnTheCPU(); }

// Without an active blend shape the frame pass deforms on the GPU when the
// player allows it; its frame is the CPU's.
TEST_F(SkinnedMeshMesaGLES3, TheGPUBendsTheStripAsTheCPUDoes)
{
    MakeStrip();
    settings->gpuSkinning = false;
    SkinnedMeshRenderer* cpu = MakeRenderer();
    const std::vector<uint8_t> cpuFrame = Draw(*cpu);
    EXPECT_TRUE(Matches("SkinnedStrip_bent", cpuFrame));
    // The CPU writes a dynamic stream; the GPU's output buffer is static.
    ASSERT_NE(cpu->GetVBO(), nullptr);
    EXPECT_EQ(cpu->GetVBO()->GetVertexStreamMode(0), 2);
    for (Ruvov::GameObject* gameObject : gameObjects)
        DestroyObjectHighLevel(gameObject);

    settings->gpuSkinning = true;
    SkinnedMeshRenderer* gpu = MakeRenderer();
    const std::vector<uint8_t> gpuFrame = Draw(*gpu);
    ASSERT_NE(gpu->GetVBO(), nullptr);
    EXPECT_EQ(gpu->GetVBO()->GetVertexStreamMode(0), 0) << "deformed on the GPU";
    EXPECT_TRUE(Matches("SkinnedStrip_bent", gpuFrame));
    int differing = 0;
    for (size_t i = 0; i < cpuFrame.size(); ++i)
        differing += std::abs(int(cpuFrame[i]) - int(gpuFrame[i])) > kSkinnedFrameTolerance.channelTolerance;
    EXPECT_LE(differing, int(cpuFrame.size() / 100));
}
