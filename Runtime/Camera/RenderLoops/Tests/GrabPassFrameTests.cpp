// Grab passes through the render manager on the OpenGL ES 2.0 device: two
// cameras side by side, each clearing to its own colour, draw one quad whose
// named grab pass shows what was grabbed. Each half shows its own camera's
// colour, and the grab textures go back to the pool after every camera.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/FrameQuadRenderer.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Interfaces/Testing/EngineHooksScope.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/ZudadoDor/PassContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
// Grabs into "_SideGrab", then shows the grab at the pixel's place.
const char* const kShowGrabShader = R"(Shader "Frame/ShowGrab" { SubShader { Tags { "Queue"="Transparent" }
GrabPass { "_SideGrab" }
Pass { Tags { "LightMode"="ForwardBase" } ZWrite Off ZTest Always Cull Off
Program "vp" {
SubProgram "gles " {
Bind "vertex" Vertex
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec4 clip;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  clip = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _SideGrab;
varying highp vec4 clip;
void main() {
  gl_FragColor = texture2D(_SideGrab, clip.xy / clip.w * 0.5 + 0.5);
}
#endif"
}
}
Program "fp" {
SubProgram "gles " {
"!!GLES"
}
}
} } Fallback Off })";

// The render manager's current camera and its rectangle, as the player's
// start-up hands grab passes.
bool CurrentCamera(ZudadoDor::GrabCamera& out)
{
    // With no current camera the function returns false before writing anything, so out keeps
    // whatever the caller had in it.
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    // The two rectangles are asked for with different flags and go to different fields: the first
    // gives only the width and height, the second all four numbers of targetRect. Swapping the
    // flags would still compile.
    const Rectf pixels = camera->GetCameraRect(true);
    const Rectf target = camera->GetCameraRect(false);
    out.pixelWidth = pixels.width;
    out.pixelHeight = pixels.height;
    // The casts drop any fraction, so an edge at 32.5 would become 32.
    out.targetRect[0] = int(target.x);
    out.targetRect[1] = int(target.y);
    out.targetRect[2] = int(target.width);
    out.targetRect[3] = int(target.height);
    out.projection = camera->GetProjectionMatrix();
    return true;
}

// SetUp builds two cameras and one quad, Frame() renders them and returns the pixels, and
// PixelAt() turns one pixel into text a check can compare. The GL device and its log belong to
// m_Scene, so it is started first and closed last.
class GrabPassFrameGLES2 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves SetUp at once. GoogleTest then skips the test body but still
        // calls TearDown, which is why the pointers start as null and are tested there.
        ASSERT_TRUE(m_Scene.Start(kRenderingAPIGLES2)) << m_Scene.LogText();
        // Has to be set before the first Frame(), because the grab pass learns its camera and
        // rectangle through this hook.
        m_Hooks.Hooks().currentGrabCamera = &CurrentCamera;
        m_Shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        ASSERT_TRUE(m_Shader->SetScriptText(EngineString(kShowGrabShader), false)) << m_Scene.LogText();
        ASSERT_TRUE(m_Shader->IsSupported());
        m_Material = Ruvov::Material::CreateWithShader(m_Shader, 0);

        Camera& left = m_Scene.GetCamera();
        left.SetBackgroundColor(ColorRGBAf{0.0f, 0.0f, 1.0f, 1.0f});
        // The rectangle is x, y, width, height as fractions of the target: this camera covers x
        // from 0 to 0.5, the right one from 0.5 to 1.
        left.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 0.5f, 1.0f});
        m_Right = CreateGameObject("right camera", {"Transform", "Camera"});
        Camera& right = *m_Right->QueryComponent<Camera>();
        right.SetClearFlags(2);
        right.SetBackgroundColor(ColorRGBAf{1.0f, 0.0f, 0.0f, 1.0f});
        right.SetNormalizedViewportRect(Rectf{0.5f, 0.0f, 0.5f, 1.0f});

        m_Quad = CreateGameObject("grab quad", {"Transform", "FrameQuadRenderer"});
        // One quad serves both cameras. Its size does not shift the picture, since the shader
        // looks up the grab by clip position and not by mesh coordinates.
        m_Quad->GetTransform()->SetPosition({0, 0, 5});
        m_Quad->GetTransform()->SetLocalScale({20, 20, 20});
        auto* renderer = m_Quad->QueryComponent<FrameQuadRenderer>();
        // The slot has to exist before a material can be put in slot 0.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(m_Material, 0);
    }
    void TearDown() override
    {
        // Users go before what they use: first the quad that holds the material, then the
        // material, then the shader it was created with. The renderer update in between runs while
        // material and shader still exist.
        if (m_Quad != nullptr)
            DestroyObjectHighLevel(m_Quad);
        if (m_Right != nullptr)
            DestroyObjectHighLevel(m_Right);
        RenderManager::UpdateAllRenderers();
        if (m_Material != nullptr)
            DestroySingleObject(m_Material);
        if (m_Shader != nullptr)
            DestroySingleObject(m_Shader);
        m_Scene.Close();
    }
    // Both cameras through the render manager, the frame read back.
    std::vector<std::uint8_t> Frame()
    {
        GfxDevice& device = *GetGfxDevice();
        device.BeginFrame();
        RenderManager::UpdateAllRenderers();
        GetRenderManager().RenderCameras();
        std::vector<std::uint8_t> rgba(std::size_t(ReferenceFrameScene::kFrameSide * ReferenceFrameScene::kFrameSide * 4));
        // Read back between the cameras' rendering and EndFrame, while the frame is still open.
        EXPECT_TRUE(device.CaptureScreenshot(0, 0, ReferenceFrameScene::kFrameSide, ReferenceFrameScene::kFrameSide,
                                             rgba.data()));
        device.EndFrame();
        return rgba;
    }
    // Pixels are four bytes each, stored row by row, so (16, 32) starts at byte (32 * kFrameSide +
    // 16) * 4. Alpha is left out of the text. There is no range check: x and y must be below
    // kFrameSide.
    static std::string PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y)
    {
        const std::uint8_t* p = &rgba[std::size_t((y * ReferenceFrameScene::kFrameSide + x) * 4)];
        return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
    }

    ReferenceFrameScene m_Scene;
    // Declared after the scene and so destroyed before it, though TearDown has already closed the
    // scene by then.
    EngineHooksScope m_Hooks;
    Shader* m_Shader = nullptr;
    Ruvov::Material* m_Material = nullptr;
    Ruvov::GameObject* m_Right = nullptr;
    Ruvov::GameObject* m_Quad = nullptr;
};
} // namespace

TEST_F(GrabPassFrameGLES2, EachCameraSamplesItsOwnGrabAndThePoolDoesNotGrow)
{
    const std::vector<std::uint8_t> first = Frame();
    EXPECT_EQ(gGL->GetError(), 0u);
    // The two samples share a row and lie one in each half. A grab taken from the other camera
    // would swap the colours.
    EXPECT_EQ(PixelAt(first, 16, 32), "0 0 255");
    EXPECT_EQ(PixelAt(first, 48, 32), "255 0 0");
    RenderBufferManager& pool = GetRenderBufferManager();
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    // The baseline is taken after one full frame, so the textures that frame had to create are
    // already counted. The next hundred frames must manage with those.
    const int created = pool.GetCreatedCount();
    // The pixels are dropped, but the capture check inside Frame() still runs each time.
    for (int frame = 0; frame < 100; ++frame)
        Frame();
    EXPECT_EQ(pool.GetCreatedCount(), created);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    // A further frame shows that reused grab textures still hold the right camera's colour.
    const std::vector<std::uint8_t> last = Frame();
    EXPECT_EQ(PixelAt(last, 16, 32), "0 0 255");
    EXPECT_EQ(PixelAt(last, 48, 32), "255 0 0");
    EXPECT_EQ(m_Scene.LogText().find("(Filename:"), std::string::npos) << m_Scene.LogText();
}
