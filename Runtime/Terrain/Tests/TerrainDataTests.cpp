/*
 * Checks how terrain data keeps its set of users and tells them about changes, and what waking it
 * up or checking its consistency does to its databases. Users are game objects carrying a recorder
 * component, which writes each message to a static log as the object's name and the change flags.
 * A test can also install a hook that runs inside the message, which shows the state of the data
 * at that very moment. Much of what is tested is order: users hear of a destruction while the
 * databases are intact, and of a load before the base map is built or registered.
 */
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Terrain/Tests/TerrainChangeRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The recorder is attached and woken before the object is registered as a user, so it is ready for
// the first notification. The reference stays owned by the scene, and a test may destroy it.
Ruvov::GameObject& MakeUser(const char* name, TerrainData& data)
{
    Ruvov::GameObject& gameObject = *MakeGameObject(name);
    auto* recorder = static_cast<TerrainChangeRecorder*>(
        Object::Produce(TerrainChangeRecorder::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject.AttachComponent(*recorder);
    recorder->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    data.AddUser(&gameObject);
    return gameObject;
}

class TerrainDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Log and hook are static and outlive each test, so leftovers from an earlier one would
        // otherwise show up in the comparisons.
        TerrainChangeRecorder::log.clear();
        TerrainChangeRecorder::onMessage = nullptr;
    }
    // Hooks capture locals of the test by reference, so one left installed would point at dead
    // variables in the next test.
    void TearDown() override { TerrainChangeRecorder::onMessage = nullptr; }
};
} // namespace

TEST_F(TerrainDataTest, UsersAreASetNotifiedInAscendingIDOrder)
{
    TerrainData& data = MakeTerrainData();
    // With no users registered this does nothing, which the empty log confirms.
    data.NotifyUsers(kTerrainChangedHeightmap);
    EXPECT_TRUE(TerrainChangeRecorder::log.empty());

    Ruvov::GameObject& first = MakeUser("first", data);
    Ruvov::GameObject& second = MakeUser("second", data); // run-time IDs count down: second < first
    // A repeated add leaves the set at two entries, so the user is still told once per
    // notification.
    data.AddUser(&first);
    EXPECT_EQ(data.GetUsers().size(), 2u);
    EXPECT_TRUE(data.HasUser(&first));
    // The flags combine to 2 + 1 = 3, and each user gets them in a single message, not one per
    // flag.
    data.NotifyUsers(kTerrainChangedTreeInstances | kTerrainChangedHeightmap);
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"second:3", "first:3"}));

    // The result is the number of entries removed: 1 the first time, 0 once the user is gone.
    EXPECT_EQ(data.RemoveUser(&second), 1);
    EXPECT_EQ(data.RemoveUser(&second), 0);
    EXPECT_FALSE(data.HasUser(&second));
    // A null user is accepted and stored under ID 0, so the set can hold an entry with no object
    // behind it.
    data.AddUser(nullptr);
    EXPECT_EQ(data.GetUsers().count(0), 1u) << "no game object registers as 0";
}

TEST_F(TerrainDataTest, DestroyedUserIsSkippedAndStaysRegistered)
{
    TerrainData& data = MakeTerrainData();
    Ruvov::GameObject& gone = MakeUser("gone", data);
    MakeUser("here", data);
    // Read before the destruction, because the object cannot be asked for it afterwards.
    const int goneID = gone.GetInstanceID();
    DestroyObjectHighLevel(&gone);
    data.NotifyUsers(kTerrainChangedTreeInstances);
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"here:2"}));
    // Users are held by ID, so destroying the object does not shrink the set; the entry simply
    // finds nobody to notify.
    EXPECT_EQ(data.GetUsers().count(goneID), 1u);
}

TEST_F(TerrainDataTest, UsersMayUnregisterWhileBeingNotified)
{
    TerrainData& data = MakeTerrainData();
    Ruvov::GameObject& a = MakeUser("a", data);
    Ruvov::GameObject& b = MakeUser("b", data);
    // The first user told removes both entries. The second must still get its message, so the
    // notification may not depend on the live set while it walks through the users.
    TerrainChangeRecorder::onMessage = [&](int) {
        data.RemoveUser(&a);
        data.RemoveUser(&b);
    };
    data.NotifyUsers(kTerrainChangedHeightmap);
    EXPECT_EQ(TerrainChangeRecorder::log.size(), 2u);
    EXPECT_TRUE(data.GetUsers().empty());
}

TEST_F(TerrainDataTest, DestructionTellsUsersBeforeAnyDatabaseIsTornDown)
{
    TerrainData& data = MakeTerrainData();
    data.GetSplatDatabase().m_Splats.resize(2);
    // Level 0 is the smallest grid, 16 * 2^0 + 1 = 17 samples a side, giving the hook 289 samples
    // to find.
    data.GetHeightmap().Resize(0);
    MakeUser("user", data);
    size_t layersSeen = 0, samplesSeen = 0;
    // Sizes are copied out inside the message because the data no longer exists once the destroy
    // call returns.
    TerrainChangeRecorder::onMessage = [&](int) {
        layersSeen = data.GetSplatDatabase().m_Splats.size();
        samplesSeen = data.GetHeightmap().m_Heights.size();
    };
    DestroySingleObject(&data);
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:256"}));
    EXPECT_EQ(layersSeen, 2u);
    EXPECT_EQ(samplesSeen, 17u * 17u);
}

// What each wake-up step leaves visible, recorded at every notification.
struct WakeUpObservation
{
    bool hasBasemap;
    // True when the texture has a nonzero instance ID; a base map made on the loading thread
    // exists before it has one.
    bool basemapRegistered;
};

TEST_F(TerrainDataTest, MainThreadWakeUpMakesAlphamapsNotifiesTwiceThenBuildsTheBasemap)
{
    TerrainData& data = MakeTerrainData();
    // A single splat without a texture is enough for one alphamap, and it also causes the null
    // splat message expected at the end.
    data.GetSplatDatabase().m_Splats.resize(1);
    data.GetSplatDatabase().m_AlphamapResolution = 8;
    data.GetSplatDatabase().m_BaseMapResolution = 4;
    MakeUser("user", data);
    std::vector<WakeUpObservation> seen;
    TerrainChangeRecorder::onMessage = [&](int) {
        Texture2D* basemap = data.GetSplatDatabase().GetBasemap();
        seen.push_back({basemap != nullptr, basemap != nullptr && basemap->GetInstanceID() != 0});
    };
    LogCapture capture;
    data.AwakeFromLoad(kDidLoadFromDisk);

    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:8", "user:8"}))
        << "the tree rebuild's notice, then the asset's own";
    ASSERT_EQ(seen.size(), 2u);
    // Looking at the last notification is enough to show that the base map had not been built
    // while users were being told.
    EXPECT_FALSE(seen[1].hasBasemap) << "the base map comes after the notifications";
    SplatDatabase& splats = data.GetSplatDatabase();
    ASSERT_EQ(splats.GetAlphaTextureCount(), 1);
    Texture2D* alphamap = splats.GetAlphaTexture(0);
    ASSERT_NE(alphamap, nullptr);
    EXPECT_STREQ(alphamap->GetName(), "SplatAlpha 1");
    EXPECT_EQ(alphamap->GetDataWidth(), 8);
    EXPECT_EQ(alphamap->GetTextureFormat(), 5);
    EXPECT_EQ(alphamap->GetWrapMode(), 1);
    EXPECT_TRUE(alphamap->HasMipMap());
    ASSERT_NE(splats.GetBasemap(), nullptr);
    EXPECT_NE(splats.GetBasemap()->GetInstanceID(), 0);
    EXPECT_EQ(splats.GetBasemap()->GetHideFlags(), 13);
    EXPECT_FALSE(splats.IsBasemapDirty());
    EXPECT_TRUE(data.GetDetailDatabase().ArePrototypesDirty()) << "the detail renderer rebuilds them";
    EXPECT_TRUE(Logged(capture, "Terrain splat 0 is null."));
}

TEST_F(TerrainDataTest, ThreadedWakeUpRegistersNothingThenMainThreadUploadsAfterNotifying)
{
    TerrainData& data = MakeTerrainData();
    data.GetSplatDatabase().m_Splats.resize(1);
    data.GetSplatDatabase().m_BaseMapResolution = 4;
    MakeUser("user", data);
    LogCapture capture;
    // Stands for the loading thread's half and must run first. It builds the base map but neither
    // notifies users nor gives the texture an ID.
    data.AwakeFromLoadThreaded();
    EXPECT_TRUE(TerrainChangeRecorder::log.empty());
    // The pointer is kept to prove later that the main thread registers this same texture and does
    // not build another.
    Texture2D* basemap = data.GetSplatDatabase().GetBasemap();
    ASSERT_NE(basemap, nullptr);
    EXPECT_EQ(basemap->GetInstanceID(), 0) << "no instance ID off the main thread";
    EXPECT_FALSE(data.GetSplatDatabase().IsBasemapDirty());
    EXPECT_EQ(data.GetSplatDatabase().GetAlphaTextureCount(), 0);

    std::vector<WakeUpObservation> seen;
    // The base map exists from the threaded step on, so the first value is fixed and only the
    // registration is observed.
    TerrainChangeRecorder::onMessage = [&](int) { seen.push_back({true, basemap->GetInstanceID() != 0}); };
    data.AwakeFromLoad(kDidLoadThreaded);
    EXPECT_EQ(TerrainChangeRecorder::log, (std::vector<std::string>{"user:8", "user:8"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].basemapRegistered);
    EXPECT_FALSE(seen[1].basemapRegistered);
    EXPECT_EQ(data.GetSplatDatabase().GetBasemap(), basemap) << "the loading thread's base map is kept";
    EXPECT_NE(basemap->GetInstanceID(), 0);
    EXPECT_EQ(basemap->GetHideFlags(), 13);
    EXPECT_EQ(data.GetSplatDatabase().GetAlphaTextureCount(), 0) << "no alphamap is made on this path";
    EXPECT_FALSE(data.GetDetailDatabase().ArePrototypesDirty());
}

TEST_F(TerrainDataTest, BrokenStoredHeightmapIsLoggedAndLeavesAnEmptyTerrain)
{
    struct Case
    {
        const char* what;
        void (*breakIt)(Heightmap&);
    };
    // Each entry spoils one property of a heightmap that Resize(1) has just made valid, with 33 x
    // 33 samples. A size of 20, for instance, lies between the allowed 17 and 33.
    const Case cases[] = {
        {"samples not width x height", [](Heightmap& h) { h.m_Heights.resize(5); }},
        {"error table short", [](Heightmap& h) { h.m_PrecomputedError.pop_back(); }},
        {"extent table short", [](Heightmap& h) { h.m_MinMaxPatchHeights.resize(3); }},
        {"size not 16 * 2^L + 1", [](Heightmap& h) { h.m_Width = h.m_Height = 20; }},
        {"levels out of range", [](Heightmap& h) { h.m_Levels = 40; }},
    };
    for (const Case& c : cases)
    {
        TerrainData& data = MakeTerrainData("Broken");
        data.GetHeightmap().Resize(1);
        c.breakIt(data.GetHeightmap());
        // A fresh capture per case, so a message from an earlier case cannot satisfy the check.
        LogCapture capture;
        data.AwakeFromLoad(kDidLoadFromDisk);
        EXPECT_TRUE(Logged(capture, "Terrain data Broken has a broken heightmap")) << c.what;
        const Heightmap& heights = data.GetHeightmap();
        EXPECT_FALSE(heights.HasPatches()) << c.what;
        // Height queries have to stay usable on the emptied heightmap and return 0, whatever
        // position is asked for here.
        EXPECT_EQ(heights.GetHeight(3, 3), 0.0f) << c.what;
        EXPECT_EQ(heights.GetInterpolatedHeight(0.5f, 0.5f), 0.0f) << c.what;
        DestroySingleObject(&data);
    }

    // The counterpart to the cases above: an untouched heightmap must pass the same wake-up
    // without a message and keep its patches.
    TerrainData& sound = MakeTerrainData("Sound");
    sound.GetHeightmap().Resize(1);
    LogCapture capture;
    sound.AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_FALSE(Logged(capture, "broken heightmap"));
    EXPECT_TRUE(sound.GetHeightmap().HasPatches());
}

TEST_F(TerrainDataTest, ConsistencyCheckClampsTreesAndDropsThoseWithoutAPrototype)
{
    TerrainData& data = MakeTerrainData();
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.m_TreePrototypes.resize(2);
    trees.m_Instances.resize(5);
    // With two prototypes the valid indices are 0 and 1, so entries 0 and 3 survive and the old
    // entry 3 moves up to place 1.
    const int indices[] = {0, 7, -1, 1, 7};
    for (int i = 0; i < 5; ++i)
        trees.m_Instances[size_t(i)].index = indices[i];
    // Two components lie outside the range 0 to 1: -0.5 is raised to 0 and 2 lowered to 1, while
    // 0.5 stays.
    trees.m_Instances[3].position = Vector3f(-0.5f, 2.0f, 0.5f);
    LogCapture capture;
    data.CheckConsistency();
    ASSERT_EQ(trees.m_Instances.size(), 2u);
    EXPECT_EQ(trees.m_Instances[1].index, 1);
    EXPECT_EQ(trees.m_Instances[1].position, Vector3f(0.0f, 1.0f, 0.5f));
    std::vector<std::string> removed;
    // Each message is cut at its first line break before comparing. Two trees carry index 7 but
    // one line names it, so removals are reported once per bad index, in ascending order.
    for (const CapturedPrint& print : capture.Prints())
        if (print.text.rfind("Tree removed", 0) == 0)
            removed.push_back(print.text.substr(0, print.text.find('\n')));
    EXPECT_EQ(removed, (std::vector<std::string>{"Tree removed: invalid prototype index -1",
                                                 "Tree removed: invalid prototype index 7"}));
}
