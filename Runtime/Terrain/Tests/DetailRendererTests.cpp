// The detail renderer over a 4 x 4-patch meadow of grass quads and one
// mesh layer: collect mode freeing meshes behind a moving camera and
// rebuilding them equal, the whole-terrain mode building once, range and
// frustum culling, density clamping, the shader values, and a repeated
// render without collection that queues what a fresh renderer would.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Terrain/Tests/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
// Four patches along 100 units make 25 units each. A patch's key is x + z * 4, running from 0 to
// 15, so patch (1, 1) is key 5 and the far corner is key 15.
constexpr int kMeadowPatches = 4;

class DetailRendererTest : public TreeViewerTest
{
protected:
    void SetUp() override
    {
        TreeViewerTest::SetUp();
        // The shader names are looked up through the context's script mapper, so one is made and
        // installed here, before the renderer is constructed at the end of SetUp.
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        for (const char* name : {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass", "Hidden/TerrainEngine/Details/Vertexlit",
                                 "Hidden/TerrainEngine/Details/WavingDoublePass"})
        {
            // A minimal shader with the two properties the materials need. Its default cutoff of
            // 0.5 differs from the 0.375 that the material test expects, so that test can tell a
            // value set by the renderer from the default.
            Shader* shader = NewShader("Shader \"" + std::string(name) + "\" { Properties { _MainTex (\"Base\", 2D) = "
                                       "\"white\" {} _Cutoff (\"Cutoff\", Float) = 0.5 } SubShader { " +
                                       ShaderAssetTesting::ShaderTestPass() + " } }");
            mapper->AddShader(shader, EngineString(shader->GetName()));
        }
        viewer->SetAspect(1.0f);
        // The far plane lies well beyond the 100-unit terrain, so what gets culled by distance
        // depends on the view distance passed to Render.
        viewer->SetFar(1000.0f);

        data = &MakeTerrainData("Meadow");
        objects.push_back(data);
        data->GetHeightmap().Resize(0);
        data->GetHeightmap().m_Scale = Vector3f(100.0f / 16.0f, 20.0f, 100.0f / 16.0f);
        DetailDatabase& details = data->GetDetailDatabase();
        details.m_PatchCount = kMeadowPatches;
        details.m_PatchSamples = 4;
        Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(texture);
        texture->InitTexture(8, 8, kTexFormatARGB32, 0, 1);
        DetailPrototype grass;
        grass.prototypeTexture = texture;
        grass.renderMode = kDetailGrass;
        DetailPrototype billboard = grass;
        billboard.renderMode = kDetailBillboard;
        details.m_DetailPrototypes = {grass, billboard};
        details.EditPatches().resize(kMeadowPatches * kMeadowPatches);
        for (DetailPatch& patch : details.EditPatches())
        {
            patch.layerIndices = {0, 1};
            // One object in each of 4 x 4 cells for both layers. A patch mesh in either mode
            // therefore has 16 quads, or 64 vertices, at full density.
            patch.numberOfObjects.assign(2 * 16, 1);
        }
        details.EditPatches()[5].layerIndices.clear(); // patch (1, 1) has no details
        details.EditPatches()[5].numberOfObjects.clear();
        // The last argument is the lightmap index, which the shader value test reads back from a
        // queued renderer.
        renderer = std::make_unique<DetailRenderer>(PPtr<TerrainData>(data), Vector3f(0.0f, 0.0f, 0.0f), 3);
    }
    void TearDown() override
    {
        // The renderer goes first, while the terrain data and the mapper still exist. The mapper's
        // slot is emptied before the mapper is destroyed, so the context does not keep a pointer
        // to a dead object, and the base fixture is torn down last.
        renderer.reset();
        viewer->GetIntermediateRenderers().ClearFrom(0);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        TreeViewerTest::TearDown();
    }
    // The viewer at (x, 2, z) looking along +z.
    void Render(float x, float z, float viewDistance, bool collect, float density = 1.0f)
    {
        viewerObject->GetTransform()->SetPosition(Vector3f(x, 2.0f, z));
        // The queue is emptied before each render, so counts and nodes read afterwards belong to
        // this call alone. A test that needs earlier renderers to stay queued has to call the
        // renderer directly.
        viewer->GetIntermediateRenderers().ClearFrom(0);
        renderer->Render(*viewer, viewDistance, 0, density, collect);
    }
    // Lists the patches that have a cache entry, whether or not the entry is visible or has a
    // mesh. Use the entry's own flags to tell what was drawn.
    std::vector<int> Keys(int mode) const
    {
        std::vector<int> keys;
        for (const auto& [key, entry] : renderer->GetCache(mode))
            keys.push_back(key);
        return keys;
    }
    // Returns the positions by value, so they can still be compared after the renderer has freed
    // the mesh.
    static std::vector<Vector3f> Positions(Mesh& mesh)
    {
        std::vector<Vector3f> positions(mesh.GetVertexCount());
        mesh.GetVertices(positions.data());
        return positions;
    }

    ScriptMapper* mapper = nullptr;
    TerrainData* data = nullptr;
    std::unique_ptr<DetailRenderer> renderer;
};

TEST_F(DetailRendererTest, CollectingFreesMeshesBehindAMovingCameraAndRebuildsThemEqual)
{
    // 25 units per patch; a 10-unit view visits the patches up to two away
    // from the one nearest the camera's corner (patch (1, 1) is empty).
    const std::vector<int> nearOrigin = {0, 1, 2, 4, 6, 8, 9, 10};
    Render(12.0f, 12.0f, 10.0f, true);
    EXPECT_EQ(Keys(kDetailGrass), nearOrigin);
    const std::vector<Vector3f> first = Positions(*renderer->GetCache(kDetailGrass).at(0).mesh);

    // The patches near the opposite corner replace those near the origin; key 10, patch (2, 2), is
    // the one in both lists. Key 0 is gone, so the next render has to build its mesh anew.
    Render(90.0f, 90.0f, 10.0f, true);
    EXPECT_EQ(Keys(kDetailGrass), (std::vector<int>{10, 11, 14, 15}));

    Render(12.0f, 12.0f, 10.0f, true);
    // A fatal check, because the next line uses at(0), which throws when the key is missing.
    ASSERT_EQ(Keys(kDetailGrass), nearOrigin);
    EXPECT_EQ(Positions(*renderer->GetCache(kDetailGrass).at(0).mesh), first);
}

TEST_F(DetailRendererTest, WithoutCollectingTheFirstRenderBuildsEveryPatchAndLaterOnesNone)
{
    Render(12.0f, 12.0f, 10.0f, false);
    // 16 patches less the empty one make 15. The view distance is just 10 units, so entries for
    // the far corner show that building does not depend on distance here.
    EXPECT_EQ(Keys(kDetailGrass).size(), size_t(kMeadowPatches * kMeadowPatches - 1));
    EXPECT_EQ(Keys(kDetailBillboard).size(), size_t(kMeadowPatches * kMeadowPatches - 1));
    EXPECT_EQ(Keys(kDetailMeshLit).size(), size_t(kMeadowPatches * kMeadowPatches - 1));
    // No layer draws as lit mesh, yet the entries exist and are flagged as having no mesh. The
    // flag records that the patch was looked at and has nothing to draw in this mode.
    EXPECT_TRUE(renderer->GetCache(kDetailMeshLit).at(0).noMesh);
    const Mesh* kept = renderer->GetCache(kDetailGrass).at(15).mesh;
    EXPECT_FALSE(renderer->GetCache(kDetailGrass).at(15).visible);

    Render(90.0f, 60.0f, 10.0f, false);
    // The same pointer after the camera has moved shows that the mesh was kept and not rebuilt
    // with equal contents.
    EXPECT_EQ(renderer->GetCache(kDetailGrass).at(15).mesh, kept);
    EXPECT_EQ(Keys(kDetailGrass).size(), size_t(kMeadowPatches * kMeadowPatches - 1));
}

TEST_F(DetailRendererTest, OnlyNearPatchesInsideTheFrustumAreQueuedInKeyOrder)
{
    Render(12.0f, 12.0f, 20.0f, false);
    // The viewer looks north from (12, 12): patch 0 holds it, patch 4 lies
    // ahead 13 units off; patch 1 is as near but off to the side, patch 8
    // ahead but 38 units off.
    std::vector<int> visible;
    for (const auto& [key, entry] : renderer->GetCache(kDetailGrass))
        if (entry.visible)
            visible.push_back(key);
    EXPECT_EQ(visible, (std::vector<int>{0, 4}));
    // Two modes draw (grass and billboards), one renderer per visible entry.
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), 4);

    // Looking south, patch 4 is behind the viewer.
    Look(0.0f, 180.0f);
    // The viewer stands at z = 20 and patch 4 starts at z = 25, well within the 20-unit range.
    // Distance would keep it, so its absence is due to the frustum.
    Render(12.0f, 20.0f, 20.0f, false);
    EXPECT_FALSE(renderer->GetCache(kDetailGrass).at(4).visible);
    EXPECT_TRUE(renderer->GetCache(kDetailGrass).at(0).visible);
}

TEST_F(DetailRendererTest, DensityIsClampedBeforeTheFirstBuildBakesIt)
{
    const struct
    {
        float density;
        uint32_t vertices;
    } cases[] = {{-1.0f, 0}, {0.0f, 0}, {2.0f, 16 * 4}, {1.0f, 16 * 4}};
    for (const auto& c : cases)
    {
        // Density takes effect when a mesh is built. Without discarding, each case after the first
        // would see what an earlier one had cached.
        renderer->DiscardAllPatchMeshes();
        Render(12.0f, 12.0f, 10.0f, true, c.density);
        const DetailRenderer::PatchMeshEntry& entry = renderer->GetCache(kDetailGrass).at(0);
        // A patch thinned to nothing may have an entry without a mesh, which counts as 0 vertices.
        // Density -1 must act like 0, and 2 like 1, giving 16 quads x 4 = 64 vertices.
        EXPECT_EQ(entry.mesh != nullptr ? entry.mesh->GetVertexCount() : 0u, c.vertices) << c.density;
    }
    // A later density leaves a cached mesh alone.
    Render(12.0f, 12.0f, 10.0f, true, 0.0f);
    // This relies on the table ending with density 1: the full mesh is still cached, and rendering
    // with density 0 must not rebuild it.
    EXPECT_EQ(renderer->GetCache(kDetailGrass).at(0).mesh->GetVertexCount(), 16u * 4u);
}

TEST_F(DetailRendererTest, TheShaderValuesFollowTheModeTheDistanceAndTheCamera)
{
    DetailDatabase& details = data->GetDetailDatabase();
    details.m_WavingGrassAmount = 0.5f;
    details.m_WavingGrassSpeed = 0.25f;
    Render(12.0f, 12.0f, 10.0f, false);
    const SceneNodeList queued = viewer->GetIntermediateRenderers().GetNodeList();
    // At a view distance of 10, patch 4 about 13 units ahead is out of range, which leaves one
    // renderer for each of the two modes that draw. The fatal check guards the indexing below.
    ASSERT_EQ(queued.count, 2); // patch 0 only
    // Billboards first (mode 0), then grass (mode 2).
    const MaterialPropertyBlock& billboard = *queued.nodes[0].renderer->GetCustomProperties();
    // The squared view distance, 10 x 10 = 100. The same number returns in the w of
    // _WaveAndDistance, and its reciprocal, 0.01, in the w of _CameraPosition.
    EXPECT_FLOAT_EQ(*billboard.GetFloat(FastPropertyName("_maxDistanceSqr")), 100.0f);
    const Vector4f* position = billboard.GetVector(FastPropertyName("_CameraPosition"));
    ASSERT_NE(position, nullptr);
    EXPECT_FLOAT_EQ(position->x, 12.0f);
    EXPECT_FLOAT_EQ(position->w, 0.01f);
    const Vector4f* wave = billboard.GetVector(FastPropertyName("_WaveAndDistance"));
    ASSERT_NE(wave, nullptr);
    EXPECT_FLOAT_EQ(wave->y, 0.1f);
    EXPECT_FLOAT_EQ(wave->z, 3.0f);
    EXPECT_FLOAT_EQ(wave->w, 100.0f);
    const Vector4f* right = billboard.GetVector(FastPropertyName("_CameraRight"));
    const Vector4f* up = billboard.GetVector(FastPropertyName("_CameraUp"));
    ASSERT_NE(right, nullptr);
    ASSERT_NE(up, nullptr);
    // The camera is level here, so its up vector is world up. For the right vector either sign is
    // accepted.
    EXPECT_NEAR(up->y, 1.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(right->x), 1.0f, 1e-5f);
    EXPECT_EQ(queued.nodes[0].renderer->GetLightmapIndex(), 3);

    // Straight down, world up has no image-plane direction: both vectors vanish.
    Look(90.0f, 0.0f);
    Render(12.0f, 12.0f, 10.0f, false);
    const SceneNodeList down = viewer->GetIntermediateRenderers().GetNodeList();
    ASSERT_GT(down.count, 0);
    const MaterialPropertyBlock& block = *down.nodes[0].renderer->GetCustomProperties();
    const Vector4f zero{0.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_EQ(*block.GetVector(FastPropertyName("_CameraUp")), zero);
    EXPECT_EQ(*block.GetVector(FastPropertyName("_CameraRight")), zero);
}

TEST_F(DetailRendererTest, MaterialsCarryTheCutoffAndTheAtlas)
{
    Render(12.0f, 12.0f, 10.0f, false);
    for (int mode = 0; mode < DetailRenderer::kModeCount; ++mode)
    {
        // The loop covers all modes, including the lit mesh mode for which this terrain has
        // nothing to draw, so the materials must be set up regardless of what is visible.
        Ruvov::Material* material = renderer->GetMaterial(mode);
        EXPECT_FLOAT_EQ(material->GetFloat(FastPropertyName("_Cutoff")), 0.375f) << mode;
        EXPECT_EQ(material->GetTexture(FastPropertyName("_MainTex")), data->GetDetailDatabase().GetAtlasTexture()) << mode;
        EXPECT_EQ(material->GetHideFlags(), 13) << mode;
    }
}

TEST_F(DetailRendererTest, DirtyPatchesAloneAreDiscarded)
{
    Render(12.0f, 12.0f, 10.0f, false);
    // The flag is set by hand and nothing is freed until DiscardDirtyPatchMeshes runs. Entry 4
    // then leaves the cache and entry 0 stays.
    data->GetDetailDatabase().EditPatches()[4].dirty = true;
    renderer->DiscardDirtyPatchMeshes();
    EXPECT_EQ(renderer->GetCache(kDetailGrass).count(4), 0u);
    EXPECT_EQ(renderer->GetCache(kDetailGrass).count(0), 1u);
}
} // namespace

namespace
{
using DetailContentShadersTest = TreeTest;

TEST_F(DetailContentShadersTest, TheContentDetailShadersParseWithTheNamesAndPropertiesTheRendererUses)
{
    const struct
    {
        const char* file;
        const char* name;
    } shaders[] = {
        {"TerrainDetailsBillboardGrass.shader", "Hidden/TerrainEngine/Details/BillboardWavingDoublePass"},
        {"TerrainDetailsVertexLit.shader", "Hidden/TerrainEngine/Details/Vertexlit"},
        {"TerrainDetailsWavingGrass.shader", "Hidden/TerrainEngine/Details/WavingDoublePass"},
    };
    for (const auto& c : shaders)
    {
        // Reads the shader text that ships with the engine, unlike the fixture above, which writes
        // its own shaders under the same names. A renamed shader or property would not show up in
        // those tests but does here.
        Shader* shader = NewShader(ShaderAssetTesting::ReadBuiltinShaderText(c.file));
        ASSERT_NE(shader, nullptr) << c.file;
        EXPECT_STREQ(shader->GetName(), c.name);
        Ruvov::Material* material = NewMaterial(shader);
        EXPECT_GT(material->GetPassCount(), 0) << c.file;
        EXPECT_TRUE(material->HasProperty(FastPropertyName("_MainTex"))) << c.file;
        EXPECT_TRUE(material->HasProperty(FastPropertyName("_Cutoff"))) << c.file;
    }
}
} // namespace

namespace
{
// Every mode's visible keys and how many renderers a render queued.
std::pair<std::vector<std::vector<int>>, int> WhatWasQueued(const DetailRenderer& renderer, Camera& viewer)
{
    // One list of keys per mode, so a patch visible in the wrong mode makes the results differ
    // even if the total count agrees.
    std::vector<std::vector<int>> keys(DetailRenderer::kModeCount);
    for (int mode = 0; mode < DetailRenderer::kModeCount; ++mode)
        for (const auto& [key, entry] : renderer.GetCache(mode))
            if (entry.visible)
                keys[size_t(mode)].push_back(key);
    return {keys, viewer.GetIntermediateRenderers().GetCount()};
}
} // namespace

// A render whose inputs repeat the last one's may skip the patch visit; each
// change below comes after such a repeat and must show as it does for a
// renderer that never rendered before.
TEST_F(DetailRendererTest, ARepeatedRenderQueuesWhatAFreshRendererWould)
{
    DetailDatabase& details = data->GetDetailDatabase();
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        float x, z, viewDistance;
    };
    // The cases run in order on one terrain, and the patch filled by the second stays filled for
    // the rest. That is harmless to the comparison, since the fresh renderer sees the same
    // terrain.
    const Case cases[] = {
        {"nothing", [] {}, 12, 12, 40},
        {"empty patch filled",
         [&] {
             // The patch had no details and so no cache entry. The edit goes through EditPatches
             // without any discard call, and the next render has to notice it by itself.
             details.EditPatches()[5].layerIndices = {0, 1};
             details.EditPatches()[5].numberOfObjects.assign(2 * 16, 1);
         },
         12, 12, 40},
        {"meshes discarded", [&] { renderer->DiscardAllPatchMeshes(); }, 12, 12, 40},
        {"camera moved", [] {}, 40, 12, 40},
        {"view distance", [] {}, 12, 12, 15},
    };
    for (const Case& c : cases)
    {
        Render(12, 12, 40, false);
        // The second, identical render gives the renderer its chance to skip the patch visit. The
        // change is applied after it, so a stale shortcut would show in the render that follows.
        Render(12, 12, 40, false);
        c.apply();
        Render(c.x, c.z, c.viewDistance, false);
        const auto kept = WhatWasQueued(*renderer, *viewer);

        // The reference renderer has the same terrain, position and lightmap index but empty
        // caches. The camera is still where the last Render call put it, so just the history
        // differs.
        DetailRenderer fresh(PPtr<TerrainData>(data), Vector3f(0.0f, 0.0f, 0.0f), 3);
        viewer->GetIntermediateRenderers().ClearFrom(0);
        fresh.Render(*viewer, c.viewDistance, 0, 1.0f, false);
        EXPECT_EQ(kept, WhatWasQueued(fresh, *viewer)) << c.change;
        // The fresh renderer is destroyed at the end of this pass, so the queue is emptied while
        // it is still alive.
        viewer->GetIntermediateRenderers().ClearFrom(0);
    }
}

namespace
{
// Each queued renderer's property values, in queue order.
std::vector<std::vector<float>> QueuedValues(Camera& viewer)
{
    std::vector<std::vector<float>> values;
    const SceneNodeList queued = viewer.GetIntermediateRenderers().GetNodeList();
    for (int i = 0; i < queued.count; ++i)
    {
        const MaterialPropertyBlock& block = *queued.nodes[i].renderer->GetCustomProperties();
        // The floats are copied out, so the snapshot outlives the clearing of the queue and later
        // changes to the blocks.
        values.emplace_back(block.GetValues().begin(), block.GetValues().end());
    }
    return values;
}
} // namespace

// The modes' property blocks are made again only when their values change:
// after each change below the queued values are those a renderer that never
// rendered before queues, and not those of the render before the change.
TEST_F(DetailRendererTest, TheQueuedValuesFollowEachChangeBetweenRenders)
{
    DetailDatabase& details = data->GetDetailDatabase();
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        float x, viewDistance;
    };
    // Each case changes one input of the shader values. The terrain settings stay changed for
    // later cases, while direction, position and colour space are put back on each pass.
    const Case cases[] = {
        {"waving speed", [&] { details.m_WavingGrassSpeed = 0.75f; }, 12, 40},
        {"waving amount", [&] { details.m_WavingGrassAmount = 0.25f; }, 12, 40},
        {"waving tint", [&] { details.m_WavingGrassTint = ColorRGBAf{0.1f, 0.9f, 0.2f, 1.0f}; }, 12, 40},
        {"colour space", [] { colorSpace = kLinearColorSpace; }, 12, 40},
        {"camera turned", [&] { Look(0.0f, 10.0f); }, 12, 40},
        {"camera moved", [] {}, 14, 40},
        {"view distance", [] {}, 12, 30},
    };
    for (const Case& c : cases)
    {
        Look(0.0f, 0.0f);
        Render(12, 12, 40, false);
        Render(12, 12, 40, false);
        // Taken after the repeated render, when the blocks may have been reused, so it holds the
        // values that a missed change would leave in the queue.
        const auto before = QueuedValues(*viewer);
        c.apply();
        Render(c.x, 12, c.viewDistance, false);
        const auto after = QueuedValues(*viewer);
        ASSERT_FALSE(after.empty()) << c.change;
        // Both comparisons are needed. This one shows that the change reaches the values at all;
        // the one with the fresh renderer shows that the new values are the right ones.
        EXPECT_NE(after, before) << c.change;

        DetailRenderer fresh(PPtr<TerrainData>(data), Vector3f(0.0f, 0.0f, 0.0f), 3);
        viewer->GetIntermediateRenderers().ClearFrom(0);
        fresh.Render(*viewer, c.viewDistance, 0, 1.0f, false);
        EXPECT_EQ(after, QueuedValues(*viewer)) << c.change;
        viewer->GetIntermediateRenderers().ClearFrom(0);
        // The colour space is global state, so it is set back before the next case and before
        // other tests run.
        colorSpace = kGammaColorSpace;
    }
}

// Renderers of one mode share its block; a render while earlier renderers
// are still queued leaves them the values they were queued with.
TEST_F(DetailRendererTest, RenderersStillQueuedKeepTheirValues)
{
    Render(12, 12, 40, false);
    const auto first = QueuedValues(*viewer);
    ASSERT_FALSE(first.empty());
    // The camera is moved directly because the fixture's Render would empty the queue, and the
    // first batch has to remain in it.
    viewerObject->GetTransform()->SetPosition(Vector3f(14.0f, 2.0f, 12.0f));
    renderer->Render(*viewer, 40, 0, 1.0f, false);
    const auto both = QueuedValues(*viewer);
    // Moving two units keeps the same patches visible, so the second render doubles the queue: the
    // first half holds the old renderers and the second half the new ones.
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(std::vector(both.begin(), both.begin() + std::ptrdiff_t(first.size())), first);
    // The last renderers of the two batches differ because the camera position is among the
    // values. Without this check, the test would also pass if the second render had reused the old
    // block.
    EXPECT_NE(both.back(), first.back());
}
