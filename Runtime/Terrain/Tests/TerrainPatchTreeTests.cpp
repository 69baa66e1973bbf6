/*
 * Checks which patches a terrain patch tree chooses to draw, and the heights, normals and vertices
 * read from the heightmap beneath it. SelectLOD marks patches as drawn for a view, and
 * EnforceNeighbourRule then evens out level differences, also across trees linked with
 * SetNeighbors. The helpers spread the drawn patches over a grid of level-0 cells, where gaps,
 * overlaps and level jumps are easy to find. Nothing is rendered, so the tests read patch states,
 * levels and flags directly.
 */
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainPatchTree.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
// A ridge with noise, 16 * 2^levels + 1 samples a side, one world unit apart.
TerrainData& MakeRidgeTerrain(int levels, unsigned seed = 5)
{
    TerrainData& data = MakeTerrainData();
    Heightmap& heightmap = data.GetHeightmap();
    heightmap.Resize(levels);
    heightmap.m_Scale = Vector3f(1.0f, 60.0f, 1.0f);
    // A fixed seed makes the noise repeatable, but the standard leaves the distribution's
    // algorithm to the library, so exact heights may differ between platforms. Tests should
    // compare with the heightmap, not with literal heights.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> noise(-1500, 1500);
    // The extremes are 16000 - 9000 - 1500 = 5500 and 16000 + 9000 + 1500 = 26500, so the cast to
    // int16_t cannot overflow.
    for (int x = 0; x < heightmap.m_Width; ++x)
        for (int z = 0; z < heightmap.m_Height; ++z)
            heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                int16_t(16000 + 9000 * std::sin(float(x) * 0.1f) + noise(random));
    std::vector<int> recomputed;
    heightmap.RecomputeDirtyPatches(recomputed);
    return data;
}

// Field of view and near plane keep the View's defaults; tests that need other values set them
// afterwards.
TerrainPatchTree::View ViewFrom(const Vector3f& position)
{
    TerrainPatchTree::View view;
    view.position = position;
    view.pixelHeight = 480.0f;
    return view;
}

// For every level-0 cell of the tree, the level of the drawn patch over it
// (-1 when none, -2 when more than one).
std::vector<int> DrawnLevels(TerrainPatchTree& tree)
{
    const int cells = 1 << tree.GetLevels();
    std::vector<int> grid(size_t(cells) * size_t(cells), -1);
    for (const TerrainPatch& patch : tree.GetPatches())
    {
        if (patch.state != kPatchDrawn)
            continue;
        // A patch covers 2^level cells a side: patch (1, 0) at level 1 covers cells x 2..3 and z
        // 0..1.
        const int span = 1 << patch.level;
        for (int x = patch.x * span; x < (patch.x + 1) * span; ++x)
            for (int z = patch.z * span; z < (patch.z + 1) * span; ++z)
            {
                int& cell = grid[size_t(x) * size_t(cells) + size_t(z)];
                // The first patch over a cell stores its level, and any later one turns it into
                // -2, which then stays.
                cell = cell == -1 ? patch.level : -2;
            }
    }
    return grid;
}

// "" when every cell is drawn once and neighbouring cells differ by at most one level.
std::string CheckCrackFree(TerrainPatchTree& tree)
{
    const int cells = 1 << tree.GetLevels();
    const std::vector<int> grid = DrawnLevels(tree);
    for (int x = 0; x < cells; ++x)
        for (int z = 0; z < cells; ++z)
        {
            const int level = grid[size_t(x) * size_t(cells) + size_t(z)];
            if (level < 0)
                return "cell " + std::to_string(x) + "," + std::to_string(z) + " drawn " + (level == -1 ? "never" : "twice");
            // Looking only towards +x and +z still compares each pair of neighbours once. An
            // undrawn neighbour (-1) beside a level 0 cell passes here, but is reported when the
            // loop reaches that cell.
            if (x + 1 < cells && std::abs(grid[size_t(x + 1) * size_t(cells) + size_t(z)] - level) > 1)
                return "levels jump at x " + std::to_string(x);
            if (z + 1 < cells && std::abs(grid[size_t(x) * size_t(cells) + size_t(z + 1)] - level) > 1)
                return "levels jump at z " + std::to_string(z);
        }
    return "";
}

// Counts at one level only, so comparing with that level's full patch count also shows that the
// whole terrain is drawn at it.
int CountDrawn(TerrainPatchTree& tree, int level)
{
    int count = 0;
    for (const TerrainPatch& patch : tree.GetPatches())
        count += patch.state == kPatchDrawn && patch.level == level;
    return count;
}
} // namespace

TEST(TerrainPatchTreeTest, MaximumLODBoundsTheSelection)
{
    TerrainData& data = MakeRidgeTerrain(3);
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    // Three levels give 64 + 16 + 4 + 1 patches.
    ASSERT_EQ(tree.GetPatches().size(), 85u);
    // So close, and with so small a pixel error, the error test alone would ask for fine patches;
    // the maximum is what holds the selection back.
    const TerrainPatchTree::View close = ViewFrom(Vector3f(1.0f, 40.0f, 1.0f));
    tree.SelectLOD(close, 3, 0.001f, 1000.0f);
    EXPECT_EQ(CountDrawn(tree, 3), 1) << "a maximum at L draws the root however close";
    // 9 lies above the root's level and acts like 3.
    tree.SelectLOD(close, 9, 0.001f, 1000.0f);
    EXPECT_EQ(CountDrawn(tree, 3), 1);
    tree.SelectLOD(close, -4, 0.001f, 1000.0f);
    EXPECT_EQ(CountDrawn(tree, 0), 64) << "a negative maximum acts as 0";
    EXPECT_EQ(CheckCrackFree(tree), "");

    // With no levels the only patch is both root and leaf, so it is drawn even from 5000 units
    // away.
    TerrainData& single = MakeRidgeTerrain(0);
    TerrainPatchTree one(PPtr<TerrainData>(&single), Vector3f(), -1);
    one.SelectLOD(ViewFrom(Vector3f(5000.0f, 0.0f, 0.0f)), 0, 5.0f, 1000.0f);
    EXPECT_EQ(CountDrawn(one, 0), 1);
}

TEST(TerrainPatchTreeTest, UnusableViewsSelectFullDetail)
{
    TerrainData& data = MakeRidgeTerrain(2);
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    struct Case
    {
        const char* what;
        float pixelError, fieldOfView, nearClip;
    };
    // Each case spoils one value and leaves the others usable, so a failure points to that value.
    const Case cases[] = {{"pixel error 0", 0.0f, 60.0f, 0.3f},
                          {"field of view 0", 5.0f, 0.0f, 0.3f},
                          {"near plane 0", 5.0f, 60.0f, 0.0f},
                          {"negative near plane", 5.0f, 60.0f, -1.0f},
                          {"NaN pixel error", std::numeric_limits<float>::quiet_NaN(), 60.0f, 0.3f}};
    for (const Case& c : cases)
    {
        TerrainPatchTree::View view = ViewFrom(Vector3f(1e6f, 0.0f, 1e6f)); // far away: normally the root
        view.fieldOfView = c.fieldOfView;
        view.nearClip = c.nearClip;
        tree.SelectLOD(view, 0, c.pixelError, 10.0f);
        // Full detail on two levels is 4 x 4 patches.
        EXPECT_EQ(CountDrawn(tree, 0), 16) << c.what;
    }
    // The counter-check: the same position with usable values gives the root, so the full detail
    // above came from the spoiled values and not from the distance.
    tree.SelectLOD(ViewFrom(Vector3f(1e6f, 0.0f, 1e6f)), 0, 5.0f, 10.0f);
    EXPECT_EQ(CountDrawn(tree, 2), 1) << "a sound far view draws the root";
}

TEST(TerrainPatchTreeTest, DrawnNeighboursStayWithinOneLevelInsideAndAcrossLinkedTerrains)
{
    TerrainData& leftData = MakeRidgeTerrain(3, 1);
    TerrainData& rightData = MakeRidgeTerrain(3, 2);
    int jumpsBeforeTheRule = 0;
    for (unsigned seed = 0; seed < 6; ++seed)
    {
        // New trees for each seed, so no selection or link carries over from the round before.
        TerrainPatchTree left(PPtr<TerrainData>(&leftData), Vector3f(0.0f, 0.0f, 0.0f), -1);
        TerrainPatchTree right(PPtr<TerrainData>(&rightData), Vector3f(128.0f, 0.0f, 0.0f), -1);
        // The first argument is the -x neighbour and the third the +x one. Each tree is told
        // separately; linking one side does not link the other here.
        left.SetNeighbors(nullptr, nullptr, &right, nullptr);
        right.SetNeighbors(&left, nullptr, nullptr, nullptr);
        // Close to the left terrain's border with the right one, at varying places.
        const TerrainPatchTree::View view = ViewFrom(Vector3f(120.0f + float(seed), 30.0f, float(seed * 20)));
        left.SelectLOD(view, 0, 1.0f, 50.0f);
        right.SelectLOD(view, 0, 40.0f, 50.0f); // a coarser terrain on the other side
        {
            const std::vector<int> a = DrawnLevels(left), b = DrawnLevels(right);
            // The left terrain's last column of cells (x = 7) meets the right one's first (x = 0),
            // so equal z values face each other across the border.
            for (int z = 0; z < 8; ++z)
                jumpsBeforeTheRule += std::abs(a[size_t(7 * 8 + z)] - b[size_t(z)]) > 1;
        }
        // Both trees must have made their selection by now, since the rule compares states across
        // the link. The results are read only after both calls.
        left.EnforceNeighbourRule();
        right.EnforceNeighbourRule();
        EXPECT_EQ(CheckCrackFree(left), "") << seed;
        EXPECT_EQ(CheckCrackFree(right), "") << seed;
        const std::vector<int> a = DrawnLevels(left), b = DrawnLevels(right);
        for (int z = 0; z < 8; ++z)
            EXPECT_LE(std::abs(a[size_t(7 * 8 + z)] - b[size_t(z)]), 1) << "border row z " << z << ", seed " << seed;
    }
    // Summed over all seeds, because a single view need not produce a jump.
    EXPECT_GT(jumpsBeforeTheRule, 0) << "the views must leave the rule something to mend";
}

TEST(TerrainPatchTreeTest, WithoutLinksTheBorderIsLeftAlone)
{
    TerrainData& leftData = MakeRidgeTerrain(3, 1);
    TerrainData& rightData = MakeRidgeTerrain(3, 2);
    TerrainPatchTree left(PPtr<TerrainData>(&leftData), Vector3f(0.0f, 0.0f, 0.0f), -1);
    TerrainPatchTree right(PPtr<TerrainData>(&rightData), Vector3f(128.0f, 0.0f, 0.0f), -1);
    const TerrainPatchTree::View view = ViewFrom(Vector3f(127.0f, 10.0f, 3.0f));
    left.SelectLOD(view, 0, 0.5f, 50.0f);
    // The maximum of 3 forces the root here, while the left tree is free to go to fine patches at
    // the border. Linked trees could not keep such a gap.
    right.SelectLOD(view, 3, 5.0f, 50.0f); // the root only
    left.EnforceNeighbourRule();
    right.EnforceNeighbourRule();
    EXPECT_EQ(CountDrawn(right, 3), 1) << "nothing reaches across an unlinked border";
    EXPECT_EQ(CheckCrackFree(left), "");
}

TEST(TerrainPatchTreeTest, NearFlagIsStrictlyInsideTheBasemapDistance)
{
    TerrainData& data = MakeRidgeTerrain(0);
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    // The patch spans x 0..16; a camera 10 units past its +x side.
    const TerrainPatchTree::View view = ViewFrom(Vector3f(26.0f, tree.GetPatches()[0].worldBounds.m_Center.y, 8.0f));
    // The camera is level with the centre of the bounds in y and z, so its distance to the box is
    // purely along x: 26 - 16 = 10, exact in floating point.
    tree.SelectLOD(view, 0, 5.0f, 10.0f);
    EXPECT_FALSE(tree.GetPatches()[0].flags & kPatchNear) << "at exactly the distance: the base map";
    tree.SelectLOD(view, 0, 5.0f, 10.001f);
    EXPECT_TRUE(tree.GetPatches()[0].flags & kPatchNear);
}

TEST(TerrainPatchTreeTest, NormalsAndHeightsReadAcrossLinkedBorders)
{
    TerrainData& leftData = MakeRidgeTerrain(0, 1);
    TerrainData& rightData = MakeRidgeTerrain(0, 2);
    TerrainPatchTree left(PPtr<TerrainData>(&leftData), Vector3f(), -1);
    TerrainPatchTree right(PPtr<TerrainData>(&rightData), Vector3f(16.0f, 0.0f, 0.0f), -1);
    const Heightmap& heights = leftData.GetHeightmap();
    // Both corners and one inner sample of the border column.
    for (int z : {0, 7, 16})
    {
        const Vector3f own = heights.GetNormal(16, z), across = heights.GetNormalAcrossNeighbours(16, z, left);
        EXPECT_EQ(own.x, across.x) << "no link: the same normal";
        EXPECT_EQ(own.z, across.z);
    }
    // Only the left tree gets a link, as the lookups below start there.
    left.SetNeighbors(nullptr, nullptr, &right, nullptr);
    // The terrains share their border samples: the left one's 16 is the right one's 0, so 17 lands
    // on sample 1.
    EXPECT_EQ(heights.GetHeightAcrossNeighbours(17, 5, left), rightData.GetHeightmap().GetHeight(1, 5));
    EXPECT_EQ(heights.GetHeightAcrossNeighbours(-1, 5, left), heights.GetHeight(0, 5)) << "no left link: clamped";
    // x crosses the link to sample 20 - 16 = 4, while z has no neighbour and is clamped to the
    // last sample, 16.
    EXPECT_EQ(heights.GetHeightAcrossNeighbours(20, 40, left), rightData.GetHeightmap().GetHeight(4, 16));
}

TEST(TerrainPatchTreeTest, PatchVerticesCarryPositionNormalAndTheSharedUV)
{
    TerrainData& data = MakeRidgeTerrain(1);
    TerrainPatchTree tree(PPtr<TerrainData>(&data), Vector3f(), -1);
    const Heightmap& heights = data.GetHeightmap();
    // 17 x 17 vertices of eight floats each: position, normal and UV.
    std::vector<float> vertices(289 * Heightmap::kPatchVertexBytes / sizeof(float));
    // Patch (1, 0) at level 0 starts at sample x 16, so its vertex 3 reads sample 19.
    heights.FillPatchVertices(1, 0, 0, tree, vertices.data());
    const float* v = &vertices[size_t(3 * 17 + 5) * 8]; // vertex (3, 5): sample (19, 5)
    EXPECT_EQ(v[0], 19.0f);
    EXPECT_EQ(v[1], heights.GetHeight(19, 5));
    EXPECT_EQ(v[2], 5.0f);
    const Vector3f normal = heights.GetNormal(19, 5);
    EXPECT_EQ(v[3], normal.x);
    EXPECT_EQ(v[4], normal.y);
    EXPECT_EQ(v[5], normal.z);
    // The UV spans the whole terrain and not the patch: sample 19 of 32 steps.
    EXPECT_EQ(v[6], 19.0f / 32.0f);
    EXPECT_EQ(v[7], 5.0f / 32.0f);

    // At level 1 the last vertex, 16, reads sample 16 * 2 = 32, the terrain's far edge, where the
    // UV reaches 1.
    heights.FillPatchVertices(0, 0, 1, tree, vertices.data()); // the root reads every second sample
    EXPECT_EQ(vertices[size_t(16 * 17 + 16) * 8], 32.0f);
    EXPECT_EQ(vertices[size_t(16 * 17 + 16) * 8 + 6], 1.0f);
}
