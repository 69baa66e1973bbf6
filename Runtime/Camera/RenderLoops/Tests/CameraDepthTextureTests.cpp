/*
 * Checks that a camera draws the depth textures it is asked for, and no others, by counting draws
 * on a recording renderer and clears in the device log. The fixture registers the built-in depth
 * shaders with a script mapper and places one opaque object before the camera. Each frame updates
 * the renderers, culls and renders, in that order. Draw counts add up over frames, so a test
 * clears them before it counts a second one.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderTags.h"
#include "Runtime/ZudadoDor/ParsedShader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ShaderAssetTesting;

namespace
{
class DepthTextureTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        InstallRenderLoops();
        // The capabilities are switched on by hand so that the depth path is open by default;
        // NothingWithoutDepthTextureSupport closes it again.
        GetGraphicsCaps().hasRenderToTexture = true;
        GetGraphicsCaps().hasRenderToDepthTexture = true;
        for (int format : {0, 1})
            GetGraphicsCaps().supportsRenderTextureFormat[format] = true;
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        for (const char* file : {"Camera-DepthTexture.shader", "Camera-DepthNormalTexture.shader"})
        {
            Shader* shader = NewShader(ReadBuiltinShaderText(file));
            // Each shader is registered under the name in its own text, so the mapper and the
            // shader cannot disagree.
            mapper->AddShader(shader, EngineString(shader->GetName()));
            depthShaders.push_back(shader);
        }
        // The "RenderType" tag is what lets a depth shader's subshader stand in for this one;
        // without it the object would have the forward draw alone.
        material = Ruvov::Material::CreateWithShader(
            NewShader("Shader \"T/Solid\" { SubShader { Tags { \"RenderType\"=\"Opaque\" } " + ShaderTestPass() + " } }"), 0);
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("depth cam", 0, 0, {"Transform", "Camera"});
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
        camera->SetClearFlags(4);
        Ruvov::GameObject* rendererObject = CreateGameObjectWithHideFlags("depth solid", 0, 0, {"Transform", "TestRenderer"});
        objects.push_back(rendererObject);
        // Ten units along z, in front of a camera left at the origin.
        rendererObject->GetTransform()->SetPosition({0, 0, 10});
        rendererObject->Activate();
        renderer = rendererObject->QueryComponent<TestRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
    }
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        // The material goes after the renderer that uses it.
        DestroySingleObject(material);
        // Cleared before the mapper is destroyed, so the context is not left with a dangling
        // pointer.
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        GetRenderBufferManager().Cleanup();
        ShaderAssetTest::TearDown();
    }
    void RenderFrame()
    {
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        camera->CullDefault(visible);
        camera->Render(visible, Camera::kRenderActivateTarget);
    }

    ScriptMapper* mapper = nullptr;
    std::vector<Shader*> depthShaders;
    Ruvov::Material* material = nullptr;
    Camera* camera = nullptr;
    TestRenderer* renderer = nullptr;
    std::vector<Ruvov::GameObject*> objects;
};
} // namespace

TEST_F(DepthTextureTest, BuiltinDepthShadersBuildWithARenderTypeSubShader)
{
    const int tag = ZudadoDor::GetShaderTagID("RenderType");
    for (Shader* shader : depthShaders)
    {
        EXPECT_TRUE(shader->IsSupported()) << shader->GetName() << log.Text();
        // A tag that is present gives an ID of zero or more; a negative result means the subshader
        // has no "RenderType".
        EXPECT_GE(shader->GetParsedShader()->GetTag(tag, true), 0) << shader->GetName();
    }
}

TEST_F(DepthTextureTest, RequestedTexturesAreDrawnPublishedAndReleased)
{
    // Mode 3 asks for the depth and the depth-normals texture together, so the single object is
    // drawn 2 + 1 = 3 times.
    camera->SetDepthTextureMode(3);
    // Drops what set-up logged, so the clears counted below belong to this frame.
    device.log.Clear();
    RenderFrame();
    // One draw per depth texture by "RenderType", then the forward draw.
    EXPECT_EQ(renderer->renderedSubsets.size(), 3u);
    // One full clear for each of the two textures.
    EXPECT_EQ(device.log.Count("Clear 7"), 2u);
    EXPECT_EQ(camera->DepthTextureSlot(false), nullptr); // back in the pool after the render
    EXPECT_EQ(camera->DepthTextureSlot(true), nullptr);

    // Without this the second frame's single draw would be added to the first three and give 4.
    renderer->renderedSubsets.clear();
    camera->SetDepthTextureMode(0);
    RenderFrame();
    EXPECT_EQ(renderer->renderedSubsets.size(), 1u);
}

TEST_F(DepthTextureTest, NothingWithoutDepthTextureSupport)
{
    GetGraphicsCaps().hasRenderToDepthTexture = false;
    // The camera still asks for the texture, so the missing capability alone has to stop the depth
    // draw.
    camera->SetDepthTextureMode(1);
    RenderFrame();
    EXPECT_EQ(renderer->renderedSubsets.size(), 1u); // the forward draw only
}
