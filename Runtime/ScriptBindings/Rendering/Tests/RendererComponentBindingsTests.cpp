// The script faces of the renderer components over their engine classes:
// sprite and colour swaps, text and its colour, line settings, a filter's
// own mesh copy, and a renderer's switch and world bounds.
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/TextMesh.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"
#include "Runtime/Graphics/Sprites/Sprite.h"
#include "Runtime/ScriptBindings/Rendering/RenderingObjectConversion.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/LineRenderer.h"
#include "ScriptAPI/Rendering/MeshFilter.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "ScriptAPI/Rendering/TextMesh.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;

class RendererComponentBindings : public RenderingTest
{
protected:
    template <class T>
    T& Add(const char* component)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("component", {"Transform", component});
        made.push_back(gameObject);
        return *static_cast<T*>(gameObject->QueryComponent(T::kClassID));
    }
};
} // namespace

TEST_F(RendererComponentBindings, ASpriteRendererSwapsSpriteAndColour)
{
    SpriteRenderer& engine = Add<SpriteRenderer>("SpriteRenderer");
    Ref<S::SpriteRenderer> renderer = ScriptingWrapperFor<S::SpriteRenderer>(&engine);
    ASSERT_NE(renderer.Get(), nullptr);
    EXPECT_EQ(renderer->sprite().Get(), nullptr);

    auto* sprite = static_cast<Sprite*>(Object::Produce(Sprite::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Ref<S::Sprite> wrapper = ScriptingWrapperFor<S::Sprite>(sprite);
    renderer->set_sprite(wrapper);
    EXPECT_EQ(engine.GetSprite().GetInstanceID(), sprite->GetInstanceID());
    EXPECT_EQ(renderer->sprite().Get(), wrapper.Get());
    renderer->set_sprite(nullptr);
    EXPECT_EQ(engine.GetSprite().GetInstanceID(), 0);

    renderer->set_color(S::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_FLOAT_EQ(engine.GetColor().g, 0.5f);
    EXPECT_FLOAT_EQ(renderer->color().b, 0.75f);
    DestroySingleObject(sprite);
}

TEST_F(RendererComponentBindings, ATextMeshTakesItsTextAndColour)
{
    TextMesh& engine = Add<TextMesh>("TextMesh");
    Ref<S::TextMesh> text = ScriptingWrapperFor<S::TextMesh>(&engine);
    ASSERT_NE(text.Get(), nullptr);
    text->set_text(System::String::New("01:59"));
    EXPECT_EQ(engine.GetText(), "01:59");
    EXPECT_EQ(text->text()->ToUTF8(), "01:59");
    text->set_color(S::Color{1.0f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(engine.GetColor().b, 128);
    EXPECT_NEAR(text->color().b, 128 / 255.0f, 1e-6f);
}

TEST_F(RendererComponentBindings, ALineRendererTakesItsPointCount)
{
    LineRenderer& engine = Add<LineRenderer>("LineRenderer");
    Ref<S::LineRenderer> line = ScriptingWrapperFor<S::LineRenderer>(&engine);
    line->SetVertexCount(5);
    EXPECT_EQ(engine.GetVertexCount(), 5);
    line->SetWidth(0.5f, 0.25f);
    line->SetColors(S::Color{1, 0, 0, 1}, S::Color{0, 0, 1, 1});
    line->SetVertexCount(0);
    EXPECT_EQ(engine.GetVertexCount(), 0);
}

TEST_F(RendererComponentBindings, AFilterHandsOutItsOwnCopyOfTheSharedMesh)
{
    MeshFilter& engine = Add<MeshFilter>("MeshFilter");
    Ref<S::MeshFilter> filter = ScriptingWrapperFor<S::MeshFilter>(&engine);
    EXPECT_EQ(filter->sharedMesh().Get(), nullptr);
    Ref<S::Mesh> mesh = S::Mesh::New();
    filter->set_mesh(mesh);
    EXPECT_EQ(filter->sharedMesh().Get(), mesh.Get());
    Ref<S::Mesh> own = filter->mesh();
    ASSERT_NE(own.Get(), nullptr);
    EXPECT_NE(own.Get(), mesh.Get()) << "the filter draws its own copy";
    EXPECT_EQ(filter->sharedMesh().Get(), own.Get());
    EXPECT_EQ(filter->mesh().Get(), own.Get()) << "made once";
}

TEST_F(RendererComponentBindings, ARendererSwitchesAndReportsItsWorldBounds)
{
    SpriteRenderer& engine = Add<SpriteRenderer>("SpriteRenderer");
    Ref<S::SpriteRenderer> renderer = ScriptingWrapperFor<S::SpriteRenderer>(&engine);
    renderer->set_enabled(false);
    EXPECT_FALSE(engine.GetEnabled());
    EXPECT_FALSE(renderer->enabled());
    renderer->set_enabled(true);
    EXPECT_TRUE(engine.GetEnabled());
    AABB expected;
    engine.GetWorldAABB(expected);
    const S::Bounds bounds = renderer->bounds();
    EXPECT_FLOAT_EQ(bounds.center().x, expected.m_Center.x);
    EXPECT_FLOAT_EQ(bounds.m_Extents.y, expected.m_Extent.y);
}

TEST_F(RendererComponentBindings, DestroyedComponentsRaiseTheNullReferenceError)
{
    SpriteRenderer& engine = Add<SpriteRenderer>("SpriteRenderer");
    Ref<S::SpriteRenderer> renderer = ScriptingWrapperFor<S::SpriteRenderer>(&engine);
    DestroyObjectHighLevel(engine.GetGameObjectPtr());
    made.clear();
    EXPECT_NE(Raised([&] { renderer->set_color(S::Color{1, 1, 1, 1}); }).find("NullReferenceException"), std::string::npos);
}
} // namespace RenderingTests

namespace RenderingTests
{
// With its renderer switched off, the bounds come from the filter's mesh,
// taken to world space.
TEST_F(RendererComponentBindings, ADisabledRendererReportsItsMeshBoundsInWorldSpace)
{
    Ruvov::GameObject* gameObject = CreateGameObject("component", {"Transform", "MeshFilter", "MeshRenderer"});
    made.push_back(gameObject);
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f corners[] = {{-1, -1, -1}, {1, 1, 1}, {1, -1, 1}};
    mesh->SetVertices(corners, 3);
    gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    gameObject->GetTransform()->SetPosition(Vector3f(3, 0, 0));
    gameObject->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    auto* engine = static_cast<Renderer*>(gameObject->QueryComponent(Renderer::kClassID));
    Ref<S::Renderer> renderer = ScriptingWrapperFor<S::Renderer>(engine);
    renderer->set_enabled(false);
    const S::Bounds bounds = renderer->bounds();
    EXPECT_FLOAT_EQ(bounds.m_Center.x, 3.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extents.x, 2.0f);
    EXPECT_FLOAT_EQ(bounds.m_Extents.z, 2.0f);
    gameObject->QueryComponent<MeshFilter>()->SetSharedMesh(PPtr<Mesh>());
    mesh->MainThreadCleanup();
    DestroySingleObject(mesh);
}
} // namespace RenderingTests

namespace RenderingTests
{
// A skinned mesh renderer has no script class of its own: scripts meet it
// as a Renderer, whose switch reaches it.
TEST_F(RendererComponentBindings, ASkinnedMeshRendererIsARendererToScripts)
{
    SkinnedMeshRenderer& engine = Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Ref<S::Renderer> renderer = ScriptingWrapperFor<S::Renderer>(&engine);
    ASSERT_NE(renderer.Get(), nullptr);
    EXPECT_EQ(ScriptingWrapperFor<S::LineRenderer>(&engine).Get(), nullptr);
    EXPECT_TRUE(renderer->enabled());
    renderer->set_enabled(false);
    EXPECT_FALSE(engine.GetEnabled());
}
} // namespace RenderingTests
