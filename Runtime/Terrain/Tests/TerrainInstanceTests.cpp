/*
 * Exercises the bookkeeping of TerrainInstance and TerrainManager without drawing a frame. A
 * terrain keeps one record of renderers per camera, chosen by the render manager's current camera,
 * so most tests make a camera current, ask for its record and then look at the list. Records go
 * away through age, a destroyed camera, missing terrain data or a flush, and a manually set frame
 * clock stands in for time. The last test covers the manager's list of terrains and its active
 * one.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/FrameClock.h"
#include "Runtime/Core/Lifecycle/Testing/ManualFrameClock.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainInstance.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Gives every test a fresh terrain with its data but no camera and no record.
class TerrainInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetFrameClock(&clock);
        data = &MakeTerrainData();
        // Zero levels gives the smallest heightmap; these tests look at records, not at the shape
        // of the ground.
        data->GetHeightmap().Resize(0);
        terrainObject = MakeObject("terrain", {"Transform"});
        terrain = std::make_unique<TerrainInstance>(*terrainObject);
        terrain->m_TerrainData = data;
    }
    void TearDown() override
    {
        // The terrain refers to terrainObject, so it has to go before the objects are destroyed.
        // Likewise no camera may stay current once it is gone.
        terrain.reset();
        GetRenderManager().SetCurrentCamera(nullptr);
        // Tests may destroy objects themselves. A PPtr to a destroyed object converts to null, so
        // nothing is destroyed twice; the same holds for `data` below.
        for (const PPtr<Ruvov::GameObject>& gameObject : made)
            if (Ruvov::GameObject* alive = gameObject)
                DestroyObjectHighLevel(alive);
        if (TerrainData* alive = data)
            DestroySingleObject(alive);
        SetFrameClock(nullptr);
    }

    Ruvov::GameObject* MakeObject(const char* name, std::initializer_list<const char*> components)
    {
        Ruvov::GameObject* gameObject = CreateGameObject(name, components);
        made.push_back(gameObject);
        return gameObject;
    }
    Camera* MakeCamera(uint32_t cullingMask = 0xFFFFFFFFu)
    {
        Camera* camera = MakeObject("camera", {"Transform", "Camera"})->QueryComponent<Camera>();
        camera->SetCullingMask(cullingMask);
        return camera;
    }
    // The record the terrain keeps for the camera, made if needed.
    PerCameraTerrainRenderers* RecordFor(Camera* camera)
    {
        // The camera stays current after the call, which later calls in a test may depend on.
        GetRenderManager().SetCurrentCamera(camera);
        return terrain->GetOrCreateRenderers();
    }

    ManualFrameClock clock;
    PPtr<TerrainData> data;
    Ruvov::GameObject* terrainObject = nullptr;
    std::unique_ptr<TerrainInstance> terrain;
    std::vector<PPtr<Ruvov::GameObject>> made;
};

TEST_F(TerrainInstanceTest, EachCameraThatSeesTheLayerGetsItsOwnRecordOthersNone)
{
    terrainObject->SetLayer(4);
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    // Sees every layer but 4, the one the terrain was put in.
    Camera* blind = MakeCamera(~(1u << 4));

    PerCameraTerrainRenderers* a = RecordFor(first);
    PerCameraTerrainRenderers* b = RecordFor(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(nullptr, RecordFor(blind));
    // Two records for three cameras: the blind one left nothing behind.
    ASSERT_EQ(2u, terrain->GetRenderers().size());
    EXPECT_NE(terrain->GetRenderers()[0].patchTree.get(), terrain->GetRenderers()[1].patchTree.get());
    EXPECT_EQ(terrain->GetRenderers()[0].patchTree.get(), RecordFor(first)->patchTree.get()) << "reused";
    EXPECT_EQ(2u, terrain->GetRenderers().size());

    GetRenderManager().SetCurrentCamera(second);
    EXPECT_EQ(terrain->GetRenderers()[1].patchTree.get(), terrain->GetPatchTreeForCurrentCamera());
    GetRenderManager().SetCurrentCamera(blind);
    EXPECT_EQ(nullptr, terrain->GetPatchTreeForCurrentCamera());
}

TEST_F(TerrainInstanceTest, NoTerrainDataOrNoCameraMakesNoRecord)
{
    // First no camera with data present, then a camera with no data.
    EXPECT_EQ(nullptr, RecordFor(nullptr));
    terrain->m_TerrainData = PPtr<TerrainData>();
    EXPECT_EQ(nullptr, RecordFor(MakeCamera()));
    EXPECT_TRUE(terrain->GetRenderers().empty());
}

TEST_F(TerrainInstanceTest, RecordsUnusedForMoreThanAHundredFramesAreCollected)
{
    // The record is last used in frame 10. At frame 110 its age is 100 and it stays; at 111 it is
    // 101 and it goes.
    struct Case
    {
        int laterFrame;
        bool kept;
    };
    for (const Case c : {Case{100, true}, Case{101, false}, Case{5, true}})
    {
        // Clears what the previous case left, so the count belongs to this case's camera alone.
        terrain->Flush();
        clock.frame = 10;
        ASSERT_NE(nullptr, RecordFor(MakeCamera()));
        clock.frame = 10 + c.laterFrame;
        terrain->CollectGarbageRenderers();
        EXPECT_EQ(c.kept ? 1u : 0u, terrain->GetRenderers().size()) << c.laterFrame;
    }
}

TEST_F(TerrainInstanceTest, ARecordOfADestroyedCameraIsCollectedWithoutReadingIt)
{
    Camera* kept = MakeCamera();
    Camera* doomed = MakeCamera();
    RecordFor(doomed);
    RecordFor(kept);
    // The clock does not move in this test, so age cannot be the reason a record goes; only the
    // destroyed camera can.
    GetRenderManager().SetCurrentCamera(nullptr);
    DestroyObjectHighLevel(doomed->GetGameObjectPtr());
    terrain->CollectGarbageRenderers();
    // The doomed camera's record was made first, so the surviving one has moved up to index 0.
    ASSERT_EQ(1u, terrain->GetRenderers().size());
    EXPECT_EQ(PPtr<Camera>(kept), terrain->GetRenderers()[0].camera);
}

TEST_F(TerrainInstanceTest, DestroyedTerrainDataFlushesTheRecordsAndMakesNoNewOne)
{
    Camera* camera = MakeCamera();
    RecordFor(camera);
    // The camera is still alive and current; only the data is gone. The next request then returns
    // null and empties the list as well.
    DestroySingleObject(static_cast<TerrainData*>(data));
    EXPECT_EQ(nullptr, RecordFor(camera));
    EXPECT_TRUE(terrain->GetRenderers().empty());
}

TEST_F(TerrainInstanceTest, AFlushChangeDropsRecordsAtOnceOthersWaitForTheNextCull)
{
    RecordFor(MakeCamera());
    terrain->OnTerrainChanged(kTerrainChangedHeightmap | kTerrainChangedDelayedHeightmapUpdate);
    EXPECT_EQ(1u, terrain->GetRenderers().size());
    // 5 is the two flags combined: they are stored until ApplyPendingChanges, not acted on at
    // once.
    EXPECT_EQ(5, terrain->m_PendingChanges);
    terrain->ApplyPendingChanges();
    EXPECT_EQ(0, terrain->m_PendingChanges);
    EXPECT_EQ(1u, terrain->GetRenderers().size()) << "the patch tree is rebuilt in place";

    terrain->OnTerrainChanged(kTerrainChangedFlushEverythingImmediately);
    EXPECT_TRUE(terrain->GetRenderers().empty());
    // The immediate flush leaves nothing pending for a later cull.
    EXPECT_EQ(0, terrain->m_PendingChanges);
}

TEST_F(TerrainInstanceTest, DetailDensityIsKeptInsideZeroToOne)
{
    // Pairs of the value set and the value expected. Exact comparison is fine, since the result is
    // either a bound or the input itself.
    const float cases[][2] = {{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        terrain->SetDetailObjectDensity(c[0]);
        EXPECT_EQ(c[1], terrain->m_DetailObjectDensity) << c[0];
    }
}

TEST_F(TerrainInstanceTest, TheLightmapIndexReachesEveryRecord)
{
    // One record exists before the index is set and one is made after it, so both the update of
    // old records and the setup of new ones are covered.
    RecordFor(MakeCamera());
    terrain->SetLightmapIndex(3);
    EXPECT_EQ(3, terrain->m_LightmapIndex);
    RecordFor(MakeCamera());
    ASSERT_EQ(2u, terrain->GetRenderers().size());
    for (const PerCameraTerrainRenderers& record : terrain->GetRenderers())
        EXPECT_EQ(3, record.patchTree->GetLightmapIndex());
}

TEST(TerrainManagerRegistrationTest, TerrainsRegisterOnceAndRemovingTheActiveOneLeavesNone)
{
    TerrainManager& manager = *GetTerrainManager();
    Ruvov::GameObject* owner = CreateGameObject("terrain", {"Transform"});
    TerrainInstance a(*owner), b(*owner);
    manager.AddTerrainAndSetActive(&a);
    manager.AddTerrainAndSetActive(&b);
    // Adding a terrain a second time makes it active again but neither repeats it nor changes its
    // place in the list.
    manager.AddTerrainAndSetActive(&a);
    EXPECT_EQ((std::vector<TerrainInstance*>{&a, &b}), manager.GetActiveTerrains());
    EXPECT_EQ(&a, manager.GetActiveTerrain());
    manager.SetValueOnAllTerrains(9);
    EXPECT_EQ(9, a.m_LightmapIndex);
    EXPECT_EQ(9, b.m_LightmapIndex);
    manager.RemoveTerrain(&a);
    // Removing the active terrain does not promote the remaining one.
    EXPECT_EQ(nullptr, manager.GetActiveTerrain());
    EXPECT_EQ(std::vector<TerrainInstance*>{&b}, manager.GetActiveTerrains());
    // The manager is shared by the whole program, so the test must leave its list empty, as it
    // expects to find it.
    manager.RemoveTerrain(&b);
    EXPECT_TRUE(manager.GetActiveTerrains().empty());
    DestroyObjectHighLevel(owner);
}
} // namespace
