/*
 * Renders frames with the vertex-lit loop through a camera and checks which passes are drawn, in
 * what order and in what batches; the last tests call the comparators and the light mode filter
 * directly. The fixture replaces the batch renderer callbacks with lambdas that append object
 * names and batch sizes to two namespace-level lists. Game objects and materials made by the
 * helpers are recorded in the fixture and destroyed in TearDown. RenderFrame empties both lists
 * first, so what a test compares comes from one frame.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace ShaderAssetTesting;

namespace
{
// The callbacks capture nothing and so cannot reach the fixture, which is why the results live at
// namespace scope. This list gets one name per drawn item.
std::vector<std::string> gVertexLitDrawn;
// One entry per callback call: 1 for a lone subset, the item count for a mesh batch. Three items
// in one batch give three names but a single 3 here.
std::vector<int> gVertexLitBatches;

// Writes one pass per light mode in list order, so a mode's position in the list is also its pass
// index.
std::string PassesShader(const char* name, std::initializer_list<const char*> lightModes)
{
    std::string text = std::string("Shader \"") + name + "\" { SubShader { Tags { \"Queue\"=\"Geometry\" } ";
    for (const char* mode : lightModes)
        text += std::string("Pass { Tags { \"LightMode\"=\"") + mode +
                "\" } Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
                "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } } }";
    return text + " } }";
}

class VertexLitLoopTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        gVertexLitDrawn.clear();
        gVertexLitBatches.clear();
        BatchRendererCallbacks callbacks;
        // All renderers report the mesh kind; the batching test relies on their items reaching
        // drawMeshBatch together.
        callbacks.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(kRendererKindMesh); };
        callbacks.renderSubset = [](BaseRenderer& renderer, int, const ChannelAssigns&) {
            gVertexLitDrawn.push_back(static_cast<TestRenderer&>(renderer).GetGameObjectPtr()->GetName());
            gVertexLitBatches.push_back(1);
        };
        callbacks.drawMeshBatch = [](const BatchItem* items, int count, const ChannelAssigns&) {
            gVertexLitBatches.push_back(count);
            // The downcast holds because the renderers in these scenes are the TestRenderers made
            // by Add.
            for (int k = 0; k < count; ++k)
                gVertexLitDrawn.push_back(static_cast<TestRenderer*>(items[k].renderer)->GetGameObjectPtr()->GetName());
        };
        GetEngineHooks().batchRenderer = callbacks;
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("cam", 0, 0, {"Transform", "Camera"});
        // The camera object joins the list as well, so TearDown destroys it with the rest, and
        // loops over the list must expect an object without a TestRenderer.
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
        camera->SetClearFlags(4);
        camera->m_RenderingPath = 0;
    }
    void TearDown() override
    {
        // Objects go first, then the renderer update, and the materials last, because the
        // renderers refer to the materials until they are gone.
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        for (Ruvov::Material* material : materials)
            DestroySingleObject(material);
        InstallRenderLoops();
        ShaderAssetTest::TearDown();
    }
    // The fixture keeps ownership of the returned material; callers must not destroy it.
    Ruvov::Material* MaterialWith(const char* name, std::initializer_list<const char*> modes)
    {
        materials.push_back(Ruvov::Material::CreateWithShader(NewShader(PassesShader(name, modes)), 0));
        return materials.back();
    }
    // Objects differ in z alone, so z decides their depth order. The renderer is returned so that
    // a test can adjust it, for example with a lightmap index.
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
        gVertexLitDrawn.clear();
        gVertexLitBatches.clear();
        RenderManager::UpdateAllRenderers();
        // The visible set must outlive the Render call, which draws from it, so it is a local of
        // the whole frame.
        VisibleSet visible;
        camera->CullDefault(visible);
        camera->Render(visible, Camera::kRenderActivateTarget);
    }

    Camera* camera = nullptr;
    std::vector<Ruvov::GameObject*> objects;
    std::vector<Ruvov::Material*> materials;
};
} // namespace

TEST_F(VertexLitLoopTest, OnlyVertexLitPassesAreDrawn)
{
    // Two of the seven modes pass the filter for an object without a lightmap: Vertex at pass
    // index 1 and Always at index 6.
    Ruvov::Material* all = MaterialWith("T/All", {"ForwardBase", "Vertex", "ForwardAdd", "PrePassBase", "PrePassFinal",
                                                  "VertexLM", "Always"});
    Add("lit", 10, all);
    // A lightmap index without a lightmap texture draws as not lightmapped.
    Add("lightmap without texture", 11, all)->SetLightmapIndex(3);
    RenderFrame();
    // Each: its Vertex pass, then its Always pass, never batched (two passes
    // each); the smaller lightmap index sorts first, before depth.
    EXPECT_EQ(gVertexLitDrawn,
              (std::vector<std::string>{"lightmap without texture", "lit", "lightmap without texture", "lit"}));
    EXPECT_EQ(gVertexLitBatches, (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(VertexLitLoopTest, ShaderWithoutASubShaderForTheStateDrawsNothing)
{
    // None of these objects has a lightmap, so a shader with just a VertexLM pass has as little to
    // draw as one with just a ForwardBase pass.
    Add("lightmap only", 10, MaterialWith("T/LightmapOnly", {"VertexLM"}));
    Add("forward only", 11, MaterialWith("T/ForwardOnly", {"ForwardBase"}));
    Add("vertex", 12, MaterialWith("T/Vertex", {"Vertex"}));
    RenderFrame();
    EXPECT_EQ(gVertexLitDrawn, (std::vector<std::string>{"vertex"}));
}

TEST_F(VertexLitLoopTest, EqualSinglePassStatesBatchAndMultiPassItemsDoNot)
{
    Ruvov::Material* single = MaterialWith("T/Single", {"Vertex"});
    Add("a", 10, single);
    Add("b", 11, single);
    Add("c", 12, single);
    RenderFrame();
    // One shared material with a single pass gives equal states, so the three items merge into one
    // batch and keep their order by depth.
    EXPECT_EQ(gVertexLitBatches, (std::vector<int>{3}));
    EXPECT_EQ(gVertexLitDrawn, (std::vector<std::string>{"a", "b", "c"}));

    // The camera object has no TestRenderer and is skipped. Three objects with two rendered passes
    // then make six draws of one item, written as six elements of value 1.
    for (Ruvov::GameObject* object : objects)
        if (TestRenderer* renderer = object->QueryComponent<TestRenderer>())
            renderer->SetMaterial(MaterialWith("T/Double", {"Vertex", "Always"}), 0);
    RenderFrame();
    EXPECT_EQ(gVertexLitBatches, (std::vector<int>(6, 1)));
}

TEST(VertexLitLoopSort, StaticBatchKeysAscendAndTheShaderIsNoKey)
{
    // Fields not set here keep equal defaults, so the comparators tie on the earlier keys and
    // reach the static batch key.
    RenderItem a, b;
    a.staticBatchKey = 1;
    b.staticBatchKey = 2;
    const VertexLitPassEntry ea{0, kVertexLitFirstPassBit}, eb{1, kVertexLitFirstPassBit};
    EXPECT_TRUE(VertexLitOpaqueBefore(a, ea, b, eb));
    EXPECT_TRUE(VertexLitTransparentBefore(a, ea, b, eb));
    // The forward loop sorts the same keys the other way.
    EXPECT_FALSE(ForwardOpaqueBefore(a, {0, kFirstPassBit}, b, {1, kFirstPassBit}));

    // Opaque: first passes before depth; transparent: depth before first passes.
    RenderItem near, far;
    // Depths are negative, with the nearer item closer to zero: by depth alone the opaque order
    // would put -1 before -9, the transparent order -9 before -1.
    near.sortDepth = -1;
    far.sortDepth = -9;
    const VertexLitPassEntry later{0, 0}, first{1, kVertexLitFirstPassBit};
    EXPECT_TRUE(VertexLitOpaqueBefore(far, first, near, later));
    EXPECT_TRUE(VertexLitTransparentBefore(far, later, near, first));
    // An entry does not come before itself; std::sort needs this strictness.
    EXPECT_FALSE(VertexLitOpaqueBefore(near, first, near, first));
}

TEST(VertexLitLoopPasses, LightModesByLightmapState)
{
    // Expected answers for one light mode in three states: no lightmap, a lightmap, and a lightmap
    // with RGBM preferred.
    struct Case
    {
        int mode;
        bool plain, lightmapped, lightmappedRGBM;
    };
    const Case cases[] = {
        {kPassAlways, true, true, true},        {kPassVertex, true, false, false},
        {kPassVertexLM, false, true, false},    {kPassVertexLMRGBM, false, false, true},
        {kPassForwardBase, false, false, false}, {kPassForwardAdd, false, false, false},
        {kPassPrePassBase, false, false, false}, {kPassPrePassFinal, false, false, false},
    };
    for (const Case& c : cases)
    {
        // The mode is streamed into the message so that a failure names its table row.
        EXPECT_EQ(VertexLitRendersPass(c.mode, false, false), c.plain) << c.mode;
        EXPECT_EQ(VertexLitRendersPass(c.mode, true, false), c.lightmapped) << c.mode;
        EXPECT_EQ(VertexLitRendersPass(c.mode, true, true), c.lightmappedRGBM) << c.mode;
    }
}
