/*
 * Checks how terrain trees are divided by distance into meshes, billboards and nothing, first with
 * tables for the static distance, sector and sorting functions, then through a real TreeRenderer.
 * A test fills the tree database, Make builds the spatial tree and the mesh renderers from it, and
 * Render sorts the trees and queues billboard draws on the viewer. That queue outlives a render,
 * so the helpers empty it before the next one. A later fixture puts a terrain on the manager and
 * lets the camera's cull drive the same path.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Effects/Light.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/Renderers/IntermediateRenderers.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/TreeBinaryTree.h"
#include "Runtime/Terrain/TreeMeshIntermediateRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Terrain/Tests/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace
{
// The usual 100 x 20 x 100 terrain with 2 x 4 pines; the viewer stands at
// the terrain's south edge, 2 units up, looking north (+z) over it.
class TreeRendererTest : public TreeViewerTest
{
protected:
    // The base fixture makes the viewer, so it runs first. The billboard shader has to be in the
    // mapper before Make is called, since the TreeRenderer looks it up while it is constructed; a
    // one-pass shader with the right name and a _MainTex is enough.
    void SetUp() override
    {
        TreeViewerTest::SetUp();
        mapper = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        Shader* billboards = NewShader("Shader \"Hidden/TerrainEngine/BillboardTree\" { Properties { _MainTex (\"Base\", 2D) = "
                                       "\"white\" {} } SubShader { " + ShaderAssetTesting::ShaderTestPass() + " } }");
        mapper->AddShader(billboards, EngineString(billboards->GetName()));
        viewer->SetAspect(1.0f);
        viewerObject->GetTransform()->SetPosition(Vector3f(50.0f, 2.0f, 0.0f));
    }
    // The renderer refers to a tree database the base fixture cleans up, so it goes first. The
    // mapper leaves the manager context before it is destroyed, so the context does not point at a
    // dead object.
    void TearDown() override
    {
        renderer.reset();
        viewer->GetIntermediateRenderers().ClearFrom(0);
        SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(mapper);
        TreeViewerTest::TearDown();
    }
    // Builds the renderer from the trees already in the database; those pushed later need
    // InjectTree or ReloadTrees. The terrain sits at the origin and has no lightmap (-1). A second
    // call destroys the renderer an earlier reference points to.
    TreeRenderer& Make(TerrainData& data)
    {
        renderer = std::make_unique<TreeRenderer>(data.GetTreeDatabase(), Vector3f(0.0f, 0.0f, 0.0f), -1);
        return *renderer;
    }
    // Billboards from 30, a cross-fade of 5, nothing beyond 80.
    void Render(float billboardDistance = 30.0f, float treeDistance = 80.0f, float crossFade = 5.0f)
    {
        // Without this the draws of earlier renders would stay queued and the tests that count
        // them would see the sum.
        viewer->GetIntermediateRenderers().ClearFrom(0);
        renderer->Render(*viewer, lights, billboardDistance, treeDistance, crossFade, 50, 0);
    }
    // Takes world units on the 100 x 100 terrain and stores fractions: At(50, 60) is a tree at
    // (0.5, 0.6).
    static TreeInstance At(float x, float z, int index = 0)
    {
        TreeInstance tree = Tree(x / 100.0f, z / 100.0f, index);
        return tree;
    }
    // For lists whose order is not part of what a test checks.
    static std::vector<int> Sorted(std::vector<int> values)
    {
        std::sort(values.begin(), values.end());
        return values;
    }
    // The index counts renderers, one for each material of a tree, not trees. The renderer must
    // have been set up by a Render before, as its properties are null until then.
    const MaterialPropertyBlock& PropertiesOf(int rendererIndex) const
    {
        return *renderer->GetRenderer(rendererIndex)->GetCustomProperties();
    }

    ScriptMapper* mapper = nullptr;
    // Passed to each Render; empty unless a test fills it.
    std::vector<Light*> lights;
    std::unique_ptr<TreeRenderer> renderer;
};
} // namespace

// The mesh distance is the smaller of the billboard and tree distances, and the fade may take up
// no more than what lies between them. Without imposters there is nothing to fade into, so the
// fade drops to 0 and the tree distance shrinks to the mesh distance.
TEST(TreeRendererDistancesTest, CrossFadeIsCutToTheBandAndNeverNegative)
{
    const struct
    {
        bool imposters;
        float billboard, tree, crossFade;
        float meshDistance, effectiveCrossFade, treeDistance;
    } cases[] = {
        {true, 30.0f, 80.0f, 5.0f, 30.0f, 5.0f, 80.0f},
        {true, 30.0f, 80.0f, -5.0f, 30.0f, 0.0f, 80.0f},   // negative behaves as 0
        {true, 30.0f, 80.0f, 100.0f, 30.0f, 50.0f, 80.0f}, // cut to tree - mesh distance
        {true, 120.0f, 80.0f, 5.0f, 80.0f, 0.0f, 80.0f},   // billboards beyond the trees: meshes only
        {false, 30.0f, 80.0f, 5.0f, 30.0f, 0.0f, 30.0f},   // no imposters: meshes up to the billboard distance
    };
    for (const auto& c : cases)
    {
        const TreeRenderer::Distances d = TreeRenderer::ComputeDistances(c.imposters, c.billboard, c.tree, c.crossFade);
        EXPECT_EQ(d.meshDistance, c.meshDistance) << c.billboard << " " << c.tree << " " << c.crossFade;
        EXPECT_EQ(d.crossFade, c.effectiveCrossFade) << c.billboard << " " << c.tree << " " << c.crossFade;
        EXPECT_EQ(d.treeDistance, c.treeDistance) << c.billboard << " " << c.tree << " " << c.crossFade;
    }
}

// The fade is a smoothstep over the part of the band still ahead. At 31.25 that part is t = (35 -
// 31.25) / 5 = 0.75, and t * t * (3 - 2t) = 0.5625 * 1.5 = 0.84375; halfway, at 32.5, it is 0.5.
TEST(TreeRendererDistancesTest, FadeRunsSmoothlyFromOneAtTheMeshDistanceToZeroAtTheBandsEnd)
{
    const struct
    {
        float distance, fade;
    } cases[] = {{0.0f, 1.0f}, {30.0f, 1.0f}, {32.5f, 0.5f}, {31.25f, 0.84375f}, {35.0f, 0.0f}, {50.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(TreeRenderer::ComputeFade(c.distance, 30.0f, 5.0f), c.fade, 1e-6f) << c.distance;
    EXPECT_EQ(TreeRenderer::ComputeFade(100.0f, 30.0f, 0.0f), 1.0f); // no band: always whole
}

// The box runs from -10 to 10 in x and z. Columns count from low x to high x, rows from high z to
// low z, so north-west is 0 and south-east 8. A coordinate exactly on a side belongs to the lower
// one: (-10, 10) is column 0, row 1, which gives 0 + 3 * 1 = 3.
TEST(TreeBinaryTreeSectorTest, SectorIsColumnPlusThreeTimesRowAgainstTheBox)
{
    const AABB box{Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 5.0f, 10.0f)};
    const struct
    {
        float x, z;
        int sector;
    } cases[] = {
        {-20.0f, 20.0f, 0}, {0.0f, 20.0f, 1},  {20.0f, 20.0f, 2},  {-20.0f, 0.0f, 3}, {0.0f, 0.0f, 4},
        {20.0f, 0.0f, 5},   {-20.0f, -20.0f, 6}, {0.0f, -20.0f, 7}, {20.0f, -20.0f, 8},
        {-10.0f, 10.0f, 3}, // on the minimum x: column 0; on the maximum z: row 1
        {10.0f, -10.0f, 7}, // on the maximum x: column 1; on the minimum z: row 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeBinaryTree::ComputeSector(Vector3f(c.x, 3.0f, c.z), box), c.sector) << c.x << ", " << c.z;
}

// Billboards are ordered from the far end of the leaf toward the camera's sector, by projecting
// the positions on the sector's direction. For sector 1 the leaf's z values are 0.3, 0.1, 0.9 and
// 0.5 in list order; ascending, that is list positions 1, 0, 3, 2. The results index the leaf's
// list, not the trees.
TEST(TreeBinaryTreeSectorTest, BillboardsAreOrderedAlongTheSectorDirectionAndKeptInSectorFour)
{
    std::vector<TreeInstance> trees(4);
    trees[0].position = Vector3f(0.1f, 0.0f, 0.9f);
    trees[1].position = Vector3f(0.9f, 0.0f, 0.1f);
    trees[2].position = Vector3f(0.5f, 0.0f, 0.5f);
    trees[3].position = Vector3f(0.2f, 0.0f, 0.3f);
    // The leaf lists them in this order; the answer is positions in the list.
    const std::vector<int> leaf = {3, 1, 0, 2};
    const struct
    {
        int sector;
        std::vector<int> order;
    } cases[] = {
        {1, {1, 0, 3, 2}}, // camera north: (0, 0, 1), lowest z first
        {7, {2, 3, 0, 1}}, // camera south: highest z first
        {5, {2, 0, 3, 1}}, // camera east: lowest x first
        {0, {1, 3, 0, 2}}, // north-west: z - x ascending
        {4, {0, 1, 2, 3}}, // inside: leaf order kept
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeBinaryTree::SortForSector(leaf, trees, c.sector), c.order) << c.sector;
}

// The strip is about 79 units long in z and 9 wide in x, so the first cut must be across z. An
// inner node keeps no trees itself; they have all moved down into its children.
TEST_F(TreeRendererTest, TheSpatialTreeSplitsAcrossTheLongerExtentIntoLeavesOfAtMost500)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
    // 1200 trees in a strip 80 long in z and 10 wide in x.
    for (int i = 0; i < 1200; ++i)
        trees.push_back(At(45.0f + float(i % 10), 10.0f + float(i / 10) * (80.0f / 120.0f)));
    const TreeBinaryTreeNode* root = Make(data).GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_EQ(root->plane.normal, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(root->instances.empty());

    int leaves = 0, listed = 0;
    std::vector<const TreeBinaryTreeNode*> open = {root};
    // Walks the nodes with a stack of its own instead of recursion, adding up the leaves and the
    // trees they list.
    while (!open.empty())
    {
        const TreeBinaryTreeNode* node = open.back();
        open.pop_back();
        if (!node->IsLeaf())
        {
            open.push_back(node->positive.get());
            open.push_back(node->negative.get());
            continue;
        }
        ++leaves;
        listed += int(node->instances.size());
        EXPECT_LE(node->instances.size(), 500u);
        // Each leaf's box holds every one of its trees' scaled meshes.
        for (int index : node->instances)
        {
            // The mesh reaches 1 unit to either side of its root, so a box around the roots alone
            // would fail here. A box that is too small would let trees be culled while still in
            // view.
            const float z = trees[size_t(index)].position.z * 100.0f;
            EXPECT_LE(node->bounds.m_Center.z - node->bounds.m_Extent.z, z - 1.0f + 1e-3f);
            EXPECT_GE(node->bounds.m_Center.z + node->bounds.m_Extent.z, z + 1.0f - 1e-3f);
        }
    }
    // The sum shows that no tree was lost or listed twice on balance. At 500 to a leaf, 1200 trees
    // need at least three.
    EXPECT_EQ(listed, 1200);
    EXPECT_GE(leaves, 3);
}

// Two limits are at work: building splits a node above 500 trees if a plane can separate them,
// while insertion fills an existing leaf up to 1000. Trees on one spot can't be separated, so 999
// stay in one leaf.
TEST_F(TreeRendererTest, TreesOnOneSpotAreNeverSplitAndInsertionStopsAt1000)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
    trees.assign(999, At(50.0f, 50.0f));
    TreeRenderer& made = Make(data);
    ASSERT_TRUE(made.GetRoot()->IsLeaf());
    EXPECT_EQ(made.GetRoot()->instances.size(), 999u);

    // The 1000th tree joins the leaf; the next one finds it full and the
    // tree is rebuilt, still one leaf as nothing can be separated.
    const TreeBinaryTreeNode* before = made.GetRoot();
    trees.push_back(At(50.0f, 50.0f));
    made.InjectTree();
    // The same node as before, so the tree was inserted and nothing rebuilt.
    EXPECT_EQ(made.GetRoot(), before);
    EXPECT_EQ(made.GetRoot()->instances.size(), 1000u);
    TreePlacement placement{data.GetHeightmap().GetSize(), Vector3f(0.0f, 0.0f, 0.0f)};
    // Pushed before the direct Insert below, because index 1000 must exist in the database when it
    // is inserted.
    trees.push_back(At(50.0f, 50.0f));
    TreeBinaryTreeNode probe;
    // A leaf already at the limit; its entries may all name tree 0, as it is their number that
    // makes Insert refuse.
    probe.instances.assign(1000, 0);
    EXPECT_FALSE(TreeBinaryTree::Insert(probe, data.GetTreeDatabase(), placement, 1000, TreeRenderer::kLeafCapacity));
    made.InjectTree();
    EXPECT_EQ(made.GetRoot()->instances.size(), 1001u);
    // The prefab has a single material, so there is one renderer for each of the 1001 trees, after
    // the rebuild as well.
    EXPECT_EQ(made.GetRendererCount(), 1001);
}

// The five trees share a leaf that reaches from the mesh range to beyond the billboard range, so
// it can't be drawn as one billboard mesh and is sorted tree by tree. The tree at 33 lies in the
// band from 30 to 35 and still counts as a mesh.
TEST_F(TreeRendererTest, NearTreesAreMeshesTheBandBeyondLooseBillboardsFarthestFirstAndFarOnesNothing)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
    // Along the view: 10, 33, 40, 60 and 90 units ahead (one leaf).
    for (float z : {10.0f, 33.0f, 40.0f, 60.0f, 90.0f})
        trees.push_back(At(50.0f, z));
    TreeRenderer& made = Make(data);
    Render();
    EXPECT_EQ(Sorted(made.GetMeshTrees()), (std::vector<int>{0, 1}));
    EXPECT_EQ(made.GetLooseBillboards(), (std::vector<int>{3, 2})); // 60 before 40
    EXPECT_TRUE(made.GetVisibleLeaves().empty());
    // Distances are squared and measured on the ground: 60 * 60 = 3600. The viewer's height of 2
    // would make it 3604.
    EXPECT_FLOAT_EQ(trees[3].temporaryDistance, 3600.0f);
    EXPECT_FLOAT_EQ(made.GetSqrTreeDistance(), 6400.0f);
    // The end of the band squared: (30 + 5) * (30 + 5).
    EXPECT_FLOAT_EQ(made.GetSqrMeshFadeEnd(), 1225.0f);
    // The loose billboards are one queued draw with the billboard material.
    ASSERT_EQ(viewer->GetIntermediateRenderers().GetCount(), 1);

    std::vector<SceneNode> nodes;
    std::vector<AABB> bounds;
    // Nodes and boxes come out side by side in the order of the mesh trees. That order is not
    // fixed, so the tree's slot is searched for below.
    made.CollectTreeRenderers(nodes, bounds);
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(bounds.size(), 2u);
    // The tree 10 ahead: its scaled mesh box at its root.
    const auto it = std::find(made.GetMeshTrees().begin(), made.GetMeshTrees().end(), 0);
    const size_t slot = size_t(it - made.GetMeshTrees().begin());
    EXPECT_EQ(nodes[slot].renderer, made.GetRenderer(0));
    EXPECT_NEAR(bounds[slot].m_Center.z, 10.0f, 1e-4f);
    // The mesh is 4 high and stands on the ground, so its box is centred at 2.
    EXPECT_NEAR(bounds[slot].m_Center.y, 2.0f, 1e-4f);
}

// Once a whole leaf lies beyond the band it gets one mesh with the billboards of all its trees.
// The mesh is kept while the leaf stays visible and freed when it drops out of view.
TEST_F(TreeRendererTest, FarLeavesKeepTheirBillboardMeshWhileVisibleAndLoseItWhenNot)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    std::vector<TreeInstance>& trees = data.GetTreeDatabase().GetInstances();
    // 2000 trees from 40 to 79 units ahead: four or more leaves, all beyond the band.
    for (int i = 0; i < 2000; ++i)
        trees.push_back(At(30.0f + float(i % 40), 40.0f + float(i / 40) * 0.78f));
    TreeRenderer& made = Make(data);
    Render();
    // A copy, as the next Render refills the list. The nodes it points to stay, since rendering
    // does not rebuild the tree.
    const std::vector<TreeBinaryTreeNode*> leaves = made.GetVisibleLeaves();
    ASSERT_GE(leaves.size(), 4u);
    EXPECT_EQ(made.GetLastRenderCounts().billboardMeshesBuilt, int(leaves.size()));
    // One imposter texture serves all the leaves, so it is drawn once however many meshes are
    // built.
    EXPECT_EQ(made.GetLastRenderCounts().imposterRenders, 1);
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), int(leaves.size()));
    for (const TreeBinaryTreeNode* leaf : leaves)
    {
        EXPECT_EQ(leaf->billboardState, 1);
        ASSERT_EQ(leaf->billboardMeshes.size(), 1u);
        const Mesh* mesh = leaf->billboardMeshes[0];
        ASSERT_NE(mesh, nullptr);
        EXPECT_STREQ(mesh->GetName(), "tree billboard");
        // A quad for each tree, without shared vertices.
        EXPECT_EQ(mesh->GetVertexCount(), 4 * leaf->instances.size());
        // The billboards are sorted for the sector the camera is in now; a change of sector would
        // leave the order out of date.
        EXPECT_EQ(leaf->sortedSector, leaf->sector);
    }

    // A still camera: nothing rebuilt, no imposter drawn again.
    Render();
    EXPECT_EQ(made.GetLastRenderCounts().billboardMeshesBuilt, 0);
    EXPECT_EQ(made.GetLastRenderCounts().imposterRenders, 0);
    EXPECT_EQ(made.GetVisibleLeaves(), leaves);

    // Turned away, the leaves are culled and their meshes go.
    const int firstMesh = leaves[0]->billboardMeshes[0].GetInstanceID();
    Look(0.0f, 180.0f);
    Render();
    EXPECT_TRUE(made.GetVisibleLeaves().empty());
    for (const TreeBinaryTreeNode* leaf : leaves)
    {
        EXPECT_EQ(leaf->billboardState, 0);
        EXPECT_TRUE(leaf->billboardMeshes.empty());
    }
    EXPECT_EQ(static_cast<Mesh*>(PPtr<Mesh>(firstMesh)), nullptr);
}

// The four vertices of a billboard all sit at the tree's root. What tells them apart is in the two
// texture coordinates: the place in the imposter texture in the first, the offset from the root in
// the second.
TEST_F(TreeRendererTest, BillboardVerticesCarryTheRootTheStripAndTheCornerOffsets)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeInstance tree = At(50.0f, 60.0f);
    tree.widthScale = 2.0f;
    tree.heightScale = 0.5f;
    tree.color = ColorRGBA32{255, 128, 0, 255};
    tree.lightmapColor = ColorRGBA32{255, 255, 255, 128};
    data.GetTreeDatabase().GetInstances().push_back(tree);
    TreeRenderer& made = Make(data);
    Render(30.0f, 80.0f, 0.0f);
    ASSERT_EQ(made.GetVisibleLeaves().size(), 1u);
    const Mesh& mesh = *static_cast<Mesh*>(made.GetVisibleLeaves()[0]->billboardMeshes[0]);
    ASSERT_EQ(mesh.GetVertexCount(), 4u);
    const VertexData& vertices = mesh.GetVertexData();
    StrideIterator<Vector3f> positions = vertices.MakeStrideIterator<Vector3f>(0);
    StrideIterator<ColorRGBA32> colors = vertices.MakeStrideIterator<ColorRGBA32>(2);
    StrideIterator<Vector2f> uv0 = vertices.MakeStrideIterator<Vector2f>(3);
    StrideIterator<Vector2f> uv1 = vertices.MakeStrideIterator<Vector2f>(4);
    // The prototype's strip in the imposter texture: x is where it starts and z how wide it is, so
    // the right-hand corners use x + z.
    const Vector4f area = made.GetImposter()->GetAreas()[0];
    // Pine: height 4, top 4, width 1.9; the square picture pads 0 above and below.
    const struct
    {
        float u, v, x, y;
    } corners[] = {{area.x, -4.0f, -1.9f, 0.0f},
                   {area.x + area.z, -4.0f, 1.9f, 0.0f},
                   {area.x, 4.0f, -1.9f, 2.0f},
                   {area.x + area.z, 4.0f, 1.9f, 2.0f}};
    // The tree's scales are already in the offsets: half the width of 1.9 times 2 gives 1.9 to
    // either side, and the height of 4 times 0.5 gives 2.
    for (uint32_t c = 0; c < 4; ++c)
    {
        EXPECT_NEAR(positions[c].x, 50.0f, 1e-4f) << c;
        EXPECT_EQ(positions[c].y, 0.0f) << c;
        EXPECT_NEAR(positions[c].z, 60.0f, 1e-4f) << c;
        EXPECT_NEAR(uv0[c].x, corners[c].u, 1e-6f) << c;
        EXPECT_NEAR(uv0[c].y, corners[c].v, 1e-5f) << c;
        EXPECT_NEAR(uv1[c].x, corners[c].x, 1e-5f) << c;
        EXPECT_NEAR(uv1[c].y, corners[c].y, 1e-5f) << c;
        EXPECT_EQ(colors[c].r, 255);
        EXPECT_EQ(colors[c].g, 128);
        EXPECT_EQ(colors[c].b, 0);
        // Colour and lightmap colour are packed into one value: red, green and blue pass through
        // unchanged because the lightmap colour is white, and alpha ends up as the lightmap
        // colour's 128.
        EXPECT_EQ(colors[c].a, 128);
    }
    // Bounds: the scaled picture around the root.
    const AABB& bounds = mesh.GetBounds();
    // From the ground to 2 units up: centre 1, extent 1. The box has to be the picture's, as a box
    // around the vertices would shrink to the root point.
    EXPECT_NEAR(bounds.m_Center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.x, 1.9f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extent.y, 1.0f, 1e-5f);
}

// The viewer is pitched 10 degrees down, so the values that depend on pitch are not zero and a
// property left unset would show.
TEST_F(TreeRendererTest, BillboardPropertiesComeFromTheImposterCameraAndTheDistances)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 60.0f));
    TreeRenderer& made = Make(data);
    Look(10.0f, 0.0f);
    Render();
    const MaterialPropertyBlock& block = made.GetBillboardProperties();
    ASSERT_EQ(block.GetProperties().size(), 5u);
    const Vector4f* up = block.GetVector(FastPropertyName("_TreeBillboardCameraUp"));
    const Vector4f* position = block.GetVector(FastPropertyName("_TreeBillboardCameraPos"));
    const Vector4f* distances = block.GetVector(FastPropertyName("_TreeBillboardDistances"));
    ASSERT_TRUE(up != nullptr && position != nullptr && distances != nullptr);
    EXPECT_NEAR(up->w, 0.1f, 1e-6f); // squash at a 10 degree pitch
    EXPECT_NEAR(position->x, 50.0f, 1e-4f);
    // The fourth component carries one minus the cosine of the pitch, about 0.015 here.
    EXPECT_NEAR(position->w, 1.0f - std::cos(10.0f * 3.14159265f / 180.0f), 1e-4f);
    // The tree distance of 80 squared, to be compared with squared distances.
    EXPECT_FLOAT_EQ(distances->x, 6400.0f);
    // The queued billboard draw carries them.
    ASSERT_EQ(viewer->GetIntermediateRenderers().GetCount(), 1);
    // The block has to travel with the draw, so the draw's own copy is checked and not just the
    // renderer's.
    const SceneNodeList queued = viewer->GetIntermediateRenderers().GetNodeList();
    const MaterialPropertyBlock* custom = queued.nodes[0].renderer->GetCustomProperties();
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->GetProperties().size(), 5u);
}

// Both trees have two materials, so renderers 0 and 1 belong to the tree at 20 and renderers 2 and
// 3 to the one at 32.5, where the fade is 0.5.
TEST_F(TreeRendererTest, MeshTreesFadeAcrossTheBandAndCastShadowsOnlyWhenWhole)
{
    // Shows which values a renderer falls back on when its material lacks the properties.
    Ruvov::Material* plain = NewMaterial(plainShader); // no _Color, no _Cutoff
    Ruvov::GameObject* twoMaterials = NewTreePrefab(
        "Oak", NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1), 2), {NewMaterial(treeShader), plain});
    TerrainData& data = NewTerrain({twoMaterials});
    TreeInstance near = At(50.0f, 20.0f);
    near.color = ColorRGBA32{255, 128, 0, 255};
    near.lightmapColor = ColorRGBA32{127, 255, 255, 255};
    data.GetTreeDatabase().GetInstances().push_back(near);
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 32.5f)); // halfway through the band
    TreeRenderer& made = Make(data);
    ASSERT_EQ(made.GetRendererCount(), 4);
    Render();
    ASSERT_EQ(made.GetMeshTrees().size(), 2u);

    const TreeMeshIntermediateRenderer& whole = *made.GetRenderer(0);
    EXPECT_TRUE(whole.GetCastShadows());
    EXPECT_TRUE(whole.GetReceiveShadows());
    const MaterialPropertyBlock& first = PropertiesOf(0);
    EXPECT_FLOAT_EQ(*first.GetFloat(FastPropertyName("_SquashAmount")), 1.0f);
    EXPECT_NEAR(*first.GetFloat(FastPropertyName("_Cutoff")), 0.3f, 1e-6f);
    ColorRGBAf color;
    ASSERT_TRUE(first.GetColor(FastPropertyName("_Color"), color));
    // A lightmap channel v scales the colour by (v + 1) / 256 in whole numbers, so 255 leaves it
    // as it is and 127 halves it: red becomes (255 * 128) >> 8 = 127, green stays 128.
    EXPECT_NEAR(color.r, float((255 * 128) >> 8) / 255.0f, 1e-6f);
    EXPECT_NEAR(color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(color.b, 0.0f);
    // The second material has neither colour nor cut-off: white and 0.5.
    EXPECT_NEAR(*PropertiesOf(1).GetFloat(FastPropertyName("_Cutoff")), 0.5f, 1e-6f);
    ASSERT_TRUE(PropertiesOf(1).GetColor(FastPropertyName("_Color"), color));
    EXPECT_NEAR(color.g, 128.0f / 255.0f, 1e-6f);
    const Vector4f* squashPlane = first.GetVector(FastPropertyName("_SquashPlaneNormal"));
    ASSERT_NE(squashPlane, nullptr);
    EXPECT_NEAR(squashPlane->z, 1.0f, 1e-5f); // the camera's forward
    // Half the tree's width times 0.1, which is 0.095.
    EXPECT_NEAR(squashPlane->w, 0.5f * 1.9f * 0.1f, 1e-5f);
    const Vector4f* wind = first.GetVector(FastPropertyName("_Wind"));
    ASSERT_NE(wind, nullptr);
    EXPECT_EQ(wind->x, 0.0f); // no wind zones

    const TreeMeshIntermediateRenderer& fading = *made.GetRenderer(2);
    EXPECT_FALSE(fading.GetCastShadows());
    EXPECT_FALSE(fading.GetReceiveShadows());
    // At a fade of 0.5 the amount is 0.52, a little above the fade itself; a whole tree has
    // exactly 1.
    EXPECT_NEAR(*PropertiesOf(2).GetFloat(FastPropertyName("_SquashAmount")), 0.5f + 0.04f * 0.5f, 1e-5f);
}

// The terrain's own index is not passed on: with index 3 on the terrain the tree's renderer
// reports 254, and without a lightmap it keeps -1. A change of index is seen after the next
// Render.
TEST_F(TreeRendererTest, AMeshTreeWithALightmappedTerrainUsesTheTerrainTreeLightmap)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 10.0f));
    TreeRenderer& made = Make(data);
    Render();
    EXPECT_EQ(made.GetRenderer(0)->GetLightmapIndex(), -1);
    made.SetLightmapIndex(3);
    Render();
    EXPECT_EQ(made.GetRenderer(0)->GetLightmapIndex(), 254);
}

// The intensities 1 to 5 make the lights tell apart: slot i must hold red 0.5 * (i + 1), so slot 3
// has 2.0, and the fifth light's 2.5 has no slot.
TEST_F(TreeRendererTest, OnlyTheFirstFourLightsLightTheTreesAndUnusedSlotsAreBlack)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 10.0f));
    Make(data);
    std::vector<Light*> made;
    for (int i = 0; i < 5; ++i)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("Sun", {"Transform", "Light"});
        gameObjects.push_back(gameObject);
        Light* light = gameObject->QueryComponent<Light>();
        light->SetColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
        light->SetIntensity(float(i + 1));
        gameObject->GetTransform()->SetLocalEulerAngles(Vector3f(90.0f, 0.0f, 0.0f)); // shining down
        made.push_back(light);
    }
    // The lights go into the global sheet, which keeps its values between renders. Slots no longer
    // in use must therefore be overwritten, or a removed light would go on shining.
    ZudadoDor::PropertySheet& globals = *ZudadoDor::GetGlobalPropertySheet();
    const auto colorOf = [&](int i) {
        const Vector4f* value = globals.GetVector(FastPropertyName(("_TerrainTreeLightColors" + std::to_string(i)).c_str()));
        // Minus one marks a property that was never written, so it can't pass for the black of an
        // unused slot.
        return value != nullptr ? *value : Vector4f{-1.0f, -1.0f, -1.0f, -1.0f};
    };
    lights = made;
    Render();
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(colorOf(i).x, 0.5f * float(i + 1)) << i;
    const Vector4f* direction = globals.GetVector(FastPropertyName("_TerrainTreeLightDirections0"));
    ASSERT_NE(direction, nullptr);
    // The light shines straight down, so the vector the shaders get points up.
    EXPECT_NEAR(direction->y, 1.0f, 1e-5f); // toward the light

    // Two lights instead of four: slots 2 and 3 now have to turn black, including the fourth
    // component.
    lights.assign(made.begin(), made.begin() + 2);
    Render();
    EXPECT_FLOAT_EQ(colorOf(1).y, 0.5f);
    EXPECT_EQ(colorOf(2).x, 0.0f);
    EXPECT_EQ(colorOf(3).w, 0.0f);
    // A slot without a light keeps its old direction.
    EXPECT_NE(globals.GetVector(FastPropertyName("_TerrainTreeLightDirections3")), nullptr);
}

// The lists made when the renderer was built still count the tree after its mesh is gone, so
// Render has to check the mesh anew. Only the reload drops the tree's renderer and brings the
// count from 2 to 1.
TEST_F(TreeRendererTest, APrototypeMeshDestroyedWhileInUseIsSkipped)
{
    Mesh* mesh = NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1));
    TerrainData& data = NewTerrain({NewTreePrefab("Pine", mesh, {NewMaterial(treeShader)}), NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 10.0f, 0));
    data.GetTreeDatabase().GetInstances().push_back(At(51.0f, 10.0f, 1));
    TreeRenderer& made = Make(data);
    ASSERT_EQ(made.GetRendererCount(), 2);
    // Taken off the fixture's list first, or the clean-up would destroy the mesh a second time.
    std::erase(objects, static_cast<Object*>(mesh));
    DestroySingleObject(mesh);
    Render();
    EXPECT_EQ(made.GetMeshTrees().size(), 2u);
    EXPECT_EQ(made.GetRenderer(0)->GetCustomProperties(), nullptr); // never set up
    EXPECT_NE(made.GetRenderer(1)->GetCustomProperties(), nullptr);
    made.ReloadTrees(TreeRenderer::kLeafCapacity);
    EXPECT_EQ(made.GetRendererCount(), 1);
}

// A prototype list without any material leaves the renderer without a database. Injecting,
// reloading and rendering must then do nothing, rather than follow the null pointer.
TEST_F(TreeRendererTest, PrototypesWithoutAnyMaterialGiveARendererThatNeverDraws)
{
    TerrainData& data = NewTerrain({NewTreePrefab("Bare", NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1)), {nullptr})});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 10.0f));
    TreeRenderer& made = Make(data);
    EXPECT_EQ(made.GetDatabase(), nullptr);
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 60.0f));
    made.InjectTree();
    made.ReloadTrees(TreeRenderer::kLeafCapacity);
    Render();
    EXPECT_EQ(made.GetRendererCount(), 0);
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), 0);
}

TEST_F(TreeRendererTest, WithoutRenderTexturesTreesAreMeshesUpToTheBillboardDistanceAndNothingBeyond)
{
    // Switched off before Make, so that the renderer starts without an imposter.
    GetGraphicsCaps().hasRenderToTexture = false;
    TerrainData& data = NewTerrain({NewTreePrefab()});
    // One pair to either side of 30: the tree at 29 is a mesh, the one at 31 is not drawn,
    // although the tree distance is 80.
    for (float z : {10.0f, 29.0f, 31.0f, 60.0f})
        data.GetTreeDatabase().GetInstances().push_back(At(50.0f, z));
    TreeRenderer& made = Make(data);
    Render();
    EXPECT_EQ(Sorted(made.GetMeshTrees()), (std::vector<int>{0, 1}));
    EXPECT_TRUE(made.GetLooseBillboards().empty());
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), 0);

    // Support that appears later brings the imposter with it.
    GetGraphicsCaps().hasRenderToTexture = true;
    // The same renderer picks up the support on its next Render; it need not be made again. The
    // billboard material must be given the new texture too, or it would draw without the trees'
    // pictures.
    Render();
    ASSERT_TRUE(made.GetImposter()->IsSupported());
    EXPECT_EQ(made.GetBillboardMaterial()->GetTexture(FastPropertyName("_MainTex")), made.GetImposter()->GetTexture());
}

// A 16-bit index reaches 65536 vertices, which is 16384 trees of four. The ten trees left over
// make a second mesh of 40 vertices and a second draw. Standing on one spot, the trees stay in one
// leaf, so the splitting is left to the mesh builder.
TEST_F(TreeRendererTest, MoreTreesOnOneSpotThan16BitIndicesAddressAreSplitIntoSeveralMeshes)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().assign(16384 + 10, At(50.0f, 60.0f));
    TreeRenderer& made = Make(data);
    Render();
    ASSERT_EQ(made.GetVisibleLeaves().size(), 1u);
    const TreeBinaryTreeNode& leaf = *made.GetVisibleLeaves()[0];
    ASSERT_EQ(leaf.billboardMeshes.size(), 2u);
    const Mesh& second = *static_cast<Mesh*>(leaf.billboardMeshes[1]);
    EXPECT_EQ(second.GetVertexCount(), 40u);
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), 2);
}

// The leaves and renderers name trees by their index in the database. A removal shifts the indices
// behind it, so the renderer has to be reloaded before it is used again.
TEST_F(TreeRendererTest, ReloadingAfterRemovalsRebuildsTreeAndRenderers)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeDatabase& database = data.GetTreeDatabase();
    for (float z : {10.0f, 20.0f, 30.0f})
        database.GetInstances().push_back(At(50.0f, z));
    TreeRenderer& made = Make(data);
    Render();
    ASSERT_EQ(made.GetMeshTrees().size(), 3u);
    // A radius of 0 takes just the tree on that very spot, the one at 20; -1 sets no limit on the
    // kind.
    EXPECT_EQ(database.RemoveTrees(Vector2f(0.5f, 0.2f), 0.0f, -1), 1);
    made.ReloadTrees(TreeRenderer::kLeafCapacity);
    EXPECT_EQ(made.GetRendererCount(), 2);
    // The reload also empties the last render's list, whose indices belong to the old trees; the
    // next Render fills it again.
    EXPECT_TRUE(made.GetMeshTrees().empty());
    Render();
    EXPECT_EQ(made.GetMeshTrees().size(), 2u);
    database.GetInstances().clear();
    made.ReloadTrees(TreeRenderer::kLeafCapacity);
    // Without trees there is no root, and Render has to accept that.
    EXPECT_EQ(made.GetRoot(), nullptr);
    Render();
    EXPECT_EQ(made.GetRendererCount(), 0);
}

// The search for the shader happens while the renderer is constructed, so the mapper is swapped
// before Make and the message is already logged when it returns.
TEST_F(TreeRendererTest, WithoutTheBillboardShaderItSaysSoAndFallsBackToDiffuse)
{
    Shader* diffuse = NewShader(ShaderAssetTesting::ShaderText("Diffuse"));
    ScriptMapper* bare = static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    bare->AddShader(diffuse, EngineString("Diffuse"));
    SetManagerPtrInContext(ManagerContext::kScriptMapper, bare);
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeRenderer& made = Make(data);
    EXPECT_TRUE(Logged(log, "Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                            "shader in Graphics settings."));
    EXPECT_EQ(made.GetBillboardMaterial()->GetShader(), diffuse);
    // The fixture's mapper goes back before the temporary one is destroyed, so the context does
    // not hold a dead pointer and TearDown finds what it expects.
    SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
    DestroySingleObject(bare);
}

namespace
{
// A terrain instance on the manager, culled by the viewer as the render loop does.
class TreeTerrainCullTest : public TreeRendererTest
{
protected:
    // Here the terrain makes the tree renderer itself, so Make and the fixture's own renderer are
    // not used. The trees go in through the terrain, test by test.
    void SetUp() override
    {
        TreeRendererTest::SetUp();
        SetFrameClock(&clock);
        data = &NewTerrain({NewTreePrefab()});
        Ruvov::GameObject* owner = CreateGameObject("terrain", {"Transform"});
        gameObjects.push_back(owner);
        terrain = std::make_unique<TerrainInstance>(*owner);
        terrain->m_TerrainData = data;
        terrain->m_TreeBillboardDistance = 30.0f;
        terrain->m_TreeDistance = 80.0f;
        terrain->m_RenderFlags = kRenderTrees; // no patches in the camera's list
        GetTerrainManager()->AddTerrainAndSetActive(terrain.get());
    }
    // The terrain leaves the manager before it is freed, and goes before its owner object, which
    // the base fixture destroys. The camera and clock pointers are cleared because the objects
    // behind them end with the test.
    void TearDown() override
    {
        GetTerrainManager()->RemoveTerrain(terrain.get());
        terrain.reset();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetFrameClock(nullptr);
        TreeRendererTest::TearDown();
    }
    // Empties the viewer's queue first, as Render does, so the counts belong to this cull alone.
    void Cull()
    {
        viewer->GetIntermediateRenderers().ClearFrom(0);
        viewer->CullDefault(visible);
    }
    // Null until a cull has made a renderer for the terrain. Ask again after adding the first
    // tree, since that replaces the renderer.
    TreeRenderer* RendererOfViewer()
    {
        return terrain->GetRenderers().empty() ? nullptr : terrain->GetRenderers()[0].treeRenderer.get();
    }

    ManualFrameClock clock;
    TerrainData* data = nullptr;
    std::unique_ptr<TerrainInstance> terrain;
    VisibleSet visible;
};
} // namespace

// The tree at 10 is a mesh and goes into the visible set; the one at 60 is a billboard. The nodes
// of the visible set point at renderers the TreeRenderer owns, so emptying the set must not free
// them.
TEST_F(TreeTerrainCullTest, TheCameraCullsTheCollectedMeshTreesWithoutOwningThem)
{
    terrain->AddTreeInstance(At(50.0f, 10.0f));
    terrain->AddTreeInstance(At(50.0f, 60.0f));
    Cull();
    TreeRenderer* trees = RendererOfViewer();
    ASSERT_NE(trees, nullptr);
    ASSERT_EQ(visible.treeNodes.size(), 1u);
    EXPECT_EQ(visible.treeNodes[0].renderer, trees->GetRenderer(0));
    EXPECT_EQ(visible.visible[kTreeRenderers].count, 1);
    // The billboard of the far tree is queued on the camera itself.
    EXPECT_EQ(viewer->GetIntermediateRenderers().GetCount(), 1);
    // The next cull finds the same renderers: the camera's list freed none.
    Cull();
    ASSERT_EQ(visible.treeNodes.size(), 1u);
    EXPECT_EQ(visible.treeNodes[0].renderer, trees->GetRenderer(0));

    // Trees off: nothing collected.
    terrain->m_DrawTreesAndFoliage = false;
    Cull();
    EXPECT_TRUE(visible.treeNodes.empty());
}

// A renderer made for a terrain without trees has no root to insert into, so the first tree calls
// for a new one and the pointer in empty is dead from then on. Later trees go into the existing
// one, which keeps its address.
TEST_F(TreeTerrainCullTest, TheFirstTreeReplacesTheRendererAndLaterOnesAreInjected)
{
    Cull();
    TreeRenderer* empty = RendererOfViewer();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetRoot(), nullptr);
    terrain->AddTreeInstance(At(50.0f, 10.0f));
    TreeRenderer* first = RendererOfViewer();
    ASSERT_NE(first->GetRoot(), nullptr);
    terrain->AddTreeInstance(At(52.0f, 10.0f));
    EXPECT_EQ(RendererOfViewer(), first);
    EXPECT_EQ(first->GetRendererCount(), 2);
    // A refused tree changes nothing.
    terrain->AddTreeInstance(At(52.0f, 10.0f, 7));
    EXPECT_EQ(first->GetRendererCount(), 2);
    EXPECT_TRUE(Logged(log, "Cannot add tree instance: invalid prototype index 7"));

    // Hits the tree at (0.5, 0.1); the other stands 0.02 to the side, outside the radius. The
    // removal reloads the same renderer, so first is still valid.
    terrain->RemoveTrees(Vector2f(0.5f, 0.1f), 0.001f, -1);
    EXPECT_EQ(first->GetRendererCount(), 1);
    Cull();
    EXPECT_EQ(visible.treeNodes.size(), 1u);
}

// The imposter is drawn with copies of the prototype's materials, and the copy's shader is not the
// tree's own: a Soft Occlusion material must come back with the rendertex shader.
TEST_F(TreeRendererTest, TheContentTreeShadersGiveTheImposterCopyItsBillboardShader)
{
    using ShaderAssetTesting::ReadBuiltinShaderText;
    Shader* rendertex = Known(ReadBuiltinShaderText("TreeSoftOcclusionRendertex.shader"));
    Shader* softOcclusion = Known(ReadBuiltinShaderText("TreeSoftOcclusion.shader"));
    ASSERT_STREQ(softOcclusion->GetName(), "Nature/Soft Occlusion");
    TerrainData& data = NewTerrain(
        {NewTreePrefab("Pine", NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1)), {NewMaterial(softOcclusion)})});
    const TreeDatabase::Prototype& prototype = data.GetTreeDatabase().GetPrototypes()[0];
    ASSERT_EQ(prototype.imposterMaterials.size(), 1u);
    EXPECT_EQ(static_cast<Ruvov::Material*>(prototype.imposterMaterials[0])->GetShader(), rendertex);
    EXPECT_TRUE(static_cast<Ruvov::Material*>(prototype.imposterMaterials[0])->HasProperty(FastPropertyName("_HalfOverCutoff")));
    // Half divided by the cut-off of 0.3, about 1.667: the factor that brings an alpha at the
    // cut-off to 0.5.
    EXPECT_NEAR(prototype.inverseAlphaCutoff[0], 0.5f / 0.3f, 1e-5f);
    EXPECT_FALSE(Logged(log, "must use the Nature/Soft Occlusion shader"));

    Shader* billboards = NewShader(ReadBuiltinShaderText("TerrainBillboardTree.shader"));
    EXPECT_STREQ(billboards->GetName(), "Hidden/TerrainEngine/BillboardTree");
    Ruvov::Material* material = NewMaterial(billboards);
    EXPECT_GT(material->GetPassCount(), 0);
    EXPECT_TRUE(material->HasProperty(FastPropertyName("_MainTex")));
}

// A mesh tree's renderer keeps its properties from render to render while
// nothing they are made from changed; any change between renders shows.
TEST_F(TreeRendererTest, MeshTreePropertiesFollowEachChangeBetweenRenders)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    data.GetTreeDatabase().GetInstances().push_back(At(50.0f, 20.0f));
    TreeRenderer& made = Make(data);
    struct Case
    {
        const char* change;
        // Makes the change; it runs between two renders.
        std::function<void()> apply;
        // Picks the one number that the change must alter.
        std::function<float(const MaterialPropertyBlock&)> read;
    };
    const auto colorRed = [](const MaterialPropertyBlock& block) {
        ColorRGBAf color;
        return block.GetColor(FastPropertyName("_Color"), color) ? color.r : -1.0f;
    };
    const auto planeX = [](const MaterialPropertyBlock& block) {
        return block.GetVector(FastPropertyName("_SquashPlaneNormal"))->x;
    };
    const auto squash = [](const MaterialPropertyBlock& block) {
        return *block.GetFloat(FastPropertyName("_SquashAmount"));
    };
    // Two cases rest on exact values. The camera at z = -12.5 is 32.5 from the tree at 20, the
    // middle of the band, so the squash amount leaves 1. The colour space case needs the red of 10
    // left by the first one, since 0 and 255 are the same in gamma and linear.
    const Case cases[] = {
        {"tree colour", [&] { data.GetTreeDatabase().GetInstances()[0].color = ColorRGBA32{10, 255, 255, 255}; }, colorRed},
        {"camera turned", [&] { viewerObject->GetTransform()->SetLocalEulerAngles(Vector3f(0, 30, 0)); }, planeX},
        {"camera moved into the fade", [&] { viewerObject->GetTransform()->SetPosition(Vector3f(50, 2, -12.5f)); }, squash},
        // GetColor converts back into gamma: the stored value is read as a vector.
        {"colour space", [] { colorSpace = kLinearColorSpace; },
         [](const MaterialPropertyBlock& block) { return block.GetVector(FastPropertyName("_Color"))->x; }},
    };
    for (const Case& c : cases)
    {
        Render();
        ASSERT_EQ(made.GetMeshTrees().size(), 1u) << c.change;
        const float before = c.read(PropertiesOf(0));
        Render(); // unchanged: the same values
        EXPECT_EQ(c.read(PropertiesOf(0)), before) << c.change;
        c.apply();
        Render();
        EXPECT_NE(c.read(PropertiesOf(0)), before) << c.change;
    }
}
