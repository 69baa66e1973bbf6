/*
 * Draws renderers with a replacement shader and checks which subshader each material gets, then
 * checks the order of replacement items by itself. The fixture builds its shaders from text and
 * makes its own camera the current one. A draw updates the renderers, culls through that camera
 * and passes the visible set on with the tag name. Each test renderer records the subsets it was
 * asked to draw, so the length of that list counts the passes.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/ReplacementRendering.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ShaderAssetTesting;

namespace
{
// A null render type leaves the Tags block out altogether, which is how a shader without the tag
// is made.
std::string TaggedSubShader(const char* renderType, int passes)
{
    std::string text = "SubShader { ";
    if (renderType != nullptr)
        text += std::string("Tags { \"RenderType\"=\"") + renderType + "\" } ";
    for (int k = 0; k < passes; ++k)
        text += ShaderTestPass();
    return text + " } ";
}

class ReplacementTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // The pass counts differ on purpose: one recorded draw means subshader 0 was used, two
        // mean subshader 1. The matching subshader is second, so picking the first by default
        // would show.
        replacement = NewShader("Shader \"Hidden/Replace\" { " + TaggedSubShader("Transparent", 1) +
                                TaggedSubShader("Opaque", 2) + " }");
        opaqueMaterial = Ruvov::Material::CreateWithShader(NewShader("Shader \"T/O\" { " + TaggedSubShader("Opaque", 1) + " }"), 0);
        untagged = Ruvov::Material::CreateWithShader(NewShader("Shader \"T/U\" { " + TaggedSubShader(nullptr, 1) + " }"), 0);
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("replace cam", 0, 0, {"Transform", "Camera"});
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
        GetRenderManager().SetCurrentCamera(camera);
    }
    void TearDown() override
    {
        // The renderers go before the materials they point to, and the base fixture is taken down
        // last, the reverse of SetUp.
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        DestroySingleObject(opaqueMaterial);
        DestroySingleObject(untagged);
        ShaderAssetTest::TearDown();
    }
    TestRenderer* Add(float z, Ruvov::Material* material)
    {
        Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags("replaced", 0, 0, {"Transform", "TestRenderer"});
        objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition({0, 0, z});
        gameObject->Activate();
        TestRenderer* renderer = gameObject->QueryComponent<TestRenderer>();
        // One material slot means one subset, so a recorded draw is always subset 0.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        return renderer;
    }
    void Draw(const std::string& tag)
    {
        // Renderers added since the last draw have to be brought up to date before the camera
        // culls.
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        camera->CullDefault(visible);
        RenderNodesWithShader(visible, *replacement, tag);
    }

    Shader* replacement = nullptr;
    Ruvov::Material* opaqueMaterial = nullptr;
    Ruvov::Material* untagged = nullptr;
    Camera* camera = nullptr;
    std::vector<Ruvov::GameObject*> objects;
};
} // namespace

TEST_F(ReplacementTest, RenderTypeChoosesTheMatchingSubShaderAndDrawsEveryPass)
{
    // Both stand in front of the camera, so culling keeps them and an empty list can only come
    // from the tag.
    TestRenderer* tagged = Add(10, opaqueMaterial);
    TestRenderer* plain = Add(12, untagged);
    Draw("RenderType");
    EXPECT_EQ(tagged->renderedSubsets, (std::vector<int>{0, 0})); // both passes of the "Opaque" subshader
    // Its shader has no RenderType to match, so it is left out instead of falling back to
    // subshader 0.
    EXPECT_TRUE(plain->renderedSubsets.empty());

    // The list grows with each draw, so the two entries of the first one must go before the next
    // is counted.
    tagged->renderedSubsets.clear();
    Draw(""); // no tag: subshader 0, one pass, for every material
    EXPECT_EQ(tagged->renderedSubsets, (std::vector<int>{0}));
    EXPECT_EQ(plain->renderedSubsets, (std::vector<int>{0}));
}

TEST(ReplacementSort, LayerOrderSubShaderThenNearFirst)
{
    ReplacementItem near, far;
    // Depth is negative in front of the camera, so the nearer item has the larger value, -1
    // against -5.
    near.depth = -1;
    far.depth = -5;
    EXPECT_TRUE(ReplacementItemBefore(near, far));
    EXPECT_FALSE(ReplacementItemBefore(far, near));
    far.subShaderIndex = -1; // a smaller subshader index wins over depth
    EXPECT_TRUE(ReplacementItemBefore(far, near));
    // As a signed 16-bit number 0xFFFF is -1 and sorts ahead of the other item's default key,
    // although it is larger when read as unsigned.
    near.sortingKey = 0xFFFFu; // sorting layer -1 wins over everything
    EXPECT_TRUE(ReplacementItemBefore(near, far));
    ReplacementItem same;
    // A sort needs a strict order, in which an item never comes before its equal.
    EXPECT_FALSE(ReplacementItemBefore(same, same));
}
