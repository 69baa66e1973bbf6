/*
 * Checks how the Tree component passes wind to its renderer. Each test builds game objects from
 * component names, sends the will-render message by hand and reads the "_Wind" vector from the
 * renderer's property block. A directional wind zone supplies a known force, and objects made
 * through the fixture are destroyed after the test, so no zone is left blowing in the next one.
 */
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/Tree.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class TreeComponentTest : public ::testing::Test
{
protected:
    // Held as PPtr, so an object that a test has already destroyed resolves to null and is
    // skipped.
    void TearDown() override
    {
        for (const PPtr<Ruvov::GameObject>& gameObject : made)
            if (Ruvov::GameObject* alive = gameObject)
                DestroyObjectHighLevel(alive);
    }
    Ruvov::GameObject* Make(const char* name, std::initializer_list<const char*> components)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, components);
        made.push_back(gameObject);
        return gameObject;
    }
    // A wind zone blowing along +x with no pulse: force (2, 0, 0), w 0.5.
    void Blow()
    {
        Ruvov::GameObject* zone = Make("Wind", {"Transform", "WindZone"});
        // A zone blows along its forward axis, +z; a yaw of 90 degrees turns that to +x.
        zone->GetTransform()->SetLocalEulerAngles(Vector3f(0.0f, 90.0f, 0.0f));
        WindZone& wind = *zone->QueryComponent<WindZone>();
        wind.SetMode(WindZone::kDirectional);
        wind.SetWindMain(2.0f);
        wind.SetWindTurbulence(0.5f);
        wind.SetWindPulseMagnitude(0.0f);
    }
    // Delivers the message directly, so no camera or render loop is needed.
    static void SendWillRender(Ruvov::GameObject& gameObject)
    {
        MessageData data;
        gameObject.SendMessageAny(kOnWillRenderObject, data);
    }
    // Null means either that the renderer has no property block or that the block has no "_Wind".
    static const Vector4f* WindOf(Renderer& renderer)
    {
        const MaterialPropertyBlock* block = renderer.GetCustomProperties();
        return block != nullptr ? block->GetVector(FastPropertyName("_Wind")) : nullptr;
    }

    std::vector<PPtr<Ruvov::GameObject>> made;
};
} // namespace

TEST_F(TreeComponentTest, ARotatedTreeGetsTheWindInItsOwnFrameAsItsOnlyProperty)
{
    Blow();
    Ruvov::GameObject* tree = Make("Oak", {"Transform", "MeshFilter", "MeshRenderer", "Tree"});
    EXPECT_NE(tree->GetSupportedMessages() & Ruvov::kHasOnWillRenderObject, 0u);
    tree->GetTransform()->SetLocalEulerAngles(Vector3f(0.0f, 90.0f, 0.0f));
    tree->GetTransform()->SetLocalScale(Vector3f(3.0f, 3.0f, 3.0f)); // scale is not applied
    auto& renderer = *tree->QueryComponent<MeshRenderer>();
    // Set beforehand to show that the component replaces the whole block: only one property is
    // left afterwards, and the hash has to follow the new content.
    renderer.GetOrCreatePropertyBlock().AddPropertyFloat(FastPropertyName("_Shininess"), 0.7f);
    renderer.ComputeCustomPropertiesHash();
    const uint32_t before = renderer.GetCustomPropertiesHash();

    SendWillRender(*tree);
    const MaterialPropertyBlock& block = *renderer.GetCustomProperties();
    ASSERT_EQ(block.GetProperties().size(), 1u);
    const Vector4f* wind = WindOf(renderer);
    ASSERT_NE(wind, nullptr);
    // World +x is the tree's own forward.
    EXPECT_NEAR(wind->x, 0.0f, 1e-5f);
    EXPECT_NEAR(wind->y, 0.0f, 1e-5f);
    // The full 2 arrives although the tree is scaled by 3, so only the rotation is undone. The
    // turbulence in w is not a direction and stays as it is.
    EXPECT_NEAR(wind->z, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(wind->w, 0.5f);
    EXPECT_NE(renderer.GetCustomPropertiesHash(), before);
}

TEST_F(TreeComponentTest, WithoutWindZonesTheWindIsZero)
{
    Ruvov::GameObject* tree = Make("Oak", {"Transform", "MeshFilter", "MeshRenderer", "Tree"});
    SendWillRender(*tree);
    const Vector4f* wind = WindOf(*tree->QueryComponent<MeshRenderer>());
    // Calm air still writes the vector, as zeros, instead of leaving it out.
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->x, 0.0f);
    EXPECT_EQ(wind->z, 0.0f);
    EXPECT_EQ(wind->w, 0.0f);
}

TEST_F(TreeComponentTest, ARendererThatIsNotExactlyAMeshRendererGetsNoWind)
{
    // With wind blowing, the missing block can only come from the renderer's type: a LineRenderer
    // is a Renderer but not a MeshRenderer.
    Blow();
    Ruvov::GameObject* tree = Make("Vine", {"Transform", "LineRenderer", "Tree"});
    SendWillRender(*tree);
    EXPECT_EQ(tree->QueryComponent<Renderer>()->GetCustomProperties(), nullptr);
}
