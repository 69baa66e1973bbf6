/*
 * Covers the tree database of a terrain: the prototypes it derives from prefabs and the tree
 * instances placed on them. Prototypes take sizes from the mesh bounds and own hidden material
 * copies that a refresh replaces. Instances hold positions normalised to 0..1 and an index into
 * the prototypes, so adding, validating, reseating and removing trees all keep to those ranges. A
 * recorder attached as a user of the terrain data logs each change notice as name and flags, which
 * shows both what was announced and how often.
 */
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/Tests/TerrainChangeRecorder.h"
#include "Runtime/Terrain/Tests/TreeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// Searching backwards from position 0 can match only at the start, so this is a prefix test. Only
// the first line of a print is kept; without a line break that is the whole text.
std::vector<std::string> LinesStartingWith(const LogCapture& capture, const std::string& start)
{
    std::vector<std::string> lines;
    for (const CapturedPrint& print : capture.Prints())
        if (print.text.rfind(start, 0) == 0)
            lines.push_back(print.text.substr(0, print.text.find('\n')));
    return lines;
}

class TreeDatabaseTest : public TreeTest
{
protected:
    // A user of the terrain data that records what it hears.
    void Listen(TerrainData& data)
    {
        Ruvov::GameObject* user = MakeGameObject("user");
        gameObjects.push_back(user);
        Add<TerrainChangeRecorder>(*user);
        data.AddUser(user);
        // The log is static and shared by all recorders, so entries from earlier tests or rounds
        // are dropped once the listener is in place.
        TerrainChangeRecorder::log.clear();
    }
};
} // namespace

TEST_F(TreeDatabaseTest, PrototypeTakesSizesColoursCutoffsAndBillboardCopies)
{
    Ruvov::Material* tinted = NewMaterial(treeShader);
    tinted->SetColor(FastPropertyName("_Color"), ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    tinted->SetFloat(FastPropertyName("_Cutoff"), 0.25f);
    Ruvov::Material* plain = NewMaterial(plainShader);
    // Bounds x -3..1, y 2..8, z -1..2: widest reach 3.
    Mesh* mesh = NewBoxMesh(Vector3f(-3, 2, -1), Vector3f(1, 8, 2), 2);
    TerrainData& data = NewTerrain({NewTreePrefab("Oak", mesh, {tinted, plain})});

    const TreeDatabase::Prototype& oak = data.GetTreeDatabase().GetPrototypes().at(0);
    EXPECT_EQ(static_cast<Mesh*>(oak.mesh), mesh);
    // Height is the extent 8 - 2 and top the upper bound itself. Width uses the widest horizontal
    // reach from the pivot, |-3| = 3, and not half the box's size, which would be 2; that gives
    // 5.7 and an aspect ratio of 0.95.
    EXPECT_FLOAT_EQ(oak.treeHeight, 6.0f);
    EXPECT_FLOAT_EQ(oak.treeTop, 8.0f);
    EXPECT_FLOAT_EQ(oak.treeWidth, 1.9f * 3.0f);
    EXPECT_FLOAT_EQ(oak.treeAspectRatio, 1.9f * 3.0f / 6.0f);
    EXPECT_FLOAT_EQ(oak.bendFactor, 0.5f);
    ASSERT_EQ(oak.materials.size(), 2u);
    EXPECT_EQ(oak.materialColors[0], ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    // 2 is 0.5 / 0.25, the cutoff set above.
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[0], 2.0f);
    // Without "_Color" and "_Cutoff": white and 1.
    EXPECT_EQ(oak.materialColors[1], ColorRGBAf(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(oak.inverseAlphaCutoff[1], 1.0f);

    // The database works on copies of its own, so the prefab's material stays untouched, and the
    // hide flags keep the copies out of saved data.
    Ruvov::Material* copy = oak.materials[0];
    Ruvov::Material* imposter = oak.imposterMaterials[0];
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, tinted);
    EXPECT_EQ(copy->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(copy->GetShader(), treeShader);
    EXPECT_EQ(imposter->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(imposter->GetShader(), billboardShader);
    // The plain shader has no billboard shader: its imposter copy keeps it.
    EXPECT_EQ(static_cast<Ruvov::Material*>(oak.imposterMaterials[1])->GetShader(), plainShader);
    // Triggered by the second material, whose shader is not the tree shader.
    EXPECT_TRUE(Logged(log, "The tree Oak must use the Nature/Soft Occlusion shader."));
}

TEST_F(TreeDatabaseTest, RefreshDestroysTheOldCopiesAndTellsUsersToFlush)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeDatabase& trees = data.GetTreeDatabase();
    // IDs are kept instead of pointers because the refresh destroys the objects; a PPtr made from
    // a dead ID resolves to null, where a raw pointer would dangle.
    const int oldCopy = trees.GetPrototypes()[0].materials[0].GetInstanceID();
    const int oldImposter = trees.GetPrototypes()[0].imposterMaterials[0].GetInstanceID();
    Listen(data);
    trees.RefreshPrototypes();
    EXPECT_EQ(static_cast<Ruvov::Material*>(PPtr<Ruvov::Material>(oldCopy)), nullptr);
    EXPECT_EQ(static_cast<Ruvov::Material*>(PPtr<Ruvov::Material>(oldImposter)), nullptr);
    EXPECT_NE(static_cast<Ruvov::Material*>(trees.GetPrototypes()[0].materials[0]), nullptr);
    // Exactly one notice, however many copies were replaced.
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:8"}));
}

TEST_F(TreeDatabaseTest, BrokenPrefabsAreReportedAndLeaveDefaults)
{
    Ruvov::GameObject* noFilter = NewTreePrefab("Bare", nullptr, {NewMaterial(treeShader)});
    Ruvov::GameObject* noMaterial = NewTreePrefab("Half", NewBoxMesh(Vector3f(-1, 0, -1), Vector3f(1, 4, 1)),
                                                  {NewMaterial(treeShader), nullptr});
    TerrainData& data = NewTerrain({noFilter, noMaterial, nullptr});
    const auto& prototypes = data.GetTreeDatabase().GetPrototypes();
    // Broken prefabs still take their slot, so the prototype indices stored in tree instances keep
    // their meaning.
    ASSERT_EQ(prototypes.size(), 3u);

    EXPECT_TRUE(Logged(log, "The tree Bare couldn't be instanced because the prefab contains no valid mesh renderer"));
    EXPECT_EQ(static_cast<Mesh*>(prototypes[0].mesh), nullptr);

    EXPECT_TRUE(Logged(log, "The tree Half couldn't be instanced because one of the materials is missing"));
    // The mesh is taken before the materials are checked, but the sizes are not: the height stays
    // at the default 1 although the box is 4 high.
    EXPECT_NE(static_cast<Mesh*>(prototypes[1].mesh), nullptr);
    EXPECT_TRUE(prototypes[1].materials.empty());
    EXPECT_FLOAT_EQ(prototypes[1].treeHeight, 1.0f);

    EXPECT_TRUE(Logged(log, "A tree couldn't be loaded because the prefab is missing.\nPlease select any instance of "
                            "the Hills asset in a scene and make it reference only tree prefabs that exist."));
    EXPECT_FLOAT_EQ(prototypes[2].treeWidth, 1.0f);
}

TEST_F(TreeDatabaseTest, ValidationClampsPositionsAndTurnsNaNIntoZero)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeDatabase& trees = data.GetTreeDatabase();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Assigned directly, so no check has run yet on these values. NaN needs care of its own, since
    // every ordered comparison with it is false and a plain clamp can let it through.
    trees.m_Instances = {Tree(-0.5f, 1.5f), Tree(nan, 0.25f)};
    trees.m_Instances[0].position.y = 3.0f;
    trees.m_Instances[1].position.y = nan;
    trees.ValidateTrees();
    EXPECT_EQ(trees.m_Instances[0].position, Vector3f(0.0f, 1.0f, 1.0f));
    EXPECT_EQ(trees.m_Instances[1].position, Vector3f(0.0f, 0.0f, 0.25f));
}

TEST_F(TreeDatabaseTest, AddTreeSeatsItOnTheHeightmapAndRefusesBadIndices)
{
    TerrainData& data = NewTerrain({NewTreePrefab(), NewTreePrefab("Fir")});
    Heightmap& heightmap = data.GetHeightmap();
    std::fill(heightmap.m_Heights.begin(), heightmap.m_Heights.end(), int16_t(16383)); // half of full height
    TreeDatabase& trees = data.GetTreeDatabase();
    // Attached only now, so the log holds what AddTree announces and nothing from the setup.
    Listen(data);

    EXPECT_TRUE(trees.AddTree(Tree(0.3f, 0.6f, 1)));
    ASSERT_EQ(trees.m_Instances.size(), 1u);
    // y comes from the heightmap and is a fraction of full height: 16383 / 32766 = 0.5.
    EXPECT_NEAR(trees.m_Instances[0].position.y, 16383.0f / 32766.0f, 1e-6f);
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:2"}));

    // Two prototypes make 0 and 1 valid; these are the nearest values outside on either side.
    for (int bad : {-1, 2})
    {
        // A capture for each round, so the list compared below holds only that round's message.
        LogCapture capture;
        EXPECT_FALSE(trees.AddTree(Tree(0.5f, 0.5f, bad)));
        EXPECT_EQ(LinesStartingWith(capture, "Cannot add"),
                  (std::vector<std::string>{"Cannot add tree instance: invalid prototype index " + std::to_string(bad)}));
    }
    // A refused tree changes nothing and notifies no one.
    EXPECT_EQ(trees.m_Instances.size(), 1u);
    EXPECT_EQ(TerrainChangeRecorder::log.size(), 1u);
}

TEST_F(TreeDatabaseTest, RecalculatePositionsFollowsTheHeightmapAndNotifies)
{
    TerrainData& data = NewTerrain({NewTreePrefab()});
    TreeDatabase& trees = data.GetTreeDatabase();
    // Written past AddTree, which would refuse index 4 with a single prototype.
    trees.m_Instances = {Tree(0.5f, 0.5f), Tree(0.1f, 0.9f, 4)};
    Heightmap& heightmap = data.GetHeightmap();
    std::fill(heightmap.m_Heights.begin(), heightmap.m_Heights.end(), int16_t(32766));
    Listen(data);
    LogCapture capture;
    trees.RecalculateTreePositions();
    ASSERT_EQ(trees.m_Instances.size(), 1u);
    EXPECT_FLOAT_EQ(trees.m_Instances[0].position.y, 1.0f);
    EXPECT_EQ(LinesStartingWith(capture, "Tree removed"),
              (std::vector<std::string>{"Tree removed: invalid prototype index 4"}));
    // One notice covers both the removed tree and the one that moved.
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:2"}));
}

TEST_F(TreeDatabaseTest, RemoveTreesTakesTheRadiusInclusiveAndMinusOneForAnyPrototype)
{
    struct Case
    {
        int prototype;
        float radius;
        std::vector<int> survivors; // by tree number
    };
    // Trees 0..3 at distances 0.125, 0.125, 0.375 and 0.125 (prototype 1);
    // the values are exact in binary so "on the circle" is exact.
    const Case cases[] = {
        {-1, 0.125f, {2}},
        {0, 0.125f, {2, 3}},
        {1, 0.125f, {0, 1, 2}},
        {-1, 0.0625f, {0, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        // New data for each case, since removal changes the instances.
        TerrainData& data = NewTerrain({NewTreePrefab(), NewTreePrefab("Fir")});
        TreeDatabase& trees = data.GetTreeDatabase();
        trees.m_Instances = {Tree(0.625f, 0.5f), Tree(0.5f, 0.375f), Tree(0.5f, 0.875f), Tree(0.375f, 0.5f, 1)};
        // Numbering the trees in a field that removal leaves alone shows which ones survive, and
        // that they keep their order.
        for (size_t i = 0; i < trees.m_Instances.size(); ++i)
            trees.m_Instances[i].widthScale = float(i); // tags the tree
        Listen(data);
        // Centre and radius are in the same 0..1 units as the tree positions.
        const int removed = trees.RemoveTrees(Vector2f(0.5f, 0.5f), c.radius, c.prototype);
        std::vector<int> left;
        for (const TreeInstance& tree : trees.m_Instances)
            left.push_back(int(tree.widthScale));
        EXPECT_EQ(left, c.survivors) << c.prototype << " " << c.radius;
        EXPECT_EQ(removed, int(4 - c.survivors.size()));
        // The last case removes nothing, so its users must hear nothing; several trees removed
        // together still make one notice.
        EXPECT_EQ(TerrainChangeRecorder::log.size(), removed > 0 ? 1u : 0u);
    }
}
