/*
 * Runs terrain patch trees against a recording graphics device and counts the logged buffer and
 * draw calls. A frame selects levels of detail, evens out neighbours and queues patch renderers; a
 * draw pass then renders the queued nodes and empties the queue. Patches take and fill their
 * buffers while drawing, and buffers of patches no longer drawn go to a free list that later
 * patches use first. The device log is shared state, so tests clear it just before the calls they
 * want to count.
 */
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Terrain/QuadTreeNodeRenderer.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TerrainPatchTree.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
// 65 x 65 samples (two levels) of rolling ground.
TerrainData& MakeRollingTerrain()
{
    TerrainData& data = MakeTerrainData("Rolling");
    Heightmap& heightmap = data.GetHeightmap();
    heightmap.Resize(2);
    heightmap.m_Scale = Vector3f(1.0f, 40.0f, 1.0f);
    // Heights stay between 6000 and 18000, well inside the int16_t range.
    for (int x = 0; x < heightmap.m_Width; ++x)
        for (int z = 0; z < heightmap.m_Height; ++z)
            heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                int16_t(12000 + 6000 * std::sin(float(x) * 0.3f) * std::cos(float(z) * 0.2f));
    // The samples were written straight into the array, so the patch data is brought up to date
    // before a tree is built on it. The returned list is not needed.
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    return data;
}

// The cast is valid only while the current device is a RecordingGfxDevice; a test run on another
// device must not call this.
GfxCallLog& DeviceLog() { return static_cast<RecordingGfxDevice*>(GetGfxDevice())->log; }

TerrainPatchTree::View FarAbove()
{
    TerrainPatchTree::View view;
    // 300 units above the middle of the 64 x 64 ground. Field of view and near plane keep their
    // defaults.
    view.position = Vector3f(32.0f, 300.0f, 32.0f);
    view.pixelHeight = 480.0f;
    return view;
}

// One camera frame: selection at the given maximum LOD (pixel error 0, so
// down to it), then queueing on `queue`.
void SelectAndQueue(TerrainPatchTree& tree, IntermediateRenderers& queue, int maximumLOD)
{
    // The order matters: selection sets the patch states, the neighbour rule adjusts them, and
    // queueing reads the result. The base map distance of 1000 exceeds the camera's distance, so
    // the patches count as near and use the splat pass.
    tree.SelectLOD(FarAbove(), maximumLOD, 0.0f, 1000.0f);
    tree.EnforceNeighbourRule();
    tree.RenderPatches(queue, 3, false, nullptr);
}

// Stands in for the render loop. Emptying the queue afterwards keeps this frame's nodes from being
// drawn again with the next one's.
void DrawAndClear(IntermediateRenderers& queue)
{
    const ChannelAssigns channels;
    const SceneNodeList nodes = queue.GetNodeList();
    for (int i = 0; i < nodes.count; ++i)
        nodes.nodes[i].renderer->Render(0, channels);
    queue.ClearFrom(0);
}

// Every patch hidden except the listed (x, z, level, state).
void SetStates(TerrainPatchTree& tree, const std::vector<std::tuple<int, int, int, int>>& states)
{
    // Each level halves the patches per side: with two levels there are 4 x 4 at level 0, 2 x 2 at
    // level 1 and the single root at level 2.
    for (int level = 0; level <= tree.GetLevels(); ++level)
        for (int x = 0; x < (1 << (tree.GetLevels() - level)); ++x)
            for (int z = 0; z < (1 << (tree.GetLevels() - level)); ++z)
                tree.GetPatch(x, z, level)->state = kPatchHidden;
    // States are written directly, bypassing selection and the neighbour rule, so the caller must
    // list a consistent set: split parents above drawn children.
    for (const auto& [x, z, level, state] : states)
        tree.GetPatch(x, z, level)->state = state;
}

// Without the content shaders the splat materials complain once per tree.
class TerrainPatchRenderingTest : public ::testing::Test
{
    // Captures the log for the fixture's whole life, from before a test body starts until after it
    // ends.
    LogCapture m_QuietShaderWarnings;
};

// Builds the log line expected for one patch drawn with the given edge mask. The index count comes
// from the same cache the patches use, and 289 is the 17 x 17 vertices of a patch.
std::string StripDraw(int edgeMask)
{
    const size_t count = GetTerrainPatchIndexCache().GetIndices(edgeMask).size();
    return "VBO::DrawSubMesh 0 " + std::to_string(count) + " 1 0 289";
}
} // namespace

TEST_F(TerrainPatchRenderingTest, AStationaryFrameRebuildsNoBuffer)
{
    TerrainData& data = MakeRollingTerrain();
    // The x offset of 100 and the lightmap index 4 are there to be found again on the queued
    // renderers below.
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(100.0f, 0.0f, 0.0f), 4);
    IntermediateRenderers queue;
    GfxCallLog& log = DeviceLog();

    log.Clear();
    SelectAndQueue(tree, queue, 0);
    ASSERT_EQ(queue.GetCount(), 16) << "every level-0 patch once, with the single first pass";
    const SceneNodeList nodes = queue.GetNodeList();
    for (int i = 0; i < nodes.count; ++i)
    {
        const BaseRenderer& renderer = *nodes.nodes[i].renderer;
        EXPECT_EQ(renderer.GetLayer(), 3);
        EXPECT_EQ(renderer.GetLightmapIndex(), 4);
        EXPECT_GE(nodes.bounds[i].m_Center.x, 100.0f) << "bounds are moved to the terrain's position";
    }
    DrawAndClear(queue);
    // On its first draw each of the 16 patches creates one buffer and fills its vertices and
    // indices once.
    EXPECT_EQ(log.Count("CreateVBO"), 16u);
    EXPECT_EQ(log.Count("VBO::UploadVertexData 289"), 16u);
    EXPECT_EQ(log.Count("VBO::UploadIndexData"), 16u);
    EXPECT_EQ(log.Count(StripDraw(15)), 16u) << "no coarser neighbour anywhere";

    log.Clear();
    // Same view and same terrain: the patches still hold their buffers, so the 16 draws are all
    // that reaches the device.
    SelectAndQueue(tree, queue, 0);
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("CreateVBO"), 0u);
    EXPECT_EQ(log.Count("VBO::UploadVertexData"), 0u);
    EXPECT_EQ(log.Count("VBO::UploadIndexData"), 0u);
    EXPECT_EQ(log.Count("VBO::DrawSubMesh"), 16u);
}

TEST_F(TerrainPatchRenderingTest, BuffersOfPatchesNoLongerDrawnAreReusedAndUnloadGivesThemBack)
{
    TerrainData& data = MakeRollingTerrain();
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    IntermediateRenderers queue;
    GfxCallLog& log = DeviceLog();
    SelectAndQueue(tree, queue, 0);
    DrawAndClear(queue);

    log.Clear();
    // The 16 buffers come back during selection and queueing, before anything is drawn, which is
    // why the root can take one of them in the same frame.
    SelectAndQueue(tree, queue, 2); // only the root
    EXPECT_EQ(tree.GetFreeBufferCount(), 16) << "the former subtree gave its buffers back";
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("CreateVBO"), 0u) << "the root takes a released buffer";
    EXPECT_EQ(tree.GetFreeBufferCount(), 15);
    EXPECT_EQ(log.Count("VBO::UploadVertexData 289"), 1u);

    log.Clear();
    // Deletes the 15 free buffers and the one the root holds, 16 in all, so the next draw has to
    // create and fill a new one.
    tree.UnloadBuffers();
    EXPECT_EQ(log.Count("DeleteVBO"), 16u);
    EXPECT_EQ(tree.GetFreeBufferCount(), 0);
    SelectAndQueue(tree, queue, 2);
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("CreateVBO"), 1u);
    EXPECT_EQ(log.Count("VBO::UploadVertexData 289"), 1u) << "vertices are rebuilt after an unload";
    EXPECT_EQ(log.Count("VBO::UploadIndexData"), 1u);
}

TEST_F(TerrainPatchRenderingTest, EdgesNextToCoarserPatchesUseTheirStripAndOnlyChangedMasksReuploadIndices)
{
    TerrainData& data = MakeRollingTerrain();
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    IntermediateRenderers queue;
    GfxCallLog& log = DeviceLog();
    // The -x,-z quarter at full detail, the other three quarters one level coarser.
    SetStates(tree, {{0, 0, 2, kPatchSplit},
                     {0, 0, 1, kPatchSplit},
                     {1, 0, 1, kPatchDrawn},
                     {0, 1, 1, kPatchDrawn},
                     {1, 1, 1, kPatchDrawn},
                     {0, 0, 0, kPatchDrawn},
                     {1, 0, 0, kPatchDrawn},
                     {0, 1, 0, kPatchDrawn},
                     {1, 1, 0, kPatchDrawn}});
    tree.RenderPatches(queue, 0, false, nullptr);
    // A set bit means the neighbour on that side is not coarser; bit 2 stands for +x and bit 4 for
    // +z. This patch touches the terrain's outer border on two sides, and a missing neighbour
    // leaves the bit set.
    EXPECT_EQ(tree.GetPatch(0, 0, 0)->edgeMask, 15);
    EXPECT_EQ(tree.GetPatch(1, 0, 0)->edgeMask, 15 & ~2) << "+x side borders a coarser patch";
    EXPECT_EQ(tree.GetPatch(0, 1, 0)->edgeMask, 15 & ~4) << "+z side borders a coarser patch";
    // Coarser on both sides: 15 without 2 and 4 leaves 9.
    EXPECT_EQ(tree.GetPatch(1, 1, 0)->edgeMask, 15 & ~2 & ~4);
    EXPECT_EQ(tree.GetPatch(1, 0, 1)->edgeMask, 15) << "a split neighbour counts as fine";
    DrawAndClear(queue);
    EXPECT_EQ(log.Count(StripDraw(15 & ~2 & ~4)), 1u);

    // The +x,-z quarter goes to full detail too: two kept patches change masks.
    log.Clear();
    // SetStates hides everything before setting the new states, yet kept patches lose no buffer,
    // because the tree acts on the states only in RenderPatches.
    SetStates(tree, {{0, 0, 2, kPatchSplit}, {0, 0, 1, kPatchSplit}, {1, 0, 1, kPatchSplit},
                     {0, 1, 1, kPatchDrawn}, {1, 1, 1, kPatchDrawn}, {0, 0, 0, kPatchDrawn},
                     {1, 0, 0, kPatchDrawn}, {0, 1, 0, kPatchDrawn}, {1, 1, 0, kPatchDrawn},
                     {2, 0, 0, kPatchDrawn}, {3, 0, 0, kPatchDrawn}, {2, 1, 0, kPatchDrawn},
                     {3, 1, 0, kPatchDrawn}});
    tree.RenderPatches(queue, 0, false, nullptr);
    // The +x neighbour is now equally fine, so the mask goes from 13 back to 15. Patch (1, 1)
    // likewise goes from 9 to 11, while (0, 0) and (0, 1) keep theirs.
    EXPECT_EQ(tree.GetPatch(1, 0, 0)->edgeMask, 15);
    EXPECT_EQ(tree.GetPatch(1, 1, 0)->edgeMask, 15 & ~4);
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("VBO::UploadVertexData"), 4u) << "only the four new patches";
    EXPECT_EQ(log.Count("VBO::UploadIndexData"), 6u) << "the new patches and the two whose mask changed";
    EXPECT_EQ(log.Count("CreateVBO"), 3u) << "one new patch reuses the coarse patch's buffer";
}

TEST_F(TerrainPatchRenderingTest, FarPatchesDrawTheBaseMapAndNearOnesTheSplatPasses)
{
    TerrainData& data = MakeRollingTerrain();
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    IntermediateRenderers queue;
    int passCount = 0;
    Ruvov::Material* firstPass = tree.GetSplatMaterials().GetMaterials(nullptr, passCount)[0];
    Ruvov::Material* baseMap = tree.GetSplatMaterials().GetSplatBaseMaterial(nullptr);
    ASSERT_NE(firstPass, baseMap);
    TerrainPatchTree::View corner = FarAbove();
    corner.position = Vector3f(0.0f, 30.0f, 0.0f);
    // Pixel error 0 and maximum 0 select all 16 level-0 patches, so no neighbours differ and the
    // neighbour rule can be skipped. With a base map distance of 30 from the corner, some patches
    // are near and others far.
    tree.SelectLOD(corner, 0, 0.0f, 30.0f);
    tree.RenderPatches(queue, 0, false, nullptr);
    const SceneNodeList nodes = queue.GetNodeList();
    int near = 0, far = 0;
    for (int i = 0; i < nodes.count; ++i)
    {
        // The queue holds only this tree's renderers, which makes the cast valid; the patch index
        // leads from a renderer back to its patch's flags.
        const auto& renderer = static_cast<const QuadTreeNodeRenderer&>(*nodes.nodes[i].renderer);
        const TerrainPatch& patch = tree.GetPatches()[size_t(renderer.GetPatchIndex())];
        const bool isNear = (patch.flags & kPatchNear) != 0;
        // Without a base map each request makes the base-map material anew,
        // so the one taken above is gone: far patches draw a material other
        // than the first pass.
        EXPECT_EQ(renderer.GetMaterial(0) == PPtr<Ruvov::Material>(firstPass), isNear);
        EXPECT_NE(static_cast<Ruvov::Material*>(renderer.GetMaterial(0)), nullptr);
        EXPECT_TRUE(renderer.GetReceiveShadows());
        ++(isNear ? near : far);
    }
    // Both kinds must occur, or the loop above would have checked only one of the two materials.
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    queue.ClearFrom(0);
}

TEST_F(TerrainPatchRenderingTest, RenderersOfADestroyedOrRebuiltTreeDrawNothing)
{
    TerrainData& data = MakeRollingTerrain();
    IntermediateRenderers queue;
    GfxCallLog& log = DeviceLog();

    auto tree = std::make_unique<TerrainPatchTree>(PPtr<TerrainData>(&data), Vector3f(), -1);
    SelectAndQueue(*tree, queue, 0);
    DrawAndClear(queue); // the patches now hold buffers
    // Queued but not drawn: these 16 nodes are still waiting when the tree goes away, so their
    // renderers outlive it.
    SelectAndQueue(*tree, queue, 0);
    log.Clear();
    tree.reset();
    EXPECT_EQ(log.Count("DeleteVBO"), 16u);
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("VBO::DrawSubMesh"), 0u);

    TerrainPatchTree rebuilt(PPtr<TerrainData>(&data), Vector3f(), -1);
    SelectAndQueue(rebuilt, queue, 0);
    // Reload comes between queueing and drawing, so the waiting nodes belong to the tree's former
    // patches. They draw nothing, and only a fresh selection brings the 16 patches back.
    rebuilt.Reload();
    log.Clear();
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("VBO::DrawSubMesh"), 0u);
    SelectAndQueue(rebuilt, queue, 0);
    DrawAndClear(queue);
    EXPECT_EQ(log.Count("VBO::DrawSubMesh"), 16u) << "the rebuilt tree draws again";
}
