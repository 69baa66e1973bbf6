// A lens flare in front of a flare-layer camera on the OpenGL ES device on
// Mesa: two elements of a 2 x 2 texture layout, one on the source and one
// mirrored past the view centre, compared with a reviewed reference frame.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/LensFlare.h"
#include "Runtime/Effects/RenderLayers.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Renders one flare scene through a chosen OpenGL ES version. Objects made with Produce are kept
// in m_Objects, so TearDown can destroy them even when Render stops halfway.
class FlareFrame : public ::testing::Test
{
protected:
    // The cast is unchecked, so classID has to be the kClassID of T.
    template<class T> T* Produce(int classID, MemoryLabel label)
    {
        auto* object = static_cast<T*>(Object::Produce(classID, 0, label, kCreateObjectDefault));
        m_Objects.push_back(object);
        return object;
    }
    void Render(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        // Puts the flare callback into the camera's render step; without it the frame would show
        // no flare.
        InstallRenderLayers();
        auto* mapper = Produce<ScriptMapper>(ScriptMapper::kClassID, kMemBaseObject);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        auto* shader = Produce<Shader>(Shader::kClassID, kMemShader);
        ASSERT_TRUE(shader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-Flare.shader").c_str()), false));
        mapper->AddShader(shader, EngineString("Hidden/Internal-Flare"));

        // Four 8 x 8 images: red, green, blue and white squares on black.
        auto* texture = Produce<Texture2D>(Texture2D::kClassID, kMemTexture);
        ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, 0));
        const ColorRGBA32 colors[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
        std::vector<ColorRGBA32> pixels(256);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
            {
                // Leaves a black border one pixel wide round a 6 x 6 square in each cell, so
                // filtering at a cell's edge mixes in black and not the neighbour's colour.
                const bool inner = x % 8 >= 1 && x % 8 < 7 && y % 8 >= 1 && y % 8 < 7;
                // Rows count from the bottom; the layout's t counts from the top.
                const int cell = (1 - y / 8) * 2 + x / 8;
                // Pixel (0, 8) is in the upper left, cell (1 - 1) * 2 + 0 = 0, red; pixel (8, 0)
                // is in the lower right, cell (1 - 0) * 2 + 1 = 3, white.
                pixels[std::size_t(y * 16 + x)] = inner ? colors[cell] : ColorRGBA32{0, 0, 0, 255};
            }
        texture->SetPixels32(0, pixels.data(), 256);
        texture->Apply(false, false);

        auto* flare = Produce<Flare>(Flare::kClassID, kMemBaseObject);
        flare->Reset();
        flare->AwakeFromLoad(kDefaultAwakeFromLoad);
        flare->m_FlareTexture = texture;
        flare->m_TextureLayout = 3; // 2 x 2
        flare->m_UseFog = false;
        FlareElement onSource;
        onSource.m_ImageIndex = 0;
        onSource.m_Size = 30.0f;
        onSource.m_Zoom = false;
        onSource.m_UseLightColor = false;
        onSource.m_Color = ColorRGBAf{1, 1, 1, 1};
        // Starts as a copy, so both elements share the colour, zoom and light settings. Image 3 is
        // the white square, at half the size. Position 2 mirrors the source through the view
        // centre: a source at (-0.3, 0.2) from the centre puts this element at (0.3, -0.2).
        FlareElement mirrored = onSource;
        mirrored.m_ImageIndex = 3;
        mirrored.m_Position = 2.0f;
        mirrored.m_Size = 15.0f;
        flare->m_Elements = {onSource, mirrored};

        // The layer gives the scene's camera its fades, so it must be there before the frame is
        // rendered.
        ASSERT_NE(AddComponent(*m_Scene.GetCamera().GetGameObjectPtr(), FlareLayer::kClassID, nullptr, nullptr), nullptr);
        m_Source = CreateGameObject("flare source", {"Transform"});
        m_Source->GetTransform()->SetLocalPosition(Vector3f(-1.0f, 0.8f, 6.0f));
        auto* lens = static_cast<LensFlare*>(AddComponent(*m_Source, LensFlare::kClassID, nullptr, nullptr));
        ASSERT_NE(lens, nullptr);
        lens->m_Flare = flare;
        // The flare was written straight into the field after the component had taken its slot, so
        // this call brings the manager's entry up to date.
        lens->TransformChanged();

        // Outside play each update fades fully in.
        ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    "lens-flare");
    }
    void TearDown() override
    {
        // An ASSERT leaves only Render, and TearDown still runs, so the source is null if an
        // earlier step failed. It is destroyed before the manager in which its LensFlare holds a
        // slot.
        if (m_Source != nullptr)
            DestroyObjectHighLevel(m_Source);
        DestroyFlareManager();
        UninstallRenderLayers();
        // The context must let go of the mapper before the loop below destroys it.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        // Closed last, so the texture and shader are destroyed while the scene that started the
        // device is still open.
        m_Scene.Close();
    }

    ReferenceFrameScene m_Scene;
    Ruvov::GameObject* m_Source = nullptr;
    std::vector<Object*> m_Objects;
};
using FlareFrameGLES2 = FlareFrame;
using FlareFrameGLES3 = FlareFrame;

// Both fixture names are aliases of one class and serve to name the suites. The two versions are
// compared with the same "lens-flare" reference, so a change that alters the picture on one of
// them alone fails there.
TEST_F(FlareFrameGLES2, TwoElementsOnTheLineThroughTheViewCentre) { Render(kRenderingAPIGLES2); }
TEST_F(FlareFrameGLES3, TwoElementsOnTheLineThroughTheViewCentre) { Render(kRenderingAPIGLES3); }
} // namespace
