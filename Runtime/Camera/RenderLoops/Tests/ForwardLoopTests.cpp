/*
 * Tests which items the forward loop draws, in what order, in what batches and with which lights,
 * without looking at pixels. The fixture replaces the batch renderer's callbacks with ones that
 * write object names and batch sizes into globals, and its shaders have empty programs. A test
 * adds renderers at chosen distances, renders a frame and then reads those globals or the item
 * lists the camera's RenderLoop keeps. The sort functions are also tested directly, and a table of
 * fake lighting functions takes the place of the light module.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardLighting.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace ShaderAssetTesting;

namespace
{
// The order renderers were drawn in, by game object name, and batches.
std::vector<std::string> gDrawn;
std::vector<int> gBatchSizes;

// The pass tag decides when the loop uses the pass; the programs are bare headers because no
// pixels are checked.
std::string ForwardPass(const char* lightMode)
{
    return std::string("Pass { Tags { \"LightMode\"=\"") + lightMode +
           "\" } Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
           "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } }";
}

std::string ForwardShaderText(const char* name, const char* queue, const std::string& passes)
{
    return std::string("Shader \"") + name + "\" { SubShader { Tags { \"Queue\"=\"" + queue + "\" } " + passes + " } }";
}

class CountingRenderable : public Renderable
{
public:
    void RenderRenderable(const VisibleSet&) override { ++calls; }
    int calls = 0;
};

class ForwardLoopTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // The globals outlive each test, so what an earlier one drew has to be dropped here.
        gDrawn.clear();
        gBatchSizes.clear();
        BatchRendererCallbacks callbacks;
        // The callbacks capture nothing and so can reach only globals and statics. With batching
        // off each renderer reports kind 0 and goes through renderSubset; with it on, renderers
        // count as meshes and may be joined in drawMeshBatch.
        callbacks.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(batching ? kRendererKindMesh : 0); };
        callbacks.renderSubset = [](BaseRenderer& renderer, int, const ChannelAssigns&) {
            gDrawn.push_back(static_cast<TestRenderer&>(renderer).GetGameObjectPtr()->GetName());
        };
        callbacks.drawMeshBatch = [](const BatchItem* items, int count, const ChannelAssigns&) {
            gBatchSizes.push_back(count);
            for (int k = 0; k < count; ++k)
                gDrawn.push_back(static_cast<TestRenderer*>(items[k].renderer)->GetGameObjectPtr()->GetName());
        };
        GetEngineHooks().batchRenderer = callbacks;
        opaque = Ruvov::Material::CreateWithShader(NewShader(ForwardShaderText("T/Opaque", "Geometry", ForwardPass("ForwardBase"))), 0);
        // Two passes, unlike the opaque shader: "Always" draws once, and "ForwardAdd" once for
        // each additional light, so not at all when there are none.
        transparent = Ruvov::Material::CreateWithShader(
            NewShader(ForwardShaderText("T/Transparent", "Transparent", ForwardPass("Always") + ForwardPass("ForwardAdd"))), 0);
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("cam", 0, 0, {"Transform", "Camera"});
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
        camera->SetClearFlags(4);
    }
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        // The materials go after the renderers that hold them.
        DestroySingleObject(opaque);
        DestroySingleObject(transparent);
        InstallRenderLoops();
        // Static, so it would otherwise stay on for the next test.
        batching = false;
        ShaderAssetTest::TearDown();
    }
    // The camera stays at the origin looking along z, so z is the distance that the sorting sees.
    // The renderer is returned for tests that change it before the frame.
    TestRenderer* Add(const char* name, float z, Ruvov::Material* material)
    {
        Ruvov::GameObject* gameObject = CreateGameObjectWithHideFlags(name, 0, 0, {"Transform", "TestRenderer"});
        objects.push_back(gameObject);
        gameObject->GetTransform()->SetPosition({0, 0, z});
        gameObject->Activate();
        TestRenderer* renderer = gameObject->QueryComponent<TestRenderer>();
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(material, 0);
        return renderer;
    }
    void RenderFrame()
    {
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        camera->CullDefault(visible);
        camera->Render(visible, Camera::kRenderActivateTarget);
    }

    static inline bool batching = false;
    Ruvov::Material* opaque = nullptr;
    Ruvov::Material* transparent = nullptr;
    Camera* camera = nullptr;
    std::vector<Ruvov::GameObject*> objects;
};
} // namespace

TEST_F(ForwardLoopTest, OpaqueNearFirstThenTransparentFarFirst)
{
    // Both pairs are added in the opposite order to the one expected, so drawing in order of
    // creation would fail.
    Add("opaque far", 30, opaque);
    Add("opaque near", 10, opaque);
    Add("glass near", 5, transparent);
    Add("glass far", 20, transparent);
    RenderFrame();
    // ForwardAdd draws nothing without additional lights.
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"opaque near", "opaque far", "glass far", "glass near"}));
    // The loop keeps its item lists after the render, so they can be read here.
    RenderLoop& loop = RenderLoop::For(*camera);
    EXPECT_EQ(loop.GetOpaqueItems().size(), 2u);
    EXPECT_EQ(loop.GetTransparentItems().size(), 2u);
}

TEST_F(ForwardLoopTest, QueueBoundaryAndCustomQueues)
{
    TestRenderer* edge = Add("edge", 10, opaque);
    TestRenderer* over = Add("over", 12, opaque);
    // Copies, so that a custom queue does not change the fixture's shared material.
    Ruvov::Material* at2500 = Ruvov::Material::CreateWithMaterial(*opaque, 0);
    Ruvov::Material* at2501 = Ruvov::Material::CreateWithMaterial(*opaque, 0);
    // Queue 2500 is the last that counts as opaque and 2501 the first that counts as transparent.
    // Both materials share one shader, so the custom queue alone decides the list.
    at2500->SetCustomRenderQueue(2500);
    at2501->SetCustomRenderQueue(2501);
    edge->SetMaterial(at2500, 0);
    over->SetMaterial(at2501, 0);
    RenderFrame();
    RenderLoop& loop = RenderLoop::For(*camera);
    ASSERT_EQ(loop.GetOpaqueItems().size(), 1u);
    EXPECT_EQ(loop.GetOpaqueItems()[0].queue, 2500);
    ASSERT_EQ(loop.GetTransparentItems().size(), 1u);
    EXPECT_EQ(loop.GetTransparentItems()[0].queue, 2501);
    DestroySingleObject(at2500);
    DestroySingleObject(at2501);
}

TEST_F(ForwardLoopTest, ZeroScaledRenderersAreNotDrawn)
{
    // Same distance and material as "solid", so the zero scale is the only reason for it to be
    // left out.
    Add("flat", 10, opaque)->GetGameObjectPtr()->GetTransform()->SetLocalScale({0, 0, 0});
    Add("solid", 10, opaque);
    RenderFrame();
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"solid"}));
}

TEST_F(ForwardLoopTest, EqualStatesBatchAndPropertyBlocksSplitThem)
{
    batching = true;
    Add("a", 10, opaque);
    Add("b", 11, opaque);
    TestRenderer* c = Add("c", 12, opaque);
    RenderFrame();
    EXPECT_EQ(gBatchSizes, (std::vector<int>{3}));

    gDrawn.clear();
    gBatchSizes.clear();
    // The block makes the state of "c" differ, so the batch of three becomes a batch of two. "c"
    // is then drawn alone through renderSubset, which records its name but no batch size.
    c->GetOrCreatePropertyBlock().AddPropertyFloat(FastPropertyName("_X"), 1.0f);
    // Brings the stored hash in line with the block just changed, before the next frame compares
    // states.
    c->ComputeCustomPropertiesHash();
    RenderFrame();
    EXPECT_EQ(gBatchSizes, (std::vector<int>{2}));
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ForwardLoopTest, QueueCallbacksRunOncePerCamera)
{
    CountingRenderable atGeometry, atOverlay;
    // One callback falls in the opaque range, up to 2500, and the other in the transparent range.
    // The frame has items of both kinds, so a callback run once for each range would count 2.
    GetRenderManager().AddCustomRenderable(&atGeometry, 2000);
    GetRenderManager().AddCustomRenderable(&atOverlay, 4000);
    Add("opaque", 10, opaque);
    Add("glass", 10, transparent);
    RenderFrame();
    EXPECT_EQ(atGeometry.calls, 1);
    EXPECT_EQ(atOverlay.calls, 1);
    // The render manager holds pointers to these locals, so they must be removed before the test
    // returns.
    GetRenderManager().RemoveCustomRenderable(&atGeometry);
    GetRenderManager().RemoveCustomRenderable(&atOverlay);
}

TEST_F(ForwardLoopTest, ReplacementWithoutTagUsesItsFirstSubShader)
{
    // Its "Overlay" queue differs from the material's "Geometry", so the list the item lands in
    // shows whose queue was used.
    Shader* replacement = NewShader(ForwardShaderText("T/Replace", "Overlay", ForwardPass("ForwardBase")));
    Add("opaque", 10, opaque);
    RenderManager::UpdateAllRenderers();
    VisibleSet visible;
    // The empty tag asks for no match with the material's shader, so the item is drawn although
    // the two shaders share no replacement tag.
    camera->CullWithReplacement(replacement, std::string(), visible);
    camera->Render(visible, Camera::kRenderActivateTarget);
    RenderLoop& loop = RenderLoop::For(*camera);
    ASSERT_EQ(loop.GetTransparentItems().size(), 1u); // the replacement's own queue
    EXPECT_EQ(loop.GetTransparentItems()[0].subShaderIndex, 0);
    EXPECT_EQ(loop.GetTransparentItems()[0].shader, replacement);

    // A tag the material's shader lacks: nothing is drawn.
    VisibleSet tagged;
    camera->CullWithReplacement(replacement, "RenderType", tagged);
    camera->Render(tagged, Camera::kRenderActivateTarget);
    // This is the loop that held one item after the first render, so empty lists also show that a
    // new frame drops the old items.
    EXPECT_TRUE(loop.GetOpaqueItems().empty());
    EXPECT_TRUE(loop.GetTransparentItems().empty());
}

TEST_F(ForwardLoopTest, NinthTemporaryTextureIsRefused)
{
    RenderLoop loop(*camera);
    // A null texture still takes a slot, so the limit can be reached without making any textures.
    for (int k = 0; k < RenderLoop::kMaxTemporaryTextures; ++k)
        EXPECT_TRUE(loop.AddTemporaryTexture(nullptr));
    LogCapture capture;
    EXPECT_FALSE(loop.AddTemporaryTexture(nullptr));
    EXPECT_EQ(capture.CountContaining("at most eight temporary textures"), 1u);
    // Gives all the slots back at once, and the count returns to zero.
    loop.ReleaseTemporaryTextures();
    EXPECT_EQ(loop.GetTemporaryTextureCount(), 0);
}

TEST(ForwardLoopSort, KeysInOrder)
{
    struct Case
    {
        const char* name;
        // Changes only the fields under test; all others keep their equal defaults, so the named
        // key alone decides, except where a case sets two on purpose.
        void (*change)(RenderItem& a, RenderItem& b);
        bool opaqueAFirst;
        bool transparentAFirst;
    };
    // Depths are larger when nearer: -1 comes before -4 in the opaque order and after it in the
    // transparent one. The sorting key holds the layer in its low 16 bits and the order in the
    // high ones, both signed: 0xFFFF is layer -1 and goes before 0, while 1 << 16 is order 1 and
    // goes after it.
    const Case cases[] = {
        {"nearer", [](RenderItem& a, RenderItem& b) { a.sortDepth = -1, b.sortDepth = -4; }, true, false},
        {"sorting layer beats depth",
         [](RenderItem& a, RenderItem& b) { a.sortingKey = 0xFFFFu, b.sortingKey = 0, a.sortDepth = 5; }, true, true},
        {"sorting order", [](RenderItem& a, RenderItem& b) { a.sortingKey = 1u << 16, b.sortingKey = 0; }, false, false},
        {"queue", [](RenderItem& a, RenderItem& b) { a.queue = 1999, b.queue = 2000; }, true, true},
        {"static batch key larger first", [](RenderItem& a, RenderItem& b) { a.staticBatchKey = 2, b.staticBatchKey = 1; },
         true, true},
        {"material index", [](RenderItem& a, RenderItem& b) { a.materialIndex = 1, b.materialIndex = 0; }, false, false},
        {"lightmap", [](RenderItem& a, RenderItem& b) { a.lightmapIndex = 3, b.lightmapIndex = 255; }, true, true},
    };
    for (const Case& c : cases)
    {
        RenderItem a, b;
        c.change(a, b);
        // Both entries are first passes, so the pass cannot decide between the two items.
        const RenderPassEntry ea{0, kFirstPassBit}, eb{1, kFirstPassBit};
        EXPECT_EQ(ForwardOpaqueBefore(a, ea, b, eb), c.opaqueAFirst) << c.name;
        // The swapped call must give the opposite answer, which catches a comparison that is true
        // both ways.
        EXPECT_EQ(ForwardOpaqueBefore(b, eb, a, ea), !c.opaqueAFirst) << c.name;
        EXPECT_EQ(ForwardTransparentBefore(a, ea, b, eb), c.transparentAFirst) << c.name;
    }
    // A first pass goes before later passes of equal items in the opaque order.
    RenderItem item;
    // The first entry has the higher pass number, 1 against 0, yet wins through its first-pass
    // bit.
    EXPECT_TRUE(ForwardOpaqueBefore(item, {0, kFirstPassBit | 1}, item, {1, 0}));
    // An item is not before itself, as a standard sort requires of its comparison.
    EXPECT_FALSE(ForwardOpaqueBefore(item, {0, 0}, item, {0, 0}));
}

TEST_F(ForwardLoopTest, ExplicitRenderPutsTheDeviceStateBack)
{
    Add("opaque", 10, opaque);
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 2, 3));
    view.SetTranslate(Vector3f(0, 5, 0));
    projection.SetOrtho(-1, 1, -1, 1, 0, 10);
    // Values unlike the camera's own, so that state left behind by the render would show in the
    // comparisons below.
    device.SetViewport(3, 4, 20, 10);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
    camera->RenderExplicit(0, nullptr, std::string());
    // Shows that the camera really drew, since a call that did nothing would also leave the state
    // as it was.
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"opaque"}));
    int viewport[4];
    device.GetViewport(viewport);
    EXPECT_EQ((std::vector<int>(viewport, viewport + 4)), (std::vector<int>{3, 4, 20, 10}));
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(device.GetWorldMatrix()[k], world[k]) << k;
        EXPECT_EQ(device.GetViewMatrix()[k], view[k]) << k;
        EXPECT_EQ(device.GetProjectionMatrix()[k], projection[k]) << k;
    }
    // Skipping the state (flag 8) leaves the camera's own matrices.
    camera->RenderExplicit(Camera::kRenderSkipDeviceState, nullptr, std::string());
    // Element 13 is the y translation: 5 in the matrix set above, 0 for a camera at the origin.
    EXPECT_NE(device.GetViewMatrix()[13], view[13]);
}

namespace
{
// A stand-in light module: every item gets two additional lights (a point
// light, then a directional one) with the last one faded to 0.25.
struct FakeLighting
{
    // All static, because the lighting table holds plain functions that have no object to work on.
    static inline ActiveLight point, sun;
    static inline std::vector<std::pair<const ActiveLight*, float>> addLights;
    static inline int baseSetups = 0, scissors = 0, harmonicsResets = 0;

    static std::size_t Build(ForwardLightsBytes& out, const VisibleSet&, int, ForwardLightsOptions options)
    {
        ForwardLightsBlock block{};
        // An item whose shader has no additive pass asks for no additional lights and gets a count
        // of 0. The two pointers are still written behind the block, but the count keeps them from
        // being used.
        block.numAddLights = options.noAddLights ? 0 : 2;
        block.addLightFade = 0.25f;
        block.vertexLightFade = 1.0f;
        const ActiveLight* lights[2] = {&point, &sun};
        // The light pointers follow the block directly, and Commit takes the same size as Room.
        // Its result is passed back to the loop as the place of this item's block.
        std::uint8_t* room = out.Room(sizeof(block) + sizeof(lights));
        std::memcpy(room, &block, sizeof(block));
        std::memcpy(room + sizeof(block), lights, sizeof(lights));
        return out.Commit(sizeof(block) + sizeof(lights));
    }
    static ForwardLighting Table()
    {
        point.lightType = 2;
        sun.lightType = 1;
        // The records are static too, so each use of the table starts them afresh.
        addLights.clear();
        baseSetups = scissors = harmonicsResets = 0;
        // The functions are given by position, so their order has to match the members of
        // ForwardLighting.
        return ForwardLighting{
            &Build, [](GfxDevice&, const ForwardLightsBlock&) { ++baseSetups; },
            [](GfxDevice&, const ActiveLight& light, float fade) { addLights.push_back({&light, fade}); },
            [](GfxDevice&, int, const ActiveLight* const*) {},
            [](GfxDevice&, const float*) { ++harmonicsResets; },
            [](const Rectf&, const Rectf&, GfxDevice&) { ++scissors; }, nullptr};
    }
};
} // namespace

TEST_F(ForwardLoopTest, AdditionalLightPassesDrawOncePerLightWithTheLastFaded)
{
    const ForwardLighting lighting = FakeLighting::Table();
    // The loop gets a pointer to a local, so it is set back to null right after the frame, before
    // the checks.
    SetForwardLighting(&lighting);
    Add("opaque", 10, opaque); // ForwardBase only: its block lists no additional lights
    TestRenderer* glass = Add("glass", 10, transparent);
    RenderFrame();
    SetForwardLighting(nullptr);

    // The opaque item's ForwardBase pass is the only base pass in the frame.
    EXPECT_EQ(FakeLighting::baseSetups, 1);
    EXPECT_EQ(FakeLighting::harmonicsResets, 1); // the glass's Always pass
    // Both entries come from the glass. The point light keeps full strength, and only the last
    // light, the sun, takes the block's fade of 0.25.
    ASSERT_EQ(FakeLighting::addLights.size(), 2u);
    EXPECT_EQ(FakeLighting::addLights[0].first, &FakeLighting::point);
    EXPECT_EQ(FakeLighting::addLights[0].second, 1.0f);
    EXPECT_EQ(FakeLighting::addLights[1].first, &FakeLighting::sun);
    EXPECT_EQ(FakeLighting::addLights[1].second, 0.25f);
    EXPECT_EQ(FakeLighting::scissors, 1); // the point light only
    // The Always pass through the batch, then one unbatched draw per light.
    EXPECT_EQ(glass->renderedSubsets.size(), 2u);
}
