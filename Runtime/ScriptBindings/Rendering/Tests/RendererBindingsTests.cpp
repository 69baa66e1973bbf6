// A renderer's script face over a test renderer: material slots by
// reference, the 16-bit sorting order and the shadow switches.
#include <algorithm>
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/Material.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

class RendererBindings : public RenderingTest
{
protected:
    Renderer& AddRenderer()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("drawn", {"Transform", "TestRenderer"});
        made.push_back(gameObject);
        return *gameObject->QueryComponent<Renderer>();
    }
    Ref<S::Material> NewMaterial()
    {
        auto* material = static_cast<Ruvov::Material*>(
            Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        materials.push_back(material);
        return ScriptingWrapperFor<S::Material>(material);
    }
    void TearDown() override
    {
        RenderingTest::TearDown();
        for (Ruvov::Material* material : materials)
            DestroySingleObject(material);
    }
    std::vector<Ruvov::Material*> materials;
};
} // namespace

TEST_F(RendererBindings, SortingOrderKeepsTheLowSixteenBits)
{
    Ref<S::Renderer> renderer = ScriptingWrapperFor<S::Renderer>(&AddRenderer());
    ASSERT_NE(renderer.Get(), nullptr);
    struct Case
    {
        int32_t set, read;
    };
    for (const Case c : {Case{70000, 4464}, Case{-1, -1}, Case{32767, 32767}, Case{32768, -32768}, Case{0, 0}})
    {
        renderer->set_sortingOrder(c.set);
        EXPECT_EQ(renderer->sortingOrder(), c.read) << c.set;
    }
}

TEST_F(RendererBindings, MaterialSlotsTakeReferencesWithoutCopies)
{
    Renderer& engine = AddRenderer();
    Ref<S::Renderer> renderer = ScriptingWrapperFor<S::Renderer>(&engine);
    engine.SetMaterialCount(0);
    EXPECT_EQ(renderer->sharedMaterial().Get(), nullptr);
    EXPECT_EQ(renderer->materials().Length(), 0u);
    renderer->set_material(nullptr);
    EXPECT_EQ(engine.GetMaterialCount(), 1);
    EXPECT_EQ(renderer->sharedMaterial().Get(), nullptr);

    Ref<S::Material> first = NewMaterial(), second = NewMaterial(), third = NewMaterial();
    engine.SetMaterialCount(3);
    engine.SetMaterial(PPtr<Ruvov::Material>(ScriptingObjectToMaterial(second.Get())), 1);
    renderer->set_sharedMaterial(first);
    EXPECT_EQ(engine.GetMaterialCount(), 3);
    EXPECT_EQ(renderer->sharedMaterial().Get(), first.Get());
    EXPECT_EQ(engine.GetMaterial(1).GetInstanceID(), second->GetInstanceID());

    // A destroyed argument is no material.
    Ruvov::Material* gone = ScriptingObjectToMaterial(third.Get());
    materials.erase(std::find(materials.begin(), materials.end(), gone));
    DestroySingleObject(gone);
    renderer->set_material(third);
    EXPECT_EQ(renderer->sharedMaterial().Get(), nullptr);
}

TEST_F(RendererBindings, ShadowSwitchesAndEnabledAreStored)
{
    Renderer& engine = AddRenderer();
    Ref<S::Renderer> renderer = ScriptingWrapperFor<S::Renderer>(&engine);
    EXPECT_TRUE(renderer->enabled());
    renderer->set_castShadows(false);
    renderer->set_receiveShadows(false);
    EXPECT_FALSE(engine.GetCastShadows());
    EXPECT_FALSE(engine.GetReceiveShadows());
    renderer->set_castShadows(true);
    EXPECT_TRUE(engine.GetCastShadows());
}
} // namespace RenderingTests
